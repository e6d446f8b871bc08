/*
 * Fills in and signs the authentication details of a request. The constructor sets what stays the
 * same for the whole call, and stampAndSign then sets the time and the signature, once for each
 * attempt. It returns a reference to the object's own details, so the next call changes what an
 * earlier caller still refers to.
 */
#include "RequestAuthenticator.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <sys/time.h>

#include <ctime>
#include <stdexcept>

namespace ServerClient
{

RequestAuthenticator::RequestAuthenticator(MerchantStoreSignature const& signature, std::string requestType)
    : merchantKey_(signature.key)
{
    details_.merchantSignatureKeyId = signature.merchantSignatureKeyId;
    details_.merchantStoreId = signature.merchantStoreId;
    details_.requestType = std::move(requestType);
    details_.signatureType = SignatureType::Hmac256;
}

AuthenticationDetails const& RequestAuthenticator::stampAndSign() { return stampAndSign(currentUtcTime()); }

AuthenticationDetails const& RequestAuthenticator::stampAndSign(boost::posix_time::ptime const& requestTimeUtc)
{
    details_.requestDateTimeUtc = requestTimeUtc;
    // Comes after the time is set, because the signature is computed from the details as they
    // stand.
    details_.signature = generateHmac256Signature(details_, merchantKey_);
    return details_;
}

boost::posix_time::ptime currentUtcTime()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm utc{};
    std::time_t const seconds = now.tv_sec;
    // gmtime_r fills the local structure, not a buffer shared between threads, and returns null
    // when the year does not fit.
    if (!gmtime_r(&seconds, &utc))
        throw std::runtime_error("could not convert calendar time to UTC time");
    using namespace boost::posix_time;
    // std::tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1.
    boost::gregorian::date const day(static_cast<unsigned short>(utc.tm_year + 1900),
                                     static_cast<unsigned short>(utc.tm_mon + 1),
                                     static_cast<unsigned short>(utc.tm_mday));
    // The duration type is qualified because the local variable seconds hides it.
    return ptime(day, hours(utc.tm_hour) + minutes(utc.tm_min) + boost::posix_time::seconds(utc.tm_sec) +
                          microseconds(now.tv_usec));
}

} // namespace ServerClient
