# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's i386 cross compiler, tests under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(zeltrovan_triple i686-linux-gnu)
set(zeltrovan_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
