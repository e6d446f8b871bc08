#pragma once

#include <AuthorizationBaseResponseMessage.h>

#include <ostream>
#include <string>

namespace ServerClient
{

// The outcome of one settlement as the host sees it. A fresh response reports an error
// (code -1): only a gateway answer makes it a success.
class EftSettlementResponse
{
public:
    EftSettlementResponse() = default;
    // Not explicit: host code may initialise a response straight from its own message.
    EftSettlementResponse(TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& message);

    // Copies, not references: hosts call the getters on the response settle() returns, a
    // temporary.
    std::string getMerchantPaymentReference() const { return merchantPaymentReference_; }
    int getErrorCode() const { return errorCode_; }
    std::string getErrorMessage() const { return errorMessage_; }
    double getResponseTime() const { return responseTime_; }

    void setMerchantPaymentReference(std::string const& value) { merchantPaymentReference_ = value; }
    void setErrorCode(int value) { errorCode_ = value; }
    void setErrorMessage(std::string const& value) { errorMessage_ = value; }
    void setResponseTime(double value) { responseTime_ = value; }

    bool hasError() const { return errorCode_ != 0; }

private:
    std::string merchantPaymentReference_;
    int errorCode_ = -1;
    std::string errorMessage_;
    double responseTime_ = 0.0;
};

// "MerchantPayment Reference : <ref>, ErrorCode : <code>, ErrorMessage : <message>,
// ResponseTime : <time>", without a line end.
std::ostream& operator<<(std::ostream& out, EftSettlementResponse const& response);

} // namespace ServerClient
