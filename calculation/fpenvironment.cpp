// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/fpenvironment.h"

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
#include <xmmintrin.h>
#endif

// <cfenv> sets the rounding mode and the flags, but flush-to-zero is the
// processor's business: FE_DFL_ENV resets it on glibc, and leaves MXCSR as it
// is on MinGW. So the register is read and written here as well, where there
// is one. No arithmetic happens in this file, so none can be moved across it.
namespace {

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
// All exceptions masked, flags clear, round to nearest, FTZ and DAZ off.
constexpr unsigned long long defaultControl = 0x1f80;
unsigned long long readControl()
{
    return _mm_getcsr();
}
void writeControl(unsigned long long value)
{
    _mm_setcsr(static_cast<unsigned int>(value));
}
#elif defined(__aarch64__) && defined(__GNUC__)
// FPCR: round to nearest, FZ, FZ16, DN, AH and FIZ off, no trap enabled.
constexpr unsigned long long defaultControl = 0;
unsigned long long readControl()
{
    unsigned long long value;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(value));
    return value;
}
void writeControl(unsigned long long value)
{
    __asm__ __volatile__("msr fpcr, %0" : : "r"(value));
}
#elif defined(__arm__) && defined(__ARM_FP) && defined(__GNUC__)
// FPSCR, which holds the flags too: round to nearest, FZ and DN off, no trap.
constexpr unsigned long long defaultControl = 0;
unsigned long long readControl()
{
    unsigned int value;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(value));
    return value;
}
void writeControl(unsigned long long value)
{
    __asm__ __volatile__("vmsr fpscr, %0" : : "r"(static_cast<unsigned int>(value)));
}
#else
// No flush-to-zero outside <cfenv> here (s390x and RISC-V have none; the
// POWER FPSCR, non-IEEE bit included, is the whole of fenv_t).
constexpr unsigned long long defaultControl = 0;
unsigned long long readControl()
{
    return defaultControl;
}
void writeControl(unsigned long long) {}
#endif

} // namespace

DefaultFloatingPoint::DefaultFloatingPoint() : savedControl_(readControl())
{
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(FE_TONEAREST);
    writeControl(defaultControl);
}

DefaultFloatingPoint::~DefaultFloatingPoint()
{
    std::fesetenv(&saved_);
    writeControl(savedControl_);
}
