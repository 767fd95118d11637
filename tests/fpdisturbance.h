// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <ios>
#include <ostream>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

// A floating-point environment as a library built with fast-math, or one that
// changes the rounding, leaves the process in: rounding upward, subnormals
// flushed to zero where the processor can do that, and some flags raised.
// Written apart from the calculation's own register code, so that a mistake
// there is not repeated here.

#if defined(__SSE__) || defined(_M_X64)
constexpr bool canFlushSubnormals = true;
// MXCSR's flush-to-zero and denormals-are-zero bits.
inline void setFlushToZero()
{
    _mm_setcsr(_mm_getcsr() | 0x8040);
}
inline unsigned long long controlRegister()
{
    return _mm_getcsr();
}
#elif defined(__aarch64__)
constexpr bool canFlushSubnormals = true;
// FPCR.FZ.
inline void setFlushToZero()
{
    unsigned long long fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr | (1ULL << 24)));
}
inline unsigned long long controlRegister()
{
    unsigned long long fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
}
#elif defined(__arm__) && defined(__ARM_FP)
constexpr bool canFlushSubnormals = true;
// FPSCR.FZ.
inline void setFlushToZero()
{
    unsigned int fpscr;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
    __asm__ __volatile__("vmsr fpscr, %0" : : "r"(fpscr | (1U << 24)));
}
inline unsigned long long controlRegister()
{
    unsigned int fpscr;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
    return fpscr;
}
#else
constexpr bool canFlushSubnormals = false;
inline void setFlushToZero() {}
inline unsigned long long controlRegister()
{
    return 0;
}
#endif

inline void disturbFloatingPoint()
{
    std::fesetround(FE_UPWARD);
    setFlushToZero();
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO | FE_UNDERFLOW);
}

struct FloatingPointState {
    int rounding;
    int flags;
    unsigned long long control;
    bool operator==(const FloatingPointState&) const = default;
};

inline void PrintTo(const FloatingPointState& state, std::ostream* out)
{
    *out << "rounding " << state.rounding << ", flags " << std::hex << state.flags
         << ", control register " << state.control << std::dec;
}

inline FloatingPointState floatingPointState()
{
    return {std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT), controlRegister()};
}
