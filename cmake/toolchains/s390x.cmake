# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's s390x cross compiler, tests under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(zeltrovan_triple s390x-linux-gnu)
set(zeltrovan_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
