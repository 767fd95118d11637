// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/unix/displaycheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "window/qt/unix/buscheck.h"
#include "window/qt/unix/waylandcheck.h"
#include "window/qt/unix/x11check.h"

namespace {

// How long a display or a bus may take to answer before it counts as silent.
constexpr std::chrono::seconds bound{2};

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

void refuse(XServer x)
{
    const std::string display = lookedFor("DISPLAY");
    if (x == XServer::Refuses)
        std::fprintf(stderr,
                     "zeltrovan: serve una sessione grafica, ma il display rifiuta questo utente "
                     "(%s)\n",
                     display.c_str());
    else if (x == XServer::NoScreen)
        std::fprintf(stderr,
                     "zeltrovan: serve una sessione grafica, ma il display non ha lo schermo "
                     "indicato (%s)\n",
                     display.c_str());
    else
        std::fprintf(stderr,
                     "zeltrovan: serve una sessione grafica, ma nessun display risponde (%s, %s)\n",
                     lookedFor("WAYLAND_DISPLAY").c_str(), display.c_str());
}

} // namespace

bool checkGraphicalSession(int argc, char* argv[])
{
    unsetEmptyWaylandVariables();
    if (!platformChosen(argc, argv)) {
        // Qt's own order when both are there, Wayland first. Named outright,
        // since Qt alone goes by whether DISPLAY and WAYLAND_DISPLAY are set,
        // empty or not, and misses a compositor on the default socket or
        // handed down.
        const bool wayland = waylandAnswers(deadlineIn(bound));
        const XServer x = askXServer(variable("DISPLAY"), deadlineIn(bound));
        if (!wayland && x != XServer::Answers) {
            refuse(x);
            return false;
        }
        const bool both = wayland && x == XServer::Answers;
        ::setenv("QT_QPA_PLATFORM", both ? "wayland;xcb" : wayland ? "wayland" : "xcb", 1);
    }
    keepSilentBusesFromQt(deadlineIn(bound));
    return true;
}
