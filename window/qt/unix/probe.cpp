// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/probe.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Waits until the socket is ready for events or the deadline passes.
bool ready(int socket, short events, Deadline deadline)
{
    for (;;) {
        // Worked out afresh on each pass, so a wait cut short by a signal doesn't start the bound
        // again. Rounded up, since 0.4 ms cut to 0 would give up before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{socket, events, 0};
        const int count = ::poll(&entry, 1, int(left.count()));
        // An error or a hang-up counts as ready too; the caller's next call on the socket then
        // reports it.
        if (count > 0)
            return true;
        if (count < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

Deadline deadlineIn(std::chrono::milliseconds bound)
{
    // A fixed point in time, so several calls given the same deadline share one bound instead of
    // each having its own.
    return std::chrono::steady_clock::now() + bound;
}

int connectUnix(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path must leave room for its terminating zero, which the zeroed address supplies. Refusing
    // an empty name also keeps front() below valid.
    if (name.empty() || name.size() >= sizeof address.sun_path)
        return -1;
    name.copy(address.sun_path, name.size());
    // An abstract name is exactly as long as it is, with no terminating zero.
    const socklen_t length = name.front() == '\0'
                                 ? socklen_t(offsetof(sockaddr_un, sun_path) + name.size())
                                 : socklen_t(sizeof address);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

int connectTcp(const std::string& host, int port, Deadline deadline)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int connected = -1;
    // The addresses share one deadline: a first one that never answers leaves no time to wait for
    // the next.
    for (const addrinfo* each = found; each && connected < 0; each = each->ai_next) {
        const int socket =
            ::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            continue;
        int error = 0;
        socklen_t size = sizeof error;
        // A non-blocking connect is usually still under way here. The socket turns writable when
        // the attempt ends, well or badly, and SO_ERROR tells which.
        if (::connect(socket, each->ai_addr, each->ai_addrlen) == 0 ||
            (errno == EINPROGRESS && ready(socket, POLLOUT, deadline) &&
             ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0))
            connected = socket;
        else
            ::close(socket);
    }
    ::freeaddrinfo(found);
    return connected;
}

bool sendAll(int socket, const void* data, std::size_t size, Deadline deadline)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        if (!ready(socket, POLLOUT, deadline))
            return false;
        // Without MSG_NOSIGNAL, a peer that has closed would end the program with SIGPIPE.
        // MSG_DONTWAIT matters for a socket handed down, which may be a blocking one.
        const ssize_t sent = ::send(socket, next, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        next += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool receiveExactly(int socket, void* data, std::size_t size, Deadline deadline)
{
    char* next = static_cast<char*>(data);
    while (size > 0) {
        if (!ready(socket, POLLIN, deadline))
            return false;
        // Asks for no more than is still missing, so later bytes stay in the socket for whoever
        // reads next.
        const ssize_t received = ::recv(socket, next, size, MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Zero means that the peer has closed; data may then be partly filled.
        if (received <= 0)
            return false;
        next += received;
        size -= std::size_t(received);
    }
    return true;
}

SocketCloser::~SocketCloser()
{
    // Callers hand over a failed connection's -1 as well, before they test it.
    if (socket_ >= 0)
        ::close(socket_);
}
