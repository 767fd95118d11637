# SPDX-License-Identifier: GPL-3.0-or-later
# What every Debian cross toolchain here shares: the compilers
# <triple>-gcc and <triple>-g++ (g++-<triple> packages), the target's
# libraries in /usr/<triple>, and qemu-user to run the tests, which CTest
# starts through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${zeltrovan_triple}-gcc)
set(CMAKE_CXX_COMPILER ${zeltrovan_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${zeltrovan_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${zeltrovan_qemu} -L /usr/${zeltrovan_triple})
