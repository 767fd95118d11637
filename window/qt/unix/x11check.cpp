// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/x11check.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int tcpPort = 6000;
constexpr char cookieKind[] = "MIT-MAGIC-COOKIE-1";

struct Place {
    std::string host;
    std::string protocol;
    int number = 0;
    int screen = 0;
};

// DISPLAY read as xcb reads it: [PROTOCOL/]HOST:NUMBER[.SCREEN]. The path of
// a socket, which only some versions of xcb take, counts as nothing, so that
// the answer is the same everywhere.
bool parse(const char* display, Place& place)
{
    char* host = nullptr;
    if (*display == '/' || !xcb_parse_display(display, &host, &place.number, &place.screen))
        return false;
    place.host = host;
    std::free(host);
    const std::string name = display;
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

// The address under which the cookie is filed: this host's name for a local
// connection, the loopback one included, else the server's address.
std::string cookieAddress(int socket, unsigned short& family)
{
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    family = FamilyLocal;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0) {
        const char* bytes = nullptr;
        std::size_t length = 0;
        if (peer.ss_family == AF_INET6) {
            const in6_addr& address = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
            bytes = reinterpret_cast<const char*>(&address);
            length = 16;
            if (IN6_IS_ADDR_V4MAPPED(&address)) {
                bytes += 12;
                length = 4;
            } else if (!IN6_IS_ADDR_LOOPBACK(&address))
                family = XCB_FAMILY_INTERNET_6;
        } else if (peer.ss_family == AF_INET) {
            bytes = reinterpret_cast<const char*>(&reinterpret_cast<sockaddr_in&>(peer).sin_addr);
            length = 4;
        }
        std::uint32_t v4 = 0;
        if (length == 4 && (std::memcpy(&v4, bytes, 4), v4 != htonl(INADDR_LOOPBACK)))
            family = XCB_FAMILY_INTERNET;
        if (family != FamilyLocal)
            return std::string(bytes, length);
    }
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

void padded(std::vector<char>& request, const char* data, std::size_t length)
{
    request.insert(request.end(), data, data + length);
    request.resize((request.size() + 3) / 4 * 4);
}

} // namespace

XServer askXServer(const char* display, Deadline deadline)
{
    Place place;
    if (!display || !parse(display, place))
        return XServer::Silent;
    const int socket = connectTo(place, deadline);
    const SocketCloser closer(socket);
    if (socket < 0)
        return XServer::Silent;

    unsigned short family = 0;
    const std::string address = cookieAddress(socket, family);
    const std::string number = std::to_string(place.number);
    char* kinds[] = {const_cast<char*>(cookieKind)};
    int kindLengths[] = {int(sizeof cookieKind - 1)};
    Xauth* cookie = XauGetBestAuthByAddr(family, static_cast<unsigned short>(address.size()),
                                         address.data(), static_cast<unsigned short>(number.size()),
                                         number.data(), 1, kinds, kindLengths);
    // The connection set-up, big-endian: protocol 11.0 and the authorisation.
    const unsigned short nameLength = cookie ? cookie->name_length : 0;
    const unsigned short dataLength = cookie ? cookie->data_length : 0;
    std::vector<char> request = {'B',
                                 0,
                                 0,
                                 11,
                                 0,
                                 0,
                                 char(nameLength >> 8),
                                 char(nameLength),
                                 char(dataLength >> 8),
                                 char(dataLength),
                                 0,
                                 0};
    if (cookie) {
        padded(request, cookie->name, nameLength);
        padded(request, cookie->data, dataLength);
        XauDisposeAuth(cookie);
    }
    unsigned char reply[8];
    if (!sendAll(socket, request.data(), request.size(), deadline) ||
        !receiveExactly(socket, reply, sizeof reply, deadline))
        return XServer::Silent;
    // 1 is Success; 0 is Failed and 2 Authenticate, both refusals.
    if (reply[0] != 1)
        return reply[0] == 0 || reply[0] == 2 ? XServer::Refuses : XServer::Silent;
    std::vector<unsigned char> setup(std::size_t(reply[6] << 8 | reply[7]) * 4);
    if (setup.size() < 24 || !receiveExactly(socket, setup.data(), setup.size(), deadline))
        return XServer::Silent;
    const int screens = setup[20];
    return place.screen < screens ? XServer::Answers : XServer::NoScreen;
}
