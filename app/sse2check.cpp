// SPDX-License-Identifier: GPL-3.0-or-later
// On 32-bit x86 the program computes with SSE2, which the oldest processors
// lack: there it says so, instead of dying on an illegal instruction. This file
// alone is built without SSE, and its check runs before every other
// initialiser of the program, since those, and main, may already use SSE2.
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

[[gnu::constructor(101)]] void requireSse2()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2"))
        return;
#ifdef _WIN32
    // A windowed program has no terminal to say it in: the same line in a box.
    MessageBoxW(nullptr, L"zeltrovan: serve un processore con le istruzioni SSE2", L"Zeltrovan",
                MB_OK);
#endif
    std::fputs("zeltrovan: serve un processore con le istruzioni SSE2\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace
