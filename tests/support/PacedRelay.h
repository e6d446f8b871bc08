#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace loopback
{

// A TCP relay on 127.0.0.1 (ephemeral port) in front of another loopback server, one connection
// at a time: what the client sends goes on at once, what the server sends comes back one byte
// every `interval`. A network path that slows a TLS handshake down without changing a byte of it,
// so the certificate still verifies.
class PacedRelay
{
public:
    PacedRelay(int targetPort, std::chrono::milliseconds interval);
    ~PacedRelay();
    PacedRelay(PacedRelay const&) = delete;
    PacedRelay& operator=(PacedRelay const&) = delete;

    // "https://127.0.0.1:PORT/path", the relay's own port.
    std::string url(std::string const& path) const;
    std::size_t connectionCount() const { return connections_; }

private:
    void serve();
    void relay(int client);

    int targetPort_;
    std::chrono::milliseconds interval_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::thread thread_;
};

} // namespace loopback
