#pragma once

#include "AuthenticationDetails.h"

#include <CardDetails.h>
#include <PaymentEnumerations.h>

#include <ostream>
#include <string>
#include <utility>

namespace cereal
{
class JSONOutputArchive;
}

namespace ServerClient
{

// One tokenization request, independent of the wire: the card's encrypted data with its key
// references, copied from the host's card details, and the authentication details the
// client stamps and signs before the send. It keeps no reference into the card details.
class TokenizationRequest
{
public:
    // Not explicit: host code may initialise a request straight from the card details.
    TokenizationRequest(TransactionProcessor::Payments::CardDetails const& cardDetails);

    // The request type the authentication details name and the signature covers.
    std::string getType() const;

    AuthenticationDetails const& getAuthDetails() const { return authDetails_; }
    int getSendAttempts() const { return sendAttempts_; }
    int getMerchantId() const { return merchantId_; }
    std::string const& getRequestId() const { return requestId_; }
    int getCardCollectionId() const { return cardCollectionId_; }
    std::string const& getEncryptedCardData() const { return encryptedCardData_; }
    std::string const& getIv() const { return iv_; }
    TransactionProcessor::Payments::EncryptedCardDataFormatType getEncryptedCardDataFormatType() const
    {
        return encryptedCardDataFormatType_;
    }
    TransactionProcessor::Payments::EncryptionType getEncryptionType() const { return encryptionType_; }
    std::string const& getEncryptionKeyId() const { return encryptionKeyId_; }
    std::string const& getStartMm() const { return startMm_; }
    std::string const& getStartYy() const { return startYy_; }
    std::string const& getIssueNo() const { return issueNo_; }

    void setAuthDetails(AuthenticationDetails const& value) { authDetails_ = value; }
    void setSendAttempts(int value) { sendAttempts_ = value; }
    // The merchant id and the request id are the host's own: the wire request does not carry them.
    void setMerchantId(int value) { merchantId_ = value; }
    void setRequestId(std::string value) { requestId_ = std::move(value); }
    void setCardCollectionId(int value) { cardCollectionId_ = value; }
    void setEncryptedCardData(std::string const& value) { encryptedCardData_ = value; }
    void setIv(std::string const& value) { iv_ = value; }
    void setEncryptedCardDataFormatType(TransactionProcessor::Payments::EncryptedCardDataFormatType value)
    {
        encryptedCardDataFormatType_ = value;
    }
    void setEncryptionType(TransactionProcessor::Payments::EncryptionType value) { encryptionType_ = value; }
    void setEncryptionKeyId(std::string const& value) { encryptionKeyId_ = value; }
    void setStartMm(std::string const& value) { startMm_ = value; }
    void setStartYy(std::string const& value) { startYy_ = value; }
    void setIssueNo(std::string const& value) { issueNo_ = value; }

    // The members as a cereal JSON object, fit for a log: the encrypted card data, the IV, the
    // key id and the signature are replaced by a text giving only their length.
    // Instantiated for cereal::JSONOutputArchive.
    template <class Archive>
    void save(Archive& archive) const;

private:
    AuthenticationDetails authDetails_;
    int sendAttempts_ = 0;
    int merchantId_ = 0;
    std::string requestId_;
    int cardCollectionId_ = 0;
    std::string encryptedCardData_;
    std::string iv_;
    TransactionProcessor::Payments::EncryptedCardDataFormatType encryptedCardDataFormatType_ =
        TransactionProcessor::Payments::EncryptedCardDataFormatType::Standard;
    TransactionProcessor::Payments::EncryptionType encryptionType_ = TransactionProcessor::Payments::EncryptionType::Dukpt;
    std::string encryptionKeyId_;
    std::string startMm_;
    std::string startYy_;
    std::string issueNo_;
};

extern template void TokenizationRequest::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive&) const;

// {"TokenizationRequest": {...}} as cereal's pretty JSON, without a line end after it.
std::ostream& operator<<(std::ostream& stream, TokenizationRequest const& request);

} // namespace ServerClient
