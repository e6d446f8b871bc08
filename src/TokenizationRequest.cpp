/*
 * Takes the card fields a tokenization needs out of the terminal's card details and renders the
 * request as JSON for logging. The constructor copies them once; the stream operator hands the
 * request to the shared document helper, whose cereal archive calls back into save. Secret fields
 * leave save only as a text with their length, so a new field has to be judged there before it is
 * added.
 */
#include "TokenizationRequest.h"

#include "LogMacros.h"
#include "TokenizationJson.h"

#include <CommonFunctions.h>

#include <cstdint>

namespace ServerClient
{

// Only the card's part of the request is filled here. The authentication details, send attempts,
// merchant id and request id that save also writes do not come from the card details and keep
// their initial state in this constructor.
TokenizationRequest::TokenizationRequest(TransactionProcessor::Payments::CardDetails const& cardDetails)
    : cardCollectionId_(cardDetails.getCardCollectionId()), encryptedCardData_(cardDetails.getEncryptedCardData())
{
    // The length tells a trace reader whether the terminal had card data at all; the data never reaches the log.
    SC_LOG(0) << "$$ ENCRYPTED CARD DATA: " << cardDetails.getEncryptedCardData().size();
    iv_ = cardDetails.getEncryptionKeyInitializationVector();
    encryptedCardDataFormatType_ = cardDetails.getEncryptedCardDataFormatType();
    encryptionType_ = cardDetails.getEncryptionType();
    encryptionKeyId_ = cardDetails.getEncryptionKeyId();
    startMm_ = cardDetails.getStartDateMM();
    startYy_ = cardDetails.getStartDateYY();
    issueNo_ = cardDetails.getIssueNumber();
}

std::string TokenizationRequest::getType() const { return "TokenizeRequest"; }

// Members appear in the order they are listed. A masked field still shows whether it was filled: a
// 16-byte IV becomes "*** IV Removed ( Length 16 )", an empty one has length 0. Enumerations are
// cast to int so that the form shows their numbers.
template <class Archive>
void TokenizationRequest::save(Archive& archive) const
{
    // The request's form exists for hosts to log, so the signature is masked as well: with
    // the request time it would let anyone who reads the log replay the request.
    archive(cereal::make_nvp("AuthenticationDetails::MerchantSignatureKeyId", authDetails_.merchantSignatureKeyId),
            cereal::make_nvp("AuthenticationDetails::RequestDateTimeUtc",
                             static_cast<std::uint64_t>(convertPtimeToEpoch(authDetails_.requestDateTimeUtc))),
            cereal::make_nvp("AuthenticationDetails::RequestType", authDetails_.requestType),
            cereal::make_nvp("AuthenticationDetails::MerchantStoreId", authDetails_.merchantStoreId),
            cereal::make_nvp("AuthenticationDetails::SignatureType", static_cast<int>(authDetails_.signatureType)),
            cereal::make_nvp("AuthenticationDetails::Signature",
                             tokenizationRemovedText("Signature", authDetails_.signature.size())),
            cereal::make_nvp("SendAttempts", sendAttempts_), cereal::make_nvp("MerchantId", merchantId_),
            cereal::make_nvp("RequestId", requestId_), cereal::make_nvp("CardCollectionId", cardCollectionId_),
            cereal::make_nvp("EncryptedCardData", tokenizationRemovedText("EncryptedCardData", encryptedCardData_.size())),
            cereal::make_nvp("IV", tokenizationRemovedText("IV", iv_.size())),
            cereal::make_nvp("EncryptedCardDataFormatType", static_cast<int>(encryptedCardDataFormatType_)),
            cereal::make_nvp("EncryptionType", static_cast<int>(encryptionType_)),
            cereal::make_nvp("EncryptionKeyId", tokenizationRemovedText("EncryptionKeyId", encryptionKeyId_.size())),
            cereal::make_nvp("StartMM", startMm_), cereal::make_nvp("StartYY", startYy_),
            cereal::make_nvp("IssueNo", issueNo_));
}

// The template's body is in this source file, so code compiled elsewhere can link only to the
// instantiation made here. Another archive type needs its own line.
template void TokenizationRequest::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive&) const;

std::ostream& operator<<(std::ostream& stream, TokenizationRequest const& request)
{
    return stream << tokenizationJsonDocument("TokenizationRequest", request);
}

} // namespace ServerClient
