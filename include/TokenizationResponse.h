#pragma once

#include <ostream>
#include <string>

namespace cereal
{
class JSONOutputArchive;
}

namespace ServerClient
{

// What a tokenization call gives the host: on success the merchant token that stands for
// the card, the card scheme and the starred card number; on failure the error code (-1 when
// no answer came) and the server's message.
class TokenizationResponse
{
public:
    TokenizationResponse() = default;

    std::string getReference() const { return reference_; }
    int getErrorCode() const { return errorCode_; }
    std::string getErrorMessage() const { return errorMessage_; }
    double getResponseTime() const { return responseTime_; }
    std::string getMerchantTokenId() const { return merchantTokenId_; }
    int getBaseCardSchemeId() const { return baseCardSchemeId_; }
    std::string getStarredPan() const { return starredPan_; }

    // Takes a non-const reference, as hosts built against this interface call it; the text is only read.
    void setReference(std::string& value) { reference_ = value; }
    void setErrorCode(int value) { errorCode_ = value; }
    void setErrorMessage(std::string const& value) { errorMessage_ = value; }
    void setResponseTime(double value) { responseTime_ = value; }
    void setMerchantTokenId(std::string const& value) { merchantTokenId_ = value; }
    void setBaseCardSchemeId(int value) { baseCardSchemeId_ = value; }
    void setStarredPan(std::string const& value) { starredPan_ = value; }

    bool hasError() const { return errorCode_ != 0; }

    // The members but the reference as a cereal JSON object, fit for a log: the merchant
    // token is replaced by a text giving only its length. Instantiated for
    // cereal::JSONOutputArchive.
    template <class Archive>
    void save(Archive& archive) const;

private:
    std::string reference_;
    int errorCode_ = -1;
    std::string errorMessage_;
    double responseTime_ = 0.0;
    std::string merchantTokenId_;
    int baseCardSchemeId_ = 0;
    std::string starredPan_;
};

extern template void TokenizationResponse::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive&) const;

// {"TokenizationResponse": {...}} as cereal's pretty JSON, without a line end after it.
std::ostream& operator<<(std::ostream& stream, TokenizationResponse const& response);

} // namespace ServerClient
