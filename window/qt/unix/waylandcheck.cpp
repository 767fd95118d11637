// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/waylandcheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The wire protocol, in the host's byte order: a message is the object, then
// its size in bytes (header included) over its opcode, then the arguments.
constexpr std::uint32_t display = 1;
constexpr std::uint32_t callback = 2; // the first id a client allocates
constexpr std::uint32_t syncRequest = 0, errorEvent = 0, deleteIdEvent = 1, doneEvent = 0;

// wl_display.sync, answered by wl_callback.done and then, the callback being
// gone, wl_display.delete_id. On a connection handed down, Qt's libwayland
// carries on from here, so every event of the round trip is read, and the
// callback's id is free again when it starts.
bool roundTrip(int socket, bool readToTheEnd, Deadline deadline)
{
    const std::uint32_t sync[] = {display, 12u << 16 | syncRequest, callback};
    if (!sendAll(socket, sync, sizeof sync, deadline))
        return false;
    bool done = false;
    for (;;) {
        std::uint32_t header[2];
        if (!receiveExactly(socket, header, sizeof header, deadline))
            return false;
        const std::uint32_t size = header[1] >> 16, opcode = header[1] & 0xffff;
        std::uint32_t arguments[16];
        if (size < sizeof header || size % 4 != 0 || size - sizeof header > sizeof arguments ||
            !receiveExactly(socket, arguments, size - sizeof header, deadline))
            return false;
        if (header[0] == display && opcode == errorEvent)
            return false;
        if (header[0] == callback && opcode == doneEvent)
            done = true;
        const bool deleted = header[0] == display && opcode == deleteIdEvent && size == 12 &&
                             arguments[0] == callback;
        if (done && (deleted || !readToTheEnd))
            return true;
    }
}

// The number of an open socket, as libwayland reads it, or -1.
int handedDown(const char* number)
{
    char* end = nullptr;
    const long descriptor = std::strtol(number, &end, 10);
    struct stat status{};
    return end != number && *end == '\0' && descriptor >= 0 && descriptor <= 1 << 20 &&
                   ::fstat(int(descriptor), &status) == 0 && S_ISSOCK(status.st_mode)
               ? int(descriptor)
               : -1;
}

} // namespace

bool waylandAnswers(Deadline deadline)
{
    if (const char* number = variable("WAYLAND_SOCKET")) {
        const int socket = handedDown(number);
        return socket >= 0 && roundTrip(socket, true, deadline);
    }
    const char* name = variable("WAYLAND_DISPLAY");
    std::string path = name ? name : "wayland-0";
    if (path.front() != '/') {
        const char* runtime = variable("XDG_RUNTIME_DIR");
        if (!runtime)
            return false;
        path = std::string(runtime) + '/' + path;
    }
    const int socket = connectUnix(path);
    const SocketCloser closer(socket);
    return socket >= 0 && roundTrip(socket, false, deadline);
}
