#pragma once

#include "AuthenticationDetails.h"

#include <MerchantStoreSignature.h>

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>

namespace ServerClient
{

// Fills a request's authentication details once per operation call and stamps and signs them
// once per send attempt. Lives no longer than the call, so it refers to the caller's key
// instead of keeping a copy of it.
class RequestAuthenticator
{
public:
    RequestAuthenticator(MerchantStoreSignature const& signature, std::string requestType);
    // It keeps a reference to the key: a temporary signature would leave it dangling.
    RequestAuthenticator(MerchantStoreSignature&&, std::string) = delete;
    RequestAuthenticator(RequestAuthenticator const&) = delete;
    RequestAuthenticator& operator=(RequestAuthenticator const&) = delete;

    AuthenticationDetails const& details() const { return details_; }

    // Stamps the current UTC time and signs; the result is what the attempt's request carries.
    AuthenticationDetails const& stampAndSign();
    AuthenticationDetails const& stampAndSign(boost::posix_time::ptime const& requestTimeUtc);

private:
    AuthenticationDetails details_;
    std::string const& merchantKey_;
};

// The current UTC time to the microsecond.
boost::posix_time::ptime currentUtcTime();

} // namespace ServerClient
