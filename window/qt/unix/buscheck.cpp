// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/buscheck.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Bus { Answers, Silent, Unknown };

// Where a connection fails at once: a path under a file.
constexpr char nowhere[] = "unix:path=/dev/null/no-bus";

// An address value with its %XX escapes undone; a malformed one stays as it is.
std::string unescaped(const std::string& value)
{
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        unsigned byte = 0;
        const char* digits = value.data() + i + 1;
        if (value[i] == '%' && i + 2 < value.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += char(byte);
            i += 2;
        } else
            plain += value[i];
    }
    return plain;
}

std::string key(const std::string& entry, const std::string& name)
{
    const std::size_t colon = entry.find(':');
    std::size_t at = colon;
    while (at != std::string::npos) {
        if (entry.compare(at + 1, name.size() + 1, name + '=') == 0) {
            const std::size_t start = at + 2 + name.size();
            return unescaped(entry.substr(start, entry.find(',', start) - start));
        }
        at = entry.find(',', at + 1);
    }
    return {};
}

// The first of the address's transports that connects, as libdbus takes
// them; -1 where none does, and unknown where one is of a kind not tried here.
int connectToBus(const std::string& address, bool& unknown, Deadline deadline)
{
    std::size_t start = 0;
    while (start <= address.size()) {
        const std::size_t end = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, end - start);
        start = end + 1;
        int socket = -1;
        if (entry.starts_with("unix:") && !key(entry, "path").empty())
            socket = connectUnix(key(entry, "path"));
        else if (entry.starts_with("unix:") && !key(entry, "abstract").empty())
            socket = connectUnix('\0' + key(entry, "abstract"));
        else if (entry.starts_with("tcp:") && !key(entry, "port").empty())
            socket = connectTcp(key(entry, "host").empty() ? "localhost" : key(entry, "host"),
                                std::atoi(key(entry, "port").c_str()), deadline);
        else if (!entry.empty()) {
            unknown = true;
            return -1;
        }
        if (socket >= 0)
            return socket;
    }
    return -1;
}

void field(std::string& message, char code, char type, const std::string& value)
{
    message.resize((message.size() + 7) / 8 * 8, '\0');
    message += {code, 1, type, 0};
    const auto length = std::uint32_t(value.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message += value;
    message += '\0';
}

// org.freedesktop.DBus.Hello, in the host's byte order, which the first byte names.
std::string hello()
{
    const char order = std::endian::native == std::endian::little ? 'l' : 'B';
    std::string message = {order, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    if (order == 'B')
        std::swap(message[8], message[11]); // the serial, 1
    field(message, 1, 'o', "/org/freedesktop/DBus");
    field(message, 6, 's', "org.freedesktop.DBus");
    field(message, 2, 's', "org.freedesktop.DBus");
    field(message, 3, 's', "Hello");
    const auto fields = std::uint32_t(message.size() - 16);
    message.replace(12, 4, reinterpret_cast<const char*>(&fields), 4);
    message.resize((message.size() + 7) / 8 * 8, '\0');
    return message;
}

Bus ask(const std::string& address, Deadline deadline)
{
    bool unknown = false;
    const int socket = connectToBus(address, unknown, deadline);
    const SocketCloser closer(socket);
    if (socket < 0)
        return unknown ? Bus::Unknown : Bus::Answers; // fails at once for Qt as well
    std::string uid;
    for (const char digit : std::to_string(::getuid())) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", unsigned(digit));
        uid += hex;
    }
    const std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    if (!sendAll(socket, auth.data(), auth.size(), deadline))
        return Bus::Silent;
    std::string line;
    char next = 0;
    while (!line.ends_with("\r\n")) {
        if (line.size() > 512 || !receiveExactly(socket, &next, 1, deadline))
            return Bus::Silent;
        line += next;
    }
    if (!line.starts_with("OK "))
        return Bus::Answers; // a refusal, which Qt meets at once too
    const std::string begin = "BEGIN\r\n" + hello();
    char reply[16];
    return sendAll(socket, begin.data(), begin.size(), deadline) &&
                   receiveExactly(socket, reply, sizeof reply, deadline)
               ? Bus::Answers
               : Bus::Silent;
}

// Where libdbus looks for the session bus when none is named.
std::string sessionAddress()
{
    if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named && *named)
        return named;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status{};
    if (!runtime || !*runtime || ::stat((std::string(runtime) + "/bus").c_str(), &status) != 0 ||
        !S_ISSOCK(status.st_mode))
        return {};
    return "unix:path=" + std::string(runtime) + "/bus";
}

} // namespace

void keepSilentBusesFromQt(Deadline deadline)
{
    const char* accessibility = std::getenv("AT_SPI_BUS_ADDRESS");
    const std::string session = sessionAddress();
    const bool accessibilitySilent =
        accessibility && *accessibility && ask(accessibility, deadline) == Bus::Silent;
    const bool sessionSilent = !session.empty() && ask(session, deadline) == Bus::Silent;
    if (!accessibilitySilent && !sessionSilent)
        return;
    // Without AT_SPI_BUS_ADDRESS, the bridge would ask the session bus for the
    // accessibility bus, likely the very one that did not answer; with one
    // that answers, it never asks the session bus.
    std::fprintf(stderr,
                 "zeltrovan: il bus %s non risponde (%s): la finestra si apre senza "
                 "accessibilità per i lettori di schermo\n",
                 accessibilitySilent ? "dell'accessibilità" : "di sessione",
                 accessibilitySilent ? accessibility : session.c_str());
    if (accessibilitySilent)
        ::unsetenv("AT_SPI_BUS_ADDRESS");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", nowhere, 1);
}
