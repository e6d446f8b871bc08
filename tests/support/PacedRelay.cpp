#include "PacedRelay.h"

#include "FileDescriptor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace loopback
{
namespace
{
constexpr int kPollMilliseconds = 20;

sockaddr_in loopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(port));
    return address;
}

bool writeAll(int fd, char const* data, std::size_t size)
{
    while (size > 0)
    {
        ssize_t const written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

PacedRelay::PacedRelay(int targetPort, std::chrono::milliseconds interval) : targetPort_(targetPort), interval_(interval)
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 4) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (listenFd_ >= 0)
            ::close(listenFd_);
        throw std::runtime_error("paced relay: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

PacedRelay::~PacedRelay()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    ::close(listenFd_);
}

std::string PacedRelay::url(std::string const& path) const
{
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void PacedRelay::serve()
{
    while (!stopping_)
    {
        pollfd listening{listenFd_, POLLIN, 0};
        if (::poll(&listening, 1, kPollMilliseconds) <= 0)
            continue;
        int const client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections_;
        relay(client);
    }
}

// Until either side closes or the relay stops.
void PacedRelay::relay(int clientFd)
{
    FileDescriptor const client(clientFd);
    FileDescriptor const server(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in const target = loopbackAddress(targetPort_);
    if (server.get() < 0 || ::connect(server.get(), reinterpret_cast<sockaddr const*>(&target), sizeof target) != 0)
        return;
    std::string pending;
    bool serverOpen = true;
    auto nextByte = std::chrono::steady_clock::now();
    char buffer[4096];
    while (!stopping_)
    {
        pollfd sides[2] = {{client.get(), POLLIN, 0}, {server.get(), static_cast<short>(serverOpen ? POLLIN : 0), 0}};
        if (::poll(sides, 2, kPollMilliseconds) < 0)
            return;
        if ((sides[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            ssize_t const received = ::recv(client.get(), buffer, sizeof buffer, 0);
            if (received <= 0 || !writeAll(server.get(), buffer, static_cast<std::size_t>(received)))
                return;
        }
        if ((sides[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            ssize_t const received = ::recv(server.get(), buffer, sizeof buffer, 0);
            if (received <= 0)
                serverOpen = false;
            else
                pending.append(buffer, static_cast<std::size_t>(received));
        }
        auto const now = std::chrono::steady_clock::now();
        if (!pending.empty() && now >= nextByte)
        {
            if (!writeAll(client.get(), pending.data(), 1))
                return;
            pending.erase(0, 1);
            nextByte = now + interval_;
        }
        if (!serverOpen && pending.empty())
            return;
    }
}

} // namespace loopback
