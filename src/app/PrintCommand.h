// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's test on paper: `kvil --print-test TEST.kvil [-o OUT.pdf] [--variants N] [--key]
// [--password-file FILE]` writes the test as a PDF for A4, in N variants, each with its key.
#include <iosfwd>
#include <string>
#include <vector>

// The most variants one command prints.
constexpr int kMaxVariants = 100;

// Exit status: 0 written, 1 the test has an error, 2 the test cannot be read or the PDF not
// written (a file already at the name made from the test's is never replaced: only -o replaces),
// and 2 (as a usage error) for a wrong command line.
int RunPrintTest(std::vector<std::string> operands, std::ostream& out, std::ostream& err);
