// SPDX-License-Identifier: GPL-3.0-or-later
// The whole load of a large test (read, detect, decode, parse, digest), from a file and from memory,
// and the checker's streaming load.
// load_bench [benchmark flags] [FILE]: without FILE a 130 MB test is generated in the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "LargeTest.h"
#include "TempFolder.h"
#include "TestLoader.h"
#include "TestReader.h"
#include "TestSummary.h"

namespace {

std::string g_path;
std::int64_t g_bytes = 0;

void SetFigures(benchmark::State& state, const CQuestionList& questions) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_bytes);
    state.counters["questions"] = static_cast<double>(questions.size());
    state.counters["MB"] = static_cast<double>(g_bytes) / 1e6;
}

void BM_LoadFile(benchmark::State& state) {
    CLoadedTest test;
    for (auto _ : state) {
        test = CLoadedTest{};
        test = LoadTestFile(g_path);
        if (test.error) {
            state.SkipWithError("the test has an error");
            return;
        }
        benchmark::DoNotOptimize(test.questions.data());
    }
    SetFigures(state, test.questions);
}

// What the checker does: each question counted and none kept.
void BM_StreamFile(benchmark::State& state) {
    std::int64_t questions = 0;
    for (auto _ : state) {
        questions = 0;
        CFileSource source(g_path);
        const CLoadedTest test = StreamTest(source, [&](const CQuestion&) { ++questions; });
        benchmark::DoNotOptimize(questions);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_bytes);
    state.counters["questions"] = static_cast<double>(questions);
}

void BM_LoadMemory(benchmark::State& state) {
    std::ifstream in(g_path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CLoadedTest test;
    for (auto _ : state) {
        state.PauseTiming();
        test = CLoadedTest{};
        CStringSource source(bytes);
        state.ResumeTiming();
        test = LoadTestFrom(source);
        benchmark::DoNotOptimize(test.questions.data());
    }
    SetFigures(state, test.questions);
}

// Reading and decoding alone, without the parse.
void BM_ReadLinesFile(benchmark::State& state) {
    std::int64_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        CFileSource source(g_path);
        ReadLines(source, DetectEncoding(source), [&](std::string_view) {
            ++lines;
            return true;
        });
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * g_bytes);
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_Summarize(benchmark::State& state) {
    const CLoadedTest test = LoadTestFile(g_path);
    for (auto _ : state)
        benchmark::DoNotOptimize(Summarize(test.questions));
    state.counters["questions"] = static_cast<double>(test.questions.size());
}

BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StreamFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadLinesFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Summarize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::cerr << "Usage: " << argv[0] << " [benchmark flags] [FILE]\n";
        return 2;
    }
    std::optional<CTempFolder> folder;  // the generated test's, removed at the end
    if (argc == 2) {
        g_path = argv[1];
    } else {
        folder.emplace();
        g_path = folder->Path("large.kvil");
        std::FILE* file = std::fopen(g_path.c_str(), "wb");
        if (!file) {
            std::cerr << g_path << ": cannot be written\n";
            return 1;
        }
        kvil_bench::CLargeTestWriter().Write(file, 130'000'000);
        std::fclose(file);
    }
    std::error_code error;
    g_bytes = static_cast<std::int64_t>(std::filesystem::file_size(g_path, error));
    if (error) {
        std::cerr << g_path << ": " << error.message() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
