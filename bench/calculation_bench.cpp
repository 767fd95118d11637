#include <string>

#include <benchmark/benchmark.h>

#include "fieldcheck.h"
#include "solver.h"

namespace {

void solveWorkedExample(benchmark::State& state)
{
    for (auto _ : state) {
        ImageImpedances result = solveImageImpedances({15, 2}, {3, 5}, {450, 660}, {115, -80});
        benchmark::DoNotOptimize(result);
    }
    // 100,001 passes plus the verification pass.
    state.counters["pass"] = benchmark::Counter(
        100'002.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(solveWorkedExample)->Unit(benchmark::kMillisecond);

// A pasted wall of digits must still be read in time proportional to its length.
void readLongNumber(benchmark::State& state)
{
    const std::string text = "0." + std::string(static_cast<std::size_t>(state.range(0)), '3') + "E5";
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                            static_cast<long long>(text.size()));
}
BENCHMARK(readLongNumber)->RangeMultiplier(8)->Range(1 << 8, 1 << 20)->Complexity(benchmark::oN);

} // namespace
