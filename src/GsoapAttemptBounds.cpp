#include "GsoapAttemptBounds.h"

#include "GsoapAnswerRefusals.h"
#include "GsoapEngineSetup.h"

#include <stdsoap2.h>

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace ServerClient
{
namespace
{

using Clock = std::chrono::steady_clock;

char const kAttemptBoundsPlugin[] = "ServerClient-attempt-bounds";

enum class Phase
{
    Idle,
    Connecting, // the TCP connection and the TLS handshake
    Exchanging, // the request and its answer
};

struct AttemptBounds
{
    // The engine's own hooks, which the bounded ones call on.
    SOAP_SOCKET (*engineOpen)(soap*, char const*, char const*, int);
    int (*engineSend)(soap*, char const*, std::size_t);
    std::size_t (*engineReceive)(soap*, char*, std::size_t);

    // The attempt being made.
    Phase phase = Phase::Idle;
    std::optional<Clock::time_point> deadline;
    std::uint64_t tlsBytesRead = 0;
    unsigned tlsMessagesWithoutData = 0;
    std::string cutShort;
    bool cutShortTaken = false;
};

AttemptBounds* boundsOf(soap* context)
{
    return context == nullptr ? nullptr : static_cast<AttemptBounds*>(soap_lookup_plugin(context, kAttemptBoundsPlugin));
}

// The engine's convention: seconds, or microseconds when negative; 0 for none.
std::optional<Clock::duration> durationOf(int timeout)
{
    if (timeout > 0)
        return std::chrono::seconds(timeout);
    if (timeout < 0)
        return std::chrono::microseconds(-static_cast<long long>(timeout));
    return std::nullopt;
}

std::string describe(int timeout)
{
    if (timeout >= 0)
        return std::to_string(timeout) + " s";
    long long const microseconds = -static_cast<long long>(timeout);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld", microseconds / 1000000, microseconds % 1000000);
    std::string seconds = text;
    seconds.erase(seconds.find_last_not_of('0') + 1);
    if (seconds.back() == '.')
        seconds.pop_back();
    return seconds + " s";
}

std::optional<Clock::time_point> deadlineAfter(int timeout)
{
    auto const duration = durationOf(timeout);
    if (!duration)
        return std::nullopt;
    return Clock::now() + *duration;
}

bool deadlinePassed(AttemptBounds const& bounds)
{
    return bounds.deadline && Clock::now() >= *bounds.deadline;
}

void cutShort(AttemptBounds& bounds, std::string line)
{
    if (bounds.cutShort.empty())
        bounds.cutShort = std::move(line);
}

void timedOut(AttemptBounds& bounds, std::string const& what)
{
    cutShort(bounds, "Gateway attempt timed out: " + what);
}

void deadlineReached(AttemptBounds& bounds, soap const* context)
{
    if (bounds.phase == Phase::Connecting)
        timedOut(bounds, "no TLS connection within the connect time-out of " + describe(context->connect_timeout));
    else
        timedOut(bounds, "the exchange did not end within the transfer time-out of " +
                             describe(context->transfer_timeout));
}

// A wait of the engine's as the engine takes it, never past the deadline.
int timeoutWithin(int timeout, Clock::duration left)
{
    auto const own = durationOf(timeout);
    if (own && *own <= left)
        return timeout;
    long long const microseconds =
        std::max<long long>(1, std::chrono::duration_cast<std::chrono::microseconds>(left).count());
    if (microseconds > INT_MAX)
        return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
    return -static_cast<int>(microseconds);
}

// Whether a wait that ended without progress lasted its whole time-out; the engine does not say
// whether it gave up on the peer or the peer on it.
bool waitedOut(int timeout, Clock::duration waited)
{
    auto const own = durationOf(timeout);
    return own && waited >= *own * 9 / 10;
}

// Every read and write of the TLS layer on the attempt's socket comes here before and after it
// is made. Refusing one ends the handshake or the exchange as a broken connection would: OpenSSL
// gives up at once, the engine with it.
long watchSocketIo(BIO* bio, int operation, char const*, std::size_t, int, long, int result, std::size_t* processed)
{
    auto* const context = reinterpret_cast<soap*>(BIO_get_callback_arg(bio));
    AttemptBounds* const bounds = boundsOf(context);
    int const kind = operation & ~BIO_CB_RETURN;
    if (bounds == nullptr || (kind != BIO_CB_READ && kind != BIO_CB_WRITE))
        return result;
    if ((operation & BIO_CB_RETURN) != 0)
    {
        if (kind == BIO_CB_READ && bounds->phase == Phase::Exchanging && result > 0 && processed != nullptr)
            bounds->tlsBytesRead += *processed;
        return result;
    }
    bool const exchanging = kind == BIO_CB_READ && bounds->phase == Phase::Exchanging;
    bool const tooLarge = exchanging && bounds->tlsBytesRead > GsoapAnswerLimits::maxAnswerBytes;
    bool const tooMany = exchanging && bounds->tlsMessagesWithoutData > GsoapAnswerLimits::maxTlsMessagesWithoutData;
    if (!tooLarge && !tooMany && !deadlinePassed(*bounds))
        return result;
    if (tooLarge)
        cutShort(*bounds, std::string("Gateway answer refused: ") + kTlsRecordsTooLarge);
    else if (tooMany)
        cutShort(*bounds, std::string("Gateway answer refused: ") + kTooManyTlsMessages);
    else
        deadlineReached(*bounds, context);
    // A read that would block leaves its retry flag set; left so, the refusal would read as
    // "try again".
    BIO_clear_retry_flags(bio);
    return -1;
}

int contextIndex()
{
    static int const index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// The context whose connection this is.
soap* contextOf(SSL const* ssl)
{
    auto* const context = static_cast<soap*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), contextIndex()));
    return context != nullptr && context->ssl == ssl ? context : nullptr;
}

