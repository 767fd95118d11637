# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686-posix), tests
# under Wine's 32-bit side (wine32:i386).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(zeltrovan_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-shared.cmake)
