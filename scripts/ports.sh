#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the calculation and its tests with Debian's cross compilers and
# runs them under qemu-user, one architecture after another (all of them, or
# those named). scripts/setup.sh ports installs the compilers and qemu.
set -euo pipefail
cd "$(dirname "$0")/.."

architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(arm64 armhf i386 ppc64el s390x riscv64)
for architecture in "${architectures[@]}"; do
    echo "== $architecture"
    build=build/ports/$architecture
    cmake -S . -B "$build" -G Ninja --toolchain "$PWD/cmake/toolchains/$architecture.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=ON -DZELTROVAN_BUILD_WINDOW=OFF \
        -DZELTROVAN_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
done
