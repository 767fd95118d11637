// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/x11check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int tcpPort = 6000;

struct Place {
    std::string host;
    std::string protocol;
    int number = 0;
    int screen = 0;
};

// DISPLAY read as xcb reads it: [PROTOCOL/]HOST:NUMBER[.SCREEN]. The path of
// a socket, which only some versions of xcb take, counts as nothing, so that
// the answer is the same everywhere. Those versions read unix:REST as the path
// REST, and take unix:0 for a path that is not there.
bool parse(const char* display, Place& place)
{
    char* host = nullptr;
    if (*display == '/' || !xcb_parse_display(display, &host, &place.number, &place.screen))
        return false;
    place.host = host;
    std::free(host);
    const std::string name = display;
    if (name.starts_with("unix:") && name.compare(5, place.host.size(), place.host) == 0)
        return false;
    if (name.front() != '/' && name.rfind('/') != std::string::npos)
        place.protocol = name.substr(0, name.rfind('/'));
    return true;
}

bool local(const Place& place)
{
    return place.protocol == "unix" || place.host.empty() || place.host == "unix";
}

int connectTo(const Place& place, Deadline deadline)
{
    if (local(place)) {
        const std::string file = "/tmp/.X11-unix/X" + std::to_string(place.number);
        const int abstract = connectUnix('\0' + file);
        return abstract >= 0 ? abstract : connectUnix(file);
    }
    return connectTcp(place.host, tcpPort + place.number, deadline);
}

// Qt's own connection, authentication included. xcb writes a refusal's reason
// to standard error, where the check's own line says it.
int xcbVerdict(const char* display, int screen)
{
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    xcb_connection_t* connection = xcb_connect(display, &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return error;
}

} // namespace

XServer askXServer(const char* display, Deadline deadline)
{
    Place place;
    if (!display || !parse(display, place))
        return XServer::Silent;
    {
        // First, whether it answers at all: a connection set-up with no
        // authorisation, big-endian, protocol 11.0, gets a reply of some kind
        // from any server that is running.
        const int socket = connectTo(place, deadline);
        const SocketCloser closer(socket);
        const char request[12] = {'B', 0, 0, 11};
        char reply = 0;
        if (socket < 0 || !sendAll(socket, request, sizeof request, deadline) ||
            !receiveExactly(socket, &reply, 1, deadline))
            return XServer::Silent;
    }
    const int error = xcbVerdict(display, place.screen);
    return error == 0                                ? XServer::Answers
           : error == XCB_CONN_CLOSED_INVALID_SCREEN ? XServer::NoScreen
                                                     : XServer::Refuses;
}
