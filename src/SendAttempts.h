#pragma once

#include "AuthenticationDetails.h"
#include "RequestAuthenticator.h"

#include <utility>

namespace ServerClient
{

// How often the retrying clients send one request before they give up.
constexpr int kMaxSendAttempts = 3;

// The retrying clients' loop: while `result` reports an error, at most kMaxSendAttempts times,
// stamps and signs the details anew and makes `attempt(n, details)`, whose return value becomes
// `result`; after a failed attempt that is not the last, calls `beforeRetry(n)`. The first
// attempt relies on a fresh result reporting an error. Exceptions (the UTC clock's among them)
// pass to the caller, with `result` as the last completed attempt left it.
template <typename Result, typename Attempt, typename BeforeRetry>
void sendWhileFailing(Result& result, RequestAuthenticator& authenticator, Attempt&& attempt, BeforeRetry&& beforeRetry)
{
    for (int n = 1; result.hasError() && n <= kMaxSendAttempts; ++n)
    {
        AuthenticationDetails const& details = authenticator.stampAndSign();
        result = attempt(n, details);
        if (result.hasError() && n < kMaxSendAttempts)
            beforeRetry(n);
    }
}

template <typename Result, typename Attempt>
void sendWhileFailing(Result& result, RequestAuthenticator& authenticator, Attempt&& attempt)
{
    sendWhileFailing(result, authenticator, std::forward<Attempt>(attempt), [](int) {});
}

} // namespace ServerClient
