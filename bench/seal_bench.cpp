// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a sealed test with the parameters new seals get: the time of one opening (Argon2id, then
// the body) and the peak memory of the process after it ("peak_MiB", from getrusage).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "SealedTest.h"

namespace {

double PeakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void OpenDefault(benchmark::State& state) {
    CSealedContents contents{"bench.kvil", std::string(64 << 10, 'x'), {{"map.png", std::string(1 << 20, 'p')}}};
    const std::string sealed = SealTest(contents, "correct horse battery staple", kDefaultSealParams);
    for (auto _ : state) {
        const COpenedSeal opened = OpenSealed(sealed, "correct horse battery staple");
        if (opened.outcome != CSealOutcome::Opened)
            state.SkipWithError("the seal did not open");
        benchmark::DoNotOptimize(opened.contents.test.data());
    }
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["memlimit_MiB"] = static_cast<double>(kDefaultSealParams.memLimit >> 20);
}
BENCHMARK(OpenDefault)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
