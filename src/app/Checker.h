// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console side of the program: the teacher's checker and the usual --help and --version.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Journal.h"
class CConsolePassword;

// When `args` (argv without the program name) asks for a console command (--check, --dump,
// --journal, --help, --version), runs it and returns its exit status; otherwise returns nothing.
std::optional<int> RunConsoleCommand(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

// Exit status: 0 all good, 1 some file has an error, 2 some file cannot be read.
// A sealed test is opened with `password` (none: it cannot be read).
int RunCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             CConsolePassword* password = nullptr);
// The check of `file`, then the item analysis of its version's results in `folder` brought back
// to its lines: the exit status is the check's.
int RunCheckAnalysis(const std::string& file, const std::string& folder, std::ostream& out, std::ostream& err);
int RunDump(const std::string& file, std::ostream& out, std::ostream& err, CConsolePassword* password = nullptr);
// The class table of a journal folder; 0, or 2 when the folder cannot be read. Signed results are
// checked with `password` (asked on the terminal when the folder holds some and none is given);
// those whose signature is wrong are named on `err` and left out of the table. `tries`: which try
// of each pupil the figures count.
int RunJournal(const std::string& folder, bool csv, std::ostream& out, std::ostream& err,
               CConsolePassword* password = nullptr, CTryChoice tries = CTryChoice::Best);
