// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "calculation/fieldcheck.h"
#include "calculation/solver.h"
#include "tests/everypasssolver.h"

namespace {

// Each solve runs once with the solver's shortcut and once as the plain loop of
// every pass, in the same run, so the gain reads as a ratio of two lines.
using Solve = ImageImpedances (*)(Complex, Complex, Complex, Complex);

ImageImpedances everyPass(Complex z11, Complex z12, Complex z21, Complex z22)
{
    return solveEveryPass(z11, z12, z21, z22);
}

struct Network {
    Complex z11, z12, z21, z22;
};

void solveNetwork(benchmark::State& state, Solve solve, Network n)
{
    for (auto _ : state) {
        ImageImpedances result = solve(n.z11, n.z12, n.z21, n.z22);
        benchmark::DoNotOptimize(result);
    }
}

const Network workedExample{{15, 2}, {3, 5}, {450, 660}, {115, -80}};
// Never repeats, so the shortcut runs all 100,001 passes: its checks are pure cost here.
const Network lossless{{0, 20}, {0, 60}, {0, 60}, {0, 20}};

BENCHMARK_CAPTURE(solveNetwork, workedExample, solveImageImpedances, workedExample)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solveNetwork, workedExampleEveryPass, everyPass, workedExample)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solveNetwork, lossless, solveImageImpedances, lossless)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solveNetwork, losslessEveryPass, everyPass, lossless)
    ->Unit(benchmark::kMicrosecond);

// Typical networks: passive and active, reciprocal or not, huge and tiny. The
// shortcut finds their repeats after 4 to 256 passes.
const std::array<Network, 9> typical{{
    {{15, 2}, {3, 5}, {450, 660}, {115, -80}},
    {{100, 0}, {50, 0}, {50, 0}, {100, 0}},
    {{50, -30}, {20, -10}, {20, -10}, {80, -40}},
    {{164, 200}, {-40, 30}, {-100, 56}, {-131, -4}},
    {{-89, -34}, {-199, -164}, {174, -96}, {144, -109}},
    {{1e9, 2e8}, {3e8, 5e8}, {3e8, 5e8}, {2e9, -1e8}},
    {{1.5e-6, 2e-7}, {3e-7, 5e-7}, {4.5e-5, 6.6e-5}, {1.15e-5, -8e-6}},
    {{0, 0}, {3, 5}, {450, 660}, {0, 0}},
    {{75, 10}, {25, 5}, {25, 5}, {75, 10}},
}};

// Times each network of the table by itself and reports the median of the nine.
void solveTypicalMedian(benchmark::State& state, Solve solve)
{
    std::array<double, typical.size()> seconds;
    for (auto _ : state) {
        for (std::size_t i = 0; i < typical.size(); ++i) {
            const Network& n = typical[i];
            const auto start = std::chrono::steady_clock::now();
            ImageImpedances result = solve(n.z11, n.z12, n.z21, n.z22);
            benchmark::DoNotOptimize(result);
            seconds[i] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2]);
    }
}
BENCHMARK_CAPTURE(solveTypicalMedian, shortcut, solveImageImpedances)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solveTypicalMedian, everyPass, everyPass)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

// A pasted wall of digits must still be read in time proportional to its length.
void readLongNumber(benchmark::State& state)
{
    const std::string text =
        "0." + std::string(static_cast<std::size_t>(state.range(0)), '3') + "E5";
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(text.size()));
}
BENCHMARK(readLongNumber)->RangeMultiplier(8)->Range(1 << 8, 1 << 20)->Complexity(benchmark::oN);

} // namespace
