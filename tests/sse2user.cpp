// SPDX-License-Identifier: GPL-3.0-or-later
// A program that uses SSE2 from its first static initialiser on, as the real
// one may, and that is given nothing but zeltrovan_settings, as every program
// for 32-bit x86 is: a processor without SSE2 gets the one-line refusal rather
// than an illegal instruction.
#include <cstdio>

namespace {

volatile double one = 1.0;
volatile double three = 3.0;
const double third = one / three;

} // namespace

int main()
{
    std::printf("%a\n", third);
}
