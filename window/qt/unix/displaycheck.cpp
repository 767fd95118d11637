// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/displaycheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool platformChosen(int argc, char* argv[])
{
    if (variable("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return false;
}

// The connection a compositor hands down to a client it starts: the number of
// an open socket. Where the variable is set, libwayland looks nowhere else.
bool socketHandedDown(const char* number)
{
    char* end = nullptr;
    const long descriptor = std::strtol(number, &end, 10);
    struct stat status{};
    return *end == '\0' && descriptor >= 0 && descriptor <= 1 << 20 &&
           ::fstat(int(descriptor), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Where a Wayland client looks: a connection handed down; or WAYLAND_DISPLAY,
// by default wayland-0, in the runtime directory unless it is a path.
bool waylandAnswers()
{
    if (const char* handedDown = variable("WAYLAND_SOCKET"))
        return socketHandedDown(handedDown);
    const char* name = variable("WAYLAND_DISPLAY");
    std::string path = name ? name : "wayland-0";
    if (path.front() != '/') {
        const char* runtime = variable("XDG_RUNTIME_DIR");
        if (!runtime)
            return false;
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// The very connection Qt would make, authentication included.
bool xServerAnswers()
{
    const char* display = variable("DISPLAY");
    if (!display)
        return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

std::string lookedFor(const char* name)
{
    const char* value = variable(name);
    return value ? std::string(name) + '=' + value : std::string(name) + " non impostata";
}

// libwayland takes a variable that is set but empty as a value: an empty
// WAYLAND_DISPLAY names no socket, an empty WAYLAND_SOCKET standard input.
void unsetEmptyWaylandVariables()
{
    for (const char* name : {"WAYLAND_SOCKET", "WAYLAND_DISPLAY"})
        if (!variable(name))
            ::unsetenv(name);
}

} // namespace

bool checkGraphicalSession(int argc, char* argv[])
{
    unsetEmptyWaylandVariables();
    if (platformChosen(argc, argv))
        return true;
    // Qt's own order when both are there, Wayland first. Named outright, since
    // Qt alone goes by whether DISPLAY and WAYLAND_DISPLAY are set, empty or
    // not, and misses a compositor on the default socket or handed down.
    const bool wayland = waylandAnswers();
    const bool x = xServerAnswers();
    if (wayland || x) {
        ::setenv("QT_QPA_PLATFORM", wayland && x ? "wayland;xcb" : wayland ? "wayland" : "xcb", 1);
        return true;
    }
    std::fprintf(stderr,
                 "zeltrovan: serve una sessione grafica, ma nessun display risponde (%s, %s)\n",
                 lookedFor("WAYLAND_DISPLAY").c_str(), lookedFor("DISPLAY").c_str());
    return false;
}