// The engine makes the connection's TLS objects and runs the handshake in one step; the first
// thing the handshake does is tell this callback that it starts, before any byte is exchanged.
void watchHandshake(SSL const* ssl, int where, int)
{
    if ((where & SSL_CB_HANDSHAKE_START) == 0)
        return;
    soap* const context = contextOf(ssl);
    if (context == nullptr)
        return;
    for (BIO* const bio : {SSL_get_rbio(ssl), SSL_get_wbio(ssl)})
    {
        if (bio == nullptr || BIO_get_callback_ex(bio) == watchSocketIo)
            continue;
        BIO_set_callback_arg(bio, reinterpret_cast<char*>(context));
        BIO_set_callback_ex(bio, watchSocketIo);
    }
}

// Every handshake message and alert the peer sends after the handshake: a gateway sends a
// session ticket or two; a key update costs the terminal a key derivation, and a peer may send
// them without end.
void watchTlsMessages(int written, int, int contentType, void const*, std::size_t, SSL* ssl, void*)
{
    if (written != 0 || (contentType != SSL3_RT_HANDSHAKE && contentType != SSL3_RT_ALERT))
        return;
    AttemptBounds* const bounds = boundsOf(contextOf(ssl));
    if (bounds != nullptr && bounds->phase == Phase::Exchanging)
        ++bounds->tlsMessagesWithoutData;
}

void watchTlsConnections(soap* context)
{
    if (context->ctx == nullptr || contextIndex() < 0)
        return;
    SSL_CTX_set_ex_data(context->ctx, contextIndex(), context);
    SSL_CTX_set_info_callback(context->ctx, watchHandshake);
    SSL_CTX_set_msg_callback(context->ctx, watchTlsMessages);
}

SOAP_SOCKET openWithinConnectTimeout(soap* context, char const* endpoint, char const* host, int port)
{
    AttemptBounds& bounds = *boundsOf(context);
    bounds.cutShort.clear();
    bounds.cutShortTaken = false;
    bounds.tlsBytesRead = 0;
    bounds.tlsMessagesWithoutData = 0;
    watchTlsConnections(context);
    bounds.phase = Phase::Connecting;
    bounds.deadline = deadlineAfter(context->connect_timeout);
    SOAP_SOCKET const socket = bounds.engineOpen(context, endpoint, host, port);
    if (!soap_valid_socket(socket))
    {
        if (deadlinePassed(bounds))
            deadlineReached(bounds, context);
        bounds.phase = Phase::Idle;
        bounds.deadline.reset();
        return socket;
    }
    bounds.phase = Phase::Exchanging;
    bounds.deadline = deadlineAfter(context->transfer_timeout);
    return socket;
}

