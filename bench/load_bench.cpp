// SPDX-License-Identifier: GPL-3.0-or-later
// The whole load of a large test (read, detect, decode, parse, digest), from a file and from memory,
// and the checker's streaming load, each in every encoding a test may have.
// load_bench [benchmark flags] [FILE]: without FILE the same 130 MB test is generated in the temporary
// folder in cp866, cp1251 and UTF-8 (the loads of files run once per encoding, named by it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LargeTest.h"
#include "TempFolder.h"
#include "TestLoader.h"
#include "TestReader.h"
#include "TestSummary.h"

namespace {

struct CBenchFile {
    std::string name;  // the encoding, or "file" for one given
    std::string path;
    std::int64_t bytes = 0;
};
std::vector<CBenchFile> g_files;
const CBenchFile* g_first = nullptr;  // the cp866 test, or the one given

void SetFigures(benchmark::State& state, const CBenchFile& file, const CQuestionList& questions) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.bytes);
    state.counters["questions"] = static_cast<double>(questions.size());
    state.counters["MB"] = static_cast<double>(file.bytes) / 1e6;
}

void BM_LoadFile(benchmark::State& state, const CBenchFile& file) {
    CLoadedTest test;
    for (auto _ : state) {
        test = CLoadedTest{};
        test = LoadTestFile(file.path);
        if (test.error) {
            state.SkipWithError("the test has an error");
            return;
        }
        benchmark::DoNotOptimize(test.questions.data());
    }
    SetFigures(state, file, test.questions);
}

// What the checker does: each question counted and none kept.
void BM_StreamFile(benchmark::State& state, const CBenchFile& file) {
    std::int64_t questions = 0;
    for (auto _ : state) {
        questions = 0;
        CFileSource source(file.path);
        const CLoadedTest test = StreamTest(source, [&](const CQuestion&) { ++questions; });
        benchmark::DoNotOptimize(questions);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.bytes);
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["MB"] = static_cast<double>(file.bytes) / 1e6;
}

void BM_LoadMemory(benchmark::State& state) {
    std::ifstream in(g_first->path, std::ios::binary);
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
    SetFigures(state, *g_first, test.questions);
}

// Reading and decoding alone, without the parse.
void BM_ReadLinesFile(benchmark::State& state, const CBenchFile& file) {
    std::int64_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        CFileSource source(file.path);
        ReadLines(source, DetectEncoding(source), [&](std::string_view) {
            ++lines;
            return true;
        });
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.bytes);
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_Summarize(benchmark::State& state) {
    const CLoadedTest test = LoadTestFile(g_first->path);
    for (auto _ : state)
        benchmark::DoNotOptimize(Summarize(test.questions));
    state.counters["questions"] = static_cast<double>(test.questions.size());
}

BENCHMARK(BM_LoadMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Summarize)->Unit(benchmark::kMillisecond);

// The loads of files, a row per encoding.
void RegisterFileLoads() {
    for (const CBenchFile& file : g_files) {
        benchmark::RegisterBenchmark(("BM_LoadFile/" + file.name).c_str(), BM_LoadFile, file)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("BM_StreamFile/" + file.name).c_str(), BM_StreamFile, file)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("BM_ReadLinesFile/" + file.name).c_str(), BM_ReadLinesFile, file)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::cerr << "Usage: " << argv[0] << " [benchmark flags] [FILE]\n";
        return 2;
    }
    std::optional<CTempFolder> folder;  // the generated tests', removed at the end
    if (argc == 2) {
        g_files.push_back({"file", argv[1]});
    } else {
        folder.emplace();
        for (const CEncoding encoding : {CEncoding::Cp866, CEncoding::Cp1251, CEncoding::Utf8}) {
            const std::string name = EncodingName(encoding);
            const std::string path = folder->Path("large-" + name + ".kvil");
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file) {
                std::cerr << path << ": cannot be written\n";
                return 1;
            }
            kvil_bench::CLargeTestWriter(866, encoding).Write(file, 130'000'000);
            std::fclose(file);
            g_files.push_back({name, path});
        }
    }
    for (CBenchFile& file : g_files) {
        std::error_code error;
        file.bytes = static_cast<std::int64_t>(std::filesystem::file_size(file.path, error));
        if (error) {
            std::cerr << file.path << ": " << error.message() << '\n';
            return 1;
        }
    }
    g_first = &g_files.front();
    RegisterFileLoads();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
