#pragma once

#include <ostream>
#include <string>

namespace TransactionProcessor::Payments
{

// Common head of every gateway answer the host sees. A fresh object reports an error, so
// callers that retry "while the answer reports an error" always make their first attempt.
class AuthorizationBaseResponseMessage
{
public:
    static constexpr int kNotAnsweredErrorCode = -1;

    AuthorizationBaseResponseMessage() = default;
    AuthorizationBaseResponseMessage(AuthorizationBaseResponseMessage const&) = default;
    AuthorizationBaseResponseMessage(AuthorizationBaseResponseMessage&&) = default;
    AuthorizationBaseResponseMessage& operator=(AuthorizationBaseResponseMessage const&) = default;
    AuthorizationBaseResponseMessage& operator=(AuthorizationBaseResponseMessage&&) = default;
    virtual ~AuthorizationBaseResponseMessage() = default;

    std::string const& getMerchantPaymentReference() const { return merchantPaymentReference_; }
    int getErrorCode() const { return errorCode_; }
    std::string const& getErrorMessage() const { return errorMessage_; }
    double getResponseTime() const { return responseTime_; }

    void setMerchantPaymentReference(std::string value) { merchantPaymentReference_ = std::move(value); }
    void setErrorCode(int value) { errorCode_ = value; }
    void setErrorMessage(std::string value) { errorMessage_ = std::move(value); }
    void setResponseTime(double value) { responseTime_ = value; }

    bool hasError() const { return errorCode_ != 0; }

private:
    std::string merchantPaymentReference_;
    int errorCode_ = kNotAnsweredErrorCode;
    std::string errorMessage_;
    double responseTime_ = 0.0;
};

std::ostream& operator<<(std::ostream& out, AuthorizationBaseResponseMessage const& message);

} // namespace TransactionProcessor::Payments
