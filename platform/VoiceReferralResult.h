#pragma once

#include <string>

namespace TransactionProcessor::Payments
{

// The outcome of a referral the merchant resolved by telephone with the card issuer.
class VoiceReferralResult
{
public:
    bool getAuthorized() const { return authorized_; }
    std::string const& getAuthorizationCode() const { return authorizationCode_; }

    void setAuthorized(bool value) { authorized_ = value; }
    void setAuthorizationCode(std::string value) { authorizationCode_ = std::move(value); }

private:
    bool authorized_ = false;
    std::string authorizationCode_;
};

} // namespace TransactionProcessor::Payments
