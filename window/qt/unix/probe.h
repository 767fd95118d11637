// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// A few bytes asked of a server that may have stopped: each call gives up at
// the deadline, so that a socket that accepts and never answers costs a bound,
// not the program's start.

using Deadline = std::chrono::steady_clock::time_point;

Deadline deadlineIn(std::chrono::milliseconds bound);

// A stream socket connected to a Unix socket at a path, or to an abstract one
// where the name starts with '\0'; -1 where nothing listens. It never blocks,
// even on a listener whose queue is full.
int connectUnix(const std::string& name);

// A stream socket connected to HOST:PORT, each address in turn, or -1.
int connectTcp(const std::string& host, int port, Deadline deadline);

bool sendAll(int socket, const void* data, std::size_t size, Deadline deadline);

// Exactly size bytes, or false where the peer closes, fails or stays silent.
bool receiveExactly(int socket, void* data, std::size_t size, Deadline deadline);

// Closes the socket when it goes out of scope.
class SocketCloser {
public:
    explicit SocketCloser(int socket) : socket_(socket) {}
    SocketCloser(const SocketCloser&) = delete;
    SocketCloser& operator=(const SocketCloser&) = delete;
    ~SocketCloser();

private:
    int socket_;
};
