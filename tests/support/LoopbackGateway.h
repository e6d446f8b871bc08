#pragma once

#include "GatewayReply.h"
#include "RecordedRequest.h"
#include "TestCertificates.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace loopback
{

// Which certificate the gateway presents (all made by TestCertificates).
enum class GatewayIdentity
{
    Trusted,         // issued by the CA that ./certs/cacert.pem holds, for localhost and 127.0.0.1
    OtherCa,         // same names, issued by an unrelated CA
    WrongHostName,   // issued by the trusted CA, for names that are not the loopback host
    // Issued by the trusted CA with a CN that names the loopback host, and subjectAltNames:
    CommonNameLocalhostNamesElsewhere,  // CN=localhost, DNS:gateway.invalid
    CommonNameAddressNamesElsewhere,    // CN=127.0.0.1, DNS:gateway.invalid
    CommonNameLocalhostAddressOnly,     // CN=localhost, IP:127.0.0.1
    CommonNameLocalhostOnly,            // CN=localhost, none
};

// A real HTTPS server on 127.0.0.1 with an ephemeral port, serving one connection at a time on
// its own thread. Each request is read completely (Content-Length or chunked), recorded, and
// answered with, in this order of preference: the next queued reply, the handler's reply, or
// the default reply. The connection is closed after every reply.
//
// All public operations are thread-safe. The destructor stops the server within a bounded
// time, also while a reply is being delayed or a client holds a connection open.
class LoopbackGateway
{
public:
    using Handler = std::function<GatewayReply(RecordedRequest const&)>;

    explicit LoopbackGateway(GatewayIdentity identity = GatewayIdentity::Trusted);
    // Presents an arbitrary certificate chain (e.g. for a demo gateway simulator).
    explicit LoopbackGateway(CertificateFiles const& identity);
    ~LoopbackGateway();
    LoopbackGateway(LoopbackGateway const&) = delete;
    LoopbackGateway& operator=(LoopbackGateway const&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:PORT/path" and "https://localhost:PORT/path".
    std::string url(std::string const& path = "/") const;
    std::string localhostUrl(std::string const& path = "/") const;

    void enqueue(GatewayReply reply);
    // Until set: HTTP 200 with an empty SOAP 1.1 envelope.
    void setDefaultReply(GatewayReply reply);
    // Answers every request for which no reply is queued; an empty handler removes it.
    void setHandler(Handler handler);
    // From now on speaks TLS 1.2 at most and, once a request has been read, asks the client to
    // renegotiate and presents `identity` in the new handshake before it replies. Without the
    // client's consent the connection ends there.
    void renegotiateBeforeReplying(CertificateFiles const& identity);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Throws std::logic_error when nothing has been recorded.
    RecordedRequest lastRequest() const;
    void clearRequests();
    // TCP connections accepted so far, whether or not their TLS handshake succeeded: tells a
    // refused handshake apart from a client that never arrived.
    std::size_t connectionCount() const;
    std::size_t completedHandshakeCount() const;
    // Waits until no connection is pending or being served, so a test can tell "nothing was
    // sent" from "not read yet". False when the time-out passed first.
    bool waitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    struct SslCtxDeleter
    {
        void operator()(SSL_CTX* context) const;
    };

    void serve();
    void serveConnection(int fd);
    GatewayReply replyFor(RecordedRequest const& request);
    // Waits for the given time; false when the gateway stops or (unless ignored) the client
    // hangs up first.
    bool waitBeforeReply(int fd, std::chrono::milliseconds duration, bool ignoreHangUp);
    bool sendKeyUpdates(SSL* ssl, std::uint64_t count);
    bool writeInPieces(SSL* ssl, int fd, std::string const& bytes, std::size_t pieceBytes,
                       std::chrono::milliseconds interval);

    std::unique_ptr<SSL_CTX, SslCtxDeleter> sslContext_;
    int listenFd_ = -1;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable idleSignal_;
    bool stopping_ = false;
    int activeFd_ = -1;
    std::deque<GatewayReply> queue_;
    GatewayReply defaultReply_;
    Handler handler_;
    std::optional<CertificateFiles> renegotiationIdentity_;
    std::vector<RecordedRequest> requests_;
    std::size_t connections_ = 0;
    std::size_t handshakes_ = 0;

    std::thread thread_;
};

} // namespace loopback
