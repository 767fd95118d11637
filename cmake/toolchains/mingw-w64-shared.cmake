# SPDX-License-Identifier: GPL-3.0-or-later
# What both Windows toolchains share: Debian's MinGW-w64 for the triple
# zeltrovan_triple (g++-mingw-w64-*-posix), which links against msvcrt.dll;
# the tests run under Wine, in a prefix of the build folder's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${zeltrovan_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zeltrovan_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${zeltrovan_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${zeltrovan_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ and threads runtimes go into each program, so that Wine needs no
# MinGW DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# 64-bit Wine starts 32-bit programs too, through wine32.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
