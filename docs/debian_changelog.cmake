# SPDX-License-Identifier: GPL-3.0-or-later
# Writes NEWS in the form Debian reads a native package's changelog in.
# Usage: cmake -DNEWS=... -DOUTPUT=... -DVERSION=... -P debian_changelog.cmake
#
# The trailer of each entry names the maintainer with an address; the project
# has none to give, so it stays empty.

file(STRINGS ${NEWS} lines)
set(text "")
set(trailer "")
set(newest "")
foreach(line IN LISTS lines)
    if(line MATCHES "^Zeltrovan ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
        if(newest STREQUAL "")
            set(newest ${CMAKE_MATCH_1})
        endif()
        string(APPEND text "${trailer}zeltrovan (${CMAKE_MATCH_1}) unstable; urgency=medium\n")
        # date -R writes the RFC 5322 form Debian wants, in English whatever the locale.
        execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}"
            OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(trailer "\n\n -- The Zeltrovan developers <>  ${stamp}\n\n")
    elseif(NOT line STREQUAL "")
        string(APPEND text "\n${line}")
    endif()
endforeach()
string(APPEND text "${trailer}")
string(STRIP "${text}" text)

if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR "NEWS begins with version ${newest}, the project is at ${VERSION}")
endif()
file(WRITE ${OUTPUT} "${text}\n")
