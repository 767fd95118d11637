# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's ppc64el cross compiler, tests under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(zeltrovan_triple powerpc64le-linux-gnu)
set(zeltrovan_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
