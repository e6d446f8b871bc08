#include "LoopbackGateway.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace loopback
{
namespace
{
constexpr std::size_t maxHeaderBytes = 64 * 1024;
constexpr std::size_t maxBodyBytes = 16 * 1024 * 1024;
// A client that connects and then says nothing must not hold the gateway for long.
constexpr int socketTimeoutSeconds = 10;
constexpr int acceptPollMilliseconds = 20;

CertificateFiles const& filesFor(GatewayIdentity identity)
{
    TestCertificates const& certificates = TestCertificates::instance();
    // There is no default case, so compilers that check switches over enums can point out an
    // identity without a certificate.
    switch (identity)
    {
    case GatewayIdentity::OtherCa: return certificates.serverFromOtherCa();
    case GatewayIdentity::WrongHostName: return certificates.wrongHostServer();
    case GatewayIdentity::CommonNameLocalhostNamesElsewhere: return certificates.commonNameLocalhostNamesElsewhere();
    case GatewayIdentity::CommonNameAddressNamesElsewhere: return certificates.commonNameAddressNamesElsewhere();
    case GatewayIdentity::CommonNameLocalhostAddressOnly: return certificates.commonNameLocalhostAddressOnly();
    case GatewayIdentity::CommonNameLocalhostOnly: return certificates.commonNameLocalhostOnly();
    case GatewayIdentity::Trusted: break;
    }
    return certificates.server();
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(std::string const& text)
{
    auto const first = text.find_first_not_of(" \t");
    // Text of blanks only must return here, as substr would throw for a start at npos.
    if (first == std::string::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A peer that has gone away must surface as a failed write, not kill the test process.
void ignoreSigpipe()
{
    struct sigaction current{};
    // Acts only while the default action is in place, so a handler that the test program installed
    // is kept.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
    {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
}

struct SslDeleter
{
    // Leaves the socket open, since SSL_set_fd attaches it without taking ownership; serve()
    // closes it.
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// Reads an HTTP/1.1 request from a TLS stream, bounded in size.
class RequestReader
{
public:
    explicit RequestReader(SSL* ssl) : ssl_(ssl) {}

    // Returns nothing if the connection ends early, a limit is passed or the request cannot be
    // parsed. Bytes move from the stream into buffer_, and each step removes from the front what
    // it has used, so the order of the steps matters.
    std::optional<RecordedRequest> read(std::function<void()> const& onExpectContinue)
    {
        auto const headerEnd = readUntil("\r\n\r\n", maxHeaderBytes);
        if (!headerEnd)
            return std::nullopt;
        RecordedRequest request;
        if (!parseHead(buffer_.substr(0, *headerEnd), request))
            return std::nullopt;
        // The 4 covers the empty line's CR LF CR LF. What was read beyond it is the start of the
        // body and stays in the buffer.
        buffer_.erase(0, *headerEnd + 4);

        // A client that sends this header may hold back its body until the interim reply arrives,
        // so the callback has to run before the body is read.
        if (lowered(request.header("Expect").value_or("")) == "100-continue")
            onExpectContinue();

        // Checked before Content-Length, because HTTP gives chunked coding precedence when both
        // are present.
        auto const transferEncoding = lowered(request.header("Transfer-Encoding").value_or(""));
        if (transferEncoding.find("chunked") != std::string::npos)
        {
            request.chunked = true;
            auto body = readChunkedBody();
            if (!body)
                return std::nullopt;
            request.body = std::move(*body);
            return request;
        }
        // Without a Content-Length the body counts as empty, and nothing more is read.
        std::size_t length = 0;
        if (auto const contentLength = request.header("Content-Length"))
        {
            try
            {
                length = std::stoul(*contentLength);
            }
            catch (std::exception const&)
            {
                return std::nullopt;
            }
        }
        // The limit is tested first, so an oversized body is refused without being read.
        if (length > maxBodyBytes || !fillTo(length))
            return std::nullopt;
        request.body = buffer_.substr(0, length);
        return request;
    }

private:
    bool readMore()
    {
        char chunk[16 * 1024];
        int const n = SSL_read(ssl_, chunk, sizeof chunk);
        // A closed connection, an error and the socket's receive time-out all arrive here and are
        // treated alike.
        if (n <= 0)
            return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    bool fillTo(std::size_t size)
    {
        while (buffer_.size() < size)
        {
            if (!readMore())
                return false;
        }
        return true;
    }

    std::optional<std::size_t> readUntil(std::string const& marker, std::size_t limit)
    {
        for (;;)
        {
            // Searches the whole buffer after each read, so a marker split between two reads is
            // still found.
            auto const found = buffer_.find(marker);
            if (found != std::string::npos)
                return found;
            // The limit is tested before reading on, so the buffer can exceed it by one read of at
            // most 16 KiB.
            if (buffer_.size() > limit || !readMore())
                return std::nullopt;
        }
    }

    std::optional<std::string> takeLine()
    {
        auto const end = readUntil("\r\n", maxHeaderBytes);
        if (!end)
            return std::nullopt;
        std::string line = buffer_.substr(0, *end);
        buffer_.erase(0, *end + 2);
        return line;
    }

    std::optional<std::string> readChunkedBody()
    {
        std::string body;
        for (;;)
        {
            auto const sizeLine = takeLine();
            if (!sizeLine)
                return std::nullopt;
            std::size_t size = 0;
            try
            {
                // From "1A;x=y" only "1A" is parsed, giving 26. Without a semicolon, find returns
                // npos and substr keeps the whole line.
                size = std::stoul(sizeLine->substr(0, sizeLine->find(';')), nullptr, 16);
            }
            catch (std::exception const&)
            {
                return std::nullopt;
            }
            if (size == 0)
                break;
            // The extra 2 bytes are the CR LF after the chunk's data: for a size of 5, 7 bytes are
            // awaited, 5 kept and 7 erased.
            if (body.size() + size > maxBodyBytes || !fillTo(size + 2))
                return std::nullopt;
            body.append(buffer_, 0, size);
            buffer_.erase(0, size + 2);
        }
        // Trailer section: header lines up to an empty line.
        for (;;)
        {
            auto const line = takeLine();
            if (!line)
                return std::nullopt;
            if (line->empty())
                return body;
        }
    }

    static bool parseHead(std::string const& head, RecordedRequest& request)
    {
        std::size_t lineStart = 0;
        bool first = true;
        while (lineStart <= head.size())
        {
            auto lineEnd = head.find("\r\n", lineStart);
            // The caller has cut off the empty line, so the last header line has no CR LF. Setting
            // lineStart 2 past the end then stops the loop.
            if (lineEnd == std::string::npos)
                lineEnd = head.size();
            std::string const line = head.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (first)
            {
                auto const firstSpace = line.find(' ');
                // In "POST /pay HTTP/1.1" the spaces are at 4 and 9, so the target is the 4
                // characters from 5. With no space at all, firstSpace + 1 wraps to 0 and this
                // search fails too.
                auto const secondSpace = line.find(' ', firstSpace + 1);
                if (firstSpace == std::string::npos || secondSpace == std::string::npos)
                    return false;
                request.method = line.substr(0, firstSpace);
                request.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
                request.version = line.substr(secondSpace + 1);
                first = false;
                continue;
            }
            // Splits at the first colon, so "Host: localhost:8443" keeps its port in the value. A
            // line without a colon is skipped and does not fail the request.
            auto const colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            request.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
        return !first;
    }

    SSL* ssl_;
    std::string buffer_;
};

bool writeAll(SSL* ssl, std::string const& data)
{
    std::size_t written = 0;
    // Empty data, such as an unused bodyTail, counts as written without a call, since SSL_write is
    // not meant for a length of 0.
    while (written < data.size())
    {
        int const n = SSL_write(ssl, data.data() + written, static_cast<int>(data.size() - written));
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Sends a HelloRequest and completes the new handshake with the given certificate. The client
// answers only when it next reads, and then waits for the reply: the gateway reads its handshake
// without blocking, so that it never waits for application data that will not come.
bool renegotiate(SSL* ssl, int fd, CertificateFiles const& identity)
{
    // The certificate is replaced before the key, because OpenSSL checks a new key against the
    // certificate already set and would reject it beside the old one.
    if (SSL_use_certificate_chain_file(ssl, identity.certificate.c_str()) != 1 ||
        SSL_use_PrivateKey_file(ssl, identity.privateKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_renegotiate(ssl) != 1 || SSL_do_handshake(ssl) != 1)
        return false;
    // The old flags are kept and restored after the loop, so that the reply is written in blocking
    // mode again.
    int const flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    bool completed = false;
    // With a silent client this gives up after 100 waits of 50 ms, about 5 seconds.
    for (int waits = 0; waits < 100 && !completed; ++waits)
    {
        char byte;
        // Peeking drives the handshake forward but leaves any application data in place.
        int const result = SSL_peek(ssl, &byte, 1);
        completed = SSL_renegotiate_pending(ssl) == 0;
        if (completed || (result <= 0 && SSL_get_error(ssl, result) != SSL_ERROR_WANT_READ))
            break;
        pollfd peer{fd, POLLIN, 0};
        ::poll(&peer, 1, 50);
    }
    ::fcntl(fd, F_SETFL, flags);
    return completed;
}

bool writeFlood(SSL* ssl, Flood const& flood)
{
    if (flood.unit.empty())
        return true;
    // A 63-byte unit gives 1040 units, a block of 65520 bytes. A unit above 64 KiB would give 0,
    // so the maximum raises it to 1.
    std::uint64_t const unitsPerBlock = std::max<std::uint64_t>(1, (64 * 1024) / flood.unit.size());
    std::string block;
    for (std::uint64_t i = 0; i < std::min(unitsPerBlock, flood.count); ++i)
        block += flood.unit;
    for (std::uint64_t written = 0; written < flood.count;)
    {
        // Only the last round can be short: 2500 units at 1040 per block go out as 1040, 1040 and
        // 420.
        std::uint64_t const units = std::min(unitsPerBlock, flood.count - written);
        if (!writeAll(ssl, units == unitsPerBlock ? block : block.substr(0, units * flood.unit.size())))
            return false;
        written += units;
    }
    return true;
}

std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> makeServerContext(CertificateFiles const& identity)
{
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context || !SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) ||
        SSL_CTX_use_certificate_chain_file(context.get(), identity.certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), identity.privateKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1)
    {
        ERR_clear_error();
        throw std::runtime_error("loopback gateway: cannot load " + identity.certificate);
    }
    return context;
}

int listenOnLoopback(int& port)
{
    int const fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("loopback gateway: socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back, so gateways
    // running in parallel do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(fd);
        throw std::runtime_error("loopback gateway: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}
} // namespace

void LoopbackGateway::SslCtxDeleter::operator()(SSL_CTX* context) const { SSL_CTX_free(context); }

LoopbackGateway::LoopbackGateway(GatewayIdentity identity) : LoopbackGateway(filesFor(identity)) {}

LoopbackGateway::LoopbackGateway(CertificateFiles const& identity)
    : sslContext_(makeServerContext(identity).release()),
      defaultReply_(GatewayReply::soapEnvelope(""))
{
    ignoreSigpipe();
    listenFd_ = listenOnLoopback(port_);
    // Started last, because serve() uses the listener and the TLS context at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackGateway::~LoopbackGateway()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock that guards activeFd_. Either the accepted connection is visible here
        // and gets shut down, or serve() sees stopping_ right after accepting and shuts it down
        // itself.
        stopping_ = true;
        // Unblocks a read or write on a connection that a client keeps open.
        if (activeFd_ >= 0)
            ::shutdown(activeFd_, SHUT_RDWR);
    }
    // The listener is closed only after the join, because the thread polls it until then and a
    // closed descriptor's number can be reused.
    if (thread_.joinable())
        thread_.join();
    ::close(listenFd_);
}

std::string LoopbackGateway::url(std::string const& path) const
{
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackGateway::localhostUrl(std::string const& path) const
{
    // Reaches the same port as url(), but by name. Clients compare the certificate with the host
    // in the URL, so the outcome can differ between the two.
    return "https://localhost:" + std::to_string(port_) + path;
}

void LoopbackGateway::enqueue(GatewayReply reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(reply));
}

void LoopbackGateway::setDefaultReply(GatewayReply reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    defaultReply_ = std::move(reply);
}

void LoopbackGateway::renegotiateBeforeReplying(CertificateFiles const& identity)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Each connection copies this once, before its handshake, so it has to be set before the
    // client connects. It stays in force for later connections.
    renegotiationIdentity_ = identity;
}

void LoopbackGateway::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<RecordedRequest> LoopbackGateway::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, which stays valid while the server thread goes on recording.
    return requests_;
}

std::size_t LoopbackGateway::requestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

RecordedRequest LoopbackGateway::lastRequest() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (requests_.empty())
        throw std::logic_error("loopback gateway: no request recorded");
    return requests_.back();
}

void LoopbackGateway::clearRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

std::size_t LoopbackGateway::connectionCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

std::size_t LoopbackGateway::completedHandshakeCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return handshakes_;
}

bool LoopbackGateway::waitForIdle(std::chrono::milliseconds timeout) const
{
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // The listener is readable while a connection waits to be accepted; a time-out of 0 only
        // asks and does not wait.
        pollfd pending{listenFd_, POLLIN, 0};
        bool const backlogEmpty = ::poll(&pending, 1, 0) == 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Both conditions are needed: with an empty backlog a connection may still be in
            // service, and with none in service one may still be waiting.
            if (backlogEmpty && activeFd_ < 0)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // The wait is short because a change in the backlog sends no signal and has to be
            // polled for again.
            idleSignal_.wait_for(lock, std::chrono::milliseconds(acceptPollMilliseconds));
        }
    }
}

// Returns true when the full delay has passed, and false when the gateway is stopping or the
// client stirs, in which case no reply is written. The delay is cut into slices of at most 20 ms,
// about 20, 20 and 10 for 50 ms, so that stopping_ is noticed soon.
bool LoopbackGateway::waitBeforeReply(int fd, std::chrono::milliseconds duration, bool ignoreHangUp)
{
    auto const deadline = std::chrono::steady_clock::now() + duration;
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (stopping_)
                return false;
        }
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        // Anything the client sends now is its hang-up (close_notify or FIN): a server would
        // notice the dead connection, and the client need not wait for us to answer it.
        int const slice = static_cast<int>(std::min<long long>(left.count(), acceptPollMilliseconds));
        if (ignoreHangUp)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(slice));
            continue;
        }
        pollfd peer{fd, POLLIN, 0};
        if (::poll(&peer, 1, slice) != 0)
            return false;
    }
}

void LoopbackGateway::serve()
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
        }
        pollfd listening{listenFd_, POLLIN, 0};
        // Polls with a time-out instead of blocking in accept, so that the loop gets back to
        // checking stopping_.
        if (::poll(&listening, 1, acceptPollMilliseconds) <= 0)
            continue;
        int const fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            activeFd_ = fd;
            if (stopping_)
                ::shutdown(fd, SHUT_RDWR);
        }
        serveConnection(fd);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared before the close, so the destructor cannot shut down a descriptor number
            // that has since been given to something else.
            activeFd_ = -1;
        }
        ::close(fd);
        idleSignal_.notify_all();
    }
}

