// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pools of a journal's tests, for the test's consistency (α): read from the test file of the
// same name beside the journal folder, when it is the very version the results were given from.
#include <string>
#include <vector>

#include "Journal.h"

// Sets the parts of α (`CJournalTest::partOf`) of each of `tests` from its test file: the file of
// the results' test name in the folder that holds `folder`, when it loads with the same digest and
// the same number of questions. Left empty otherwise (α then counts the pupils given every
// question, each question a part of its own), also for results without a digest.
void FindPartsBeside(const std::string& folder, std::vector<CJournalTest>& tests);
