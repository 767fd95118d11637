# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), tests
# under 64-bit Wine (wine64).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(zeltrovan_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-shared.cmake)
