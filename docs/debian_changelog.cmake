# SPDX-License-Identifier: GPL-3.0-or-later
# Writes NEWS in the form Debian reads a native package's changelog in.
# Usage: cmake -DNEWS=... -DOUTPUT=... -DVERSION=... -P debian_changelog.cmake
#
# The trailer of each entry names the maintainer with an address; the project
# has none to give, so it stays empty.

set(days Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

# Sakamoto's rule for the day of the week.
function(weekday year month day out)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR w "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    list(GET days ${w} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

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
        weekday(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} day)
        math(EXPR index "${CMAKE_MATCH_3} - 1")
        list(GET months ${index} month)
        set(trailer "\n\n -- The Zeltrovan developers <>  ${day}, ${CMAKE_MATCH_4} ${month} \
${CMAKE_MATCH_2} 00:00:00 +0000\n\n")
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
