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

constexpr char refusal[] = "zeltrovan: serve un processore con le istruzioni SSE2";

#ifdef _WIN32
// A windowed program has no terminal to say it in.
bool windowed()
{
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return headers->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}
#endif

[[gnu::constructor(101)]] void requireSse2()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2"))
        return;
#ifdef _WIN32
    // The same line in a box; ASCII, so the narrow call shows it as it is.
    if (windowed())
        MessageBoxA(nullptr, refusal, "Zeltrovan", MB_OK);
#endif
    std::fprintf(stderr, "%s\n", refusal);
    std::_Exit(EXIT_FAILURE);
}

} // namespace
