// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupils of a test's class list (#! PUPILS) who have no result in the journal: "не писали".
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "ClassList.h"
#include "JournalGroups.h"

// The class list of the test file `test` whose journal is `folder`: the test file lies in the
// folder of its journal or in one above it, and its #! JOURNAL names `folder`. Empty when no such
// test is found, it names no list, or the list cannot be read.
std::vector<CListedPupil> ClassListOf(const QString& folder, const std::string& test);
// The pupils of `list` without a result in `test`, as "Иванов Пётр (5А)", in the list's order.
QStringList PupilsWithoutResult(const std::vector<CListedPupil>& list, const CJournalGroup& test);
