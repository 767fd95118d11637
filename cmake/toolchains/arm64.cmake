# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's arm64 cross compiler, tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(zeltrovan_triple aarch64-linux-gnu)
set(zeltrovan_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