void LoopbackGateway::serveConnection(int fd)
{
    timeval const timeout{socketTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);

    std::optional<CertificateFiles> renegotiation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        renegotiation = renegotiationIdentity_;
    }
    std::unique_ptr<SSL, SslDeleter> const ssl(SSL_new(sslContext_.get()));
    // Renegotiation exists up to TLS 1.2 only.
    if (ssl && renegotiation)
        SSL_set_max_proto_version(ssl.get(), TLS1_2_VERSION);
    if (!ssl || SSL_set_fd(ssl.get(), fd) != 1 || SSL_accept(ssl.get()) != 1)
    {
        ERR_clear_error();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++handshakes_;
    }

    RequestReader reader(ssl.get());
    auto const request = reader.read([&ssl] { writeAll(ssl.get(), "HTTP/1.1 100 Continue\r\n\r\n"); });
    if (!request)
    {
        ERR_clear_error();
        return;
    }
    GatewayReply const reply = replyFor(*request);
    if (renegotiation && !renegotiate(ssl.get(), fd, *renegotiation))
    {
        ERR_clear_error();
        return;
    }
    if (reply.delay.count() > 0 && !waitBeforeReply(fd, reply.delay, reply.ignoreHangUp))
        return;
    if (reply.keyUpdates > 0 && !sendKeyUpdates(ssl.get(), reply.keyUpdates))
    {
        ERR_clear_error();
        return;
    }
    if (reply.pieceBytes > 0)
    {
        if (writeInPieces(ssl.get(), fd, reply.serialized(), reply.pieceBytes, reply.pieceInterval))
            SSL_shutdown(ssl.get());
        ERR_clear_error();
        return;
    }

    if (reply.flood)
    {
        // Stops as soon as the client stops reading and hangs up.
        if (writeAll(ssl.get(), reply.head() + reply.body) && writeFlood(ssl.get(), *reply.flood) &&
            writeAll(ssl.get(), reply.bodyTail))
            SSL_shutdown(ssl.get());
        ERR_clear_error();
        return;
    }
    std::string const bytes = reply.serialized();
    if (reply.closeAfterBytes)
    {
        // No close_notify: the client must see a connection that broke, not one that ended.
        writeAll(ssl.get(), bytes.substr(0, std::min(*reply.closeAfterBytes, bytes.size())));
        SSL_set_quiet_shutdown(ssl.get(), 1);
        ERR_clear_error();
        return;
    }
    if (writeAll(ssl.get(), bytes))
        SSL_shutdown(ssl.get());
    ERR_clear_error();
}

