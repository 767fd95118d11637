# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's riscv64 cross compiler, tests under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(zeltrovan_triple riscv64-linux-gnu)
set(zeltrovan_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