// Runs one of the engine's waits for the peer with its time-out (`timeout`, the send or the
// receive one) kept within the deadline, and says why it ended when it ended without progress.
template <typename Wait>
auto waitWithinDeadline(soap* context, int& timeout, char const* what, Wait wait)
{
    AttemptBounds& bounds = *boundsOf(context);
    bool const bounded = bounds.phase == Phase::Exchanging;
    int const own = timeout;
    if (bounded && bounds.deadline)
        timeout = timeoutWithin(own, *bounds.deadline - Clock::now());
    auto const start = Clock::now();
    auto const [result, progressed] = wait();
    timeout = own;
    if (bounded && !progressed)
    {
        if (deadlinePassed(bounds))
            deadlineReached(bounds, context);
        else if (waitedOut(own, Clock::now() - start))
            timedOut(bounds, std::string(what) + describe(own));
    }
    return result;
}

int sendWithinDeadline(soap* context, char const* data, std::size_t size)
{
    AttemptBounds& bounds = *boundsOf(context);
    if (bounds.phase == Phase::Exchanging && deadlinePassed(bounds))
    {
        deadlineReached(bounds, context);
        return SOAP_EOF;
    }
    return waitWithinDeadline(context, context->send_timeout, "nothing could be sent within the send time-out of ", [&] {
        int const code = bounds.engineSend(context, data, size);
        return std::make_pair(code, code == SOAP_OK);
    });
}

std::size_t receiveWithinDeadline(soap* context, char* buffer, std::size_t size)
{
    AttemptBounds& bounds = *boundsOf(context);
    if (bounds.phase == Phase::Exchanging && deadlinePassed(bounds))
    {
        deadlineReached(bounds, context);
        return 0;
    }
    return waitWithinDeadline(context, context->recv_timeout, "nothing received within the receive time-out of ", [&] {
        std::size_t const received = bounds.engineReceive(context, buffer, size);
        return std::make_pair(received, received > 0);
    });
}

void deleteAttemptBounds(soap*, soap_plugin* plugin)
{
    std::unique_ptr<AttemptBounds>(static_cast<AttemptBounds*>(plugin->data));
    plugin->data = nullptr;
}

// A copied context makes attempts of its own.
int copyAttemptBounds(soap*, soap_plugin* copy, soap_plugin* original)
{
    auto const* const bounds = static_cast<AttemptBounds const*>(original->data);
    auto fresh = std::make_unique<AttemptBounds>();
    fresh->engineOpen = bounds->engineOpen;
    fresh->engineSend = bounds->engineSend;
    fresh->engineReceive = bounds->engineReceive;
    copy->data = fresh.release();
    return SOAP_OK;
}

int createAttemptBounds(soap* context, soap_plugin* plugin, void*)
{
    auto bounds = std::make_unique<AttemptBounds>();
    bounds->engineOpen = context->fopen;
    bounds->engineSend = context->fsend;
    bounds->engineReceive = context->frecv;
    plugin->id = kAttemptBoundsPlugin;
    plugin->data = bounds.release();
    plugin->fcopy = copyAttemptBounds;
    plugin->fdelete = deleteAttemptBounds;
    context->fopen = openWithinConnectTimeout;
    context->fsend = sendWithinDeadline;
    context->frecv = receiveWithinDeadline;
    return SOAP_OK;
}

} // namespace

void boundGsoapAttempts(soap* context)
{
    if (boundsOf(context) == nullptr)
        soap_register_plugin(context, createAttemptBounds);
}

std::string takeGsoapAttemptCutShort(soap* context)
{
    AttemptBounds* const bounds = boundsOf(context);
    if (bounds == nullptr || bounds->cutShortTaken)
        return {};
    bounds->cutShortTaken = true;
    return bounds->cutShort;
}

} // namespace ServerClient