// Stops when the client hangs up (its writes of a KeyUpdate of its own or its close then fail
// ours) or the gateway stops.
bool LoopbackGateway::sendKeyUpdates(SSL* ssl, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
    {
        if (i % 256 == 0)
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return false;
        }
        if (SSL_key_update(ssl, SSL_KEY_UPDATE_NOT_REQUESTED) != 1 || SSL_do_handshake(ssl) != 1)
            return false;
    }
    return true;
}

bool LoopbackGateway::writeInPieces(SSL* ssl, int fd, std::string const& bytes, std::size_t pieceBytes,
                                    std::chrono::milliseconds interval)
{
    for (std::size_t at = 0; at < bytes.size(); at += pieceBytes)
    {
        if (interval.count() > 0 && !waitBeforeReply(fd, interval, false))
            return false;
        if (!writeAll(ssl, bytes.substr(at, pieceBytes)))
            return false;
    }
    return true;
}

// Queued replies come first, in order, then the handler, then the default reply. The request is
// recorded beforehand, so a handler that asks for requestCount() finds its own request included.
GatewayReply LoopbackGateway::replyFor(RecordedRequest const& request)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        if (!queue_.empty())
        {
            GatewayReply reply = std::move(queue_.front());
            queue_.pop_front();
            return reply;
        }
        if (!handler_)
            return defaultReply_;
        // The copy keeps the handler alive during the call, even if setHandler replaces it
        // meanwhile.
        handler = handler_;
    }
    // Outside the lock, so a handler may call back into the gateway (e.g. requestCount()).
    try
    {
        return handler(request);
    }
    catch (std::exception const& error)
    {
        // An exception that left the server thread would end the process; this way the client gets
        // a 500 whose body holds the message.
        return GatewayReply::html(500, std::string("loopback gateway handler failed: ") + error.what());
    }
}

} // namespace loopback
