// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's test on paper: `kvil --print-test TEST.kvil [-o OUT.pdf] [--variants N] [--key]
// [--password-file FILE]` writes the test as a PDF for A4, in N variants, each with its key.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "PdfFile.h"
#include "TestLoader.h"
#include "TestPaper.h"

// The most variants one command prints.
constexpr int kMaxVariants = 100;

// Exit status: 0 written, 1 the test has an error, 2 the test cannot be read or the PDF not
// written (a file already at the name made from the test's is never replaced: only -o replaces),
// and 2 (as a usage error) for a wrong command line.
int RunPrintTest(std::vector<std::string> operands, std::ostream& out, std::ostream& err);

// `test` with its extension (if any) replaced by ".pdf".
std::string PdfNameOf(const std::string& test);
// The seed the variants are made from: KVIL_SHUFFLE_SEED when it holds a number, for repeatable
// variants, a fresh one otherwise.
std::uint64_t PrintSeed();
// Writes `test` on paper as a PDF at `output` as `commit` says: the test as a pupil is given it, or
// `variants` variants made from `seed`.
CPdfWritten WriteTestPdf(const CLoadedTest& test, const std::string& output, CWriteCommit commit,
                         const CPaperOptions& options, std::optional<int> variants, std::uint64_t seed);
