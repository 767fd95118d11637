# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's armhf cross compiler, tests under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(zeltrovan_triple arm-linux-gnueabihf)
set(zeltrovan_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
