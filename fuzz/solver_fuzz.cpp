// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the solver's shortcut against the plain loop of every pass, on networks
// and pass counts of the fuzzer's choosing: cycles entered late and runs that end
// mid-cycle must give the same bits as running every pass.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "calculation/solver.h"
#include "fuzz/property.h"
#include "tests/everypasssolver.h"

namespace {

constexpr std::size_t partCount = 8;

// Which of two NaN operands an operation passes on is the hardware's choice, and
// two builds of one formula may order the operands differently (with -march=native
// they do). A NaN typed into a field cannot happen, and every NaN the arithmetic
// makes itself is the same one; so only when a NaN came in are NaNs compared as
// NaNs, whatever their bits.
void requireSameBits(double shortcut, double everyPass, bool nanCameIn, const char* what)
{
    if (nanCameIn && std::isnan(shortcut) && std::isnan(everyPass))
        return;
    if (std::bit_cast<std::uint64_t>(shortcut) != std::bit_cast<std::uint64_t>(everyPass)) {
        std::fprintf(stderr, "%s differs: %a with the shortcut, %a with every pass\n", what,
                     shortcut, everyPass);
        std::abort();
    }
}

} // namespace

// Two bytes of pass count, then the eight parts z11.re ... z22.im: as whole doubles
// when all 64 bytes are there, otherwise one signed byte each, small integers
// that settle or cycle as typical networks do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int passes = (data[0] | data[1] << 8) % 4096;
    data += 2;
    size -= 2;

    double parts[partCount]{};
    if (size >= sizeof parts) {
        std::memcpy(parts, data, sizeof parts);
    } else {
        for (std::size_t i = 0; i < size && i < partCount; ++i)
            parts[i] = static_cast<std::int8_t>(data[i]);
    }
    const bool nanCameIn =
        std::any_of(std::begin(parts), std::end(parts), [](double v) { return std::isnan(v); });
    const Complex z11{parts[0], parts[1]}, z12{parts[2], parts[3]}, z21{parts[4], parts[5]},
        z22{parts[6], parts[7]};

    int passesRun = 0;
    const ImageImpedances shortcut =
        solveImageImpedancesWithPasses(z11, z12, z21, z22, passes, passesRun);
    require(passesRun <= passes, "the shortcut runs no more passes than asked");
    const ImageImpedances everyPass = solveEveryPass(z11, z12, z21, z22, passes);
    requireSameBits(shortcut.ZI1.re, everyPass.ZI1.re, nanCameIn, "Re ZI1");
    requireSameBits(shortcut.ZI1.im, everyPass.ZI1.im, nanCameIn, "Im ZI1");
    requireSameBits(shortcut.ZI2.re, everyPass.ZI2.re, nanCameIn, "Re ZI2");
    requireSameBits(shortcut.ZI2.im, everyPass.ZI2.im, nanCameIn, "Im ZI2");
    require(shortcut.settled == everyPass.settled, "the verdicts agree");
    return 0;
}
