// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <pwd.h>
#include <unistd.h>
// The fixture folder of the results tests: a class of four that wrote geo.kvil (three questions:
// one everybody gets right, one few do), a later test of one pupil, a damaged file and a foreign one.
#include <QString>
#include <string>
#include <vector>

#include "ResultsTestSupport.h"

inline const std::vector<std::int64_t> kGeoBest = {2, 1, 3};

inline const CPupil kGeoPupils[] = {
    {"2026-12-24T09:00:00+03:00", "Иванов", "Пётр", "7", "А", {2, 1, 0}, "3"},
    {"2026-12-24T09:05:00+03:00", "Петрова", "Анна", "7", "Б", {2, 1, 3}, "5"},
    {"2026-12-24T09:10:00+03:00", "Сидоров", "Илья", "10", "А", {1, 1, 1}, "3"},
    {"2026-12-24T09:15:00+03:00", "Кузнецова", "Мария", "7", "А", {2, 1, 2}, "4"},
};

inline const CPupil kHistoryPupil = {"2026-12-24T10:00:00+03:00", "Орлов", "Глеб", "8", "В", {1, 0}, ""};

inline const std::string kDamagedName = "20261224-093000-Broken-aaaaaa.tsv";
inline const std::string kDamagedBytes = "finished\ttest\tsurname\tname\n";
inline const std::string kForeignName = "notes.txt";
inline const std::string kForeignBytes = "Заметки учителя\n";

// What the journal says of a skipped file: "NAME: REASON".
inline QString SkippedLine(const std::string& name, const std::string& bytes) {
    CMessage reason;
    EXPECT_FALSE(ParseResultFile(bytes, reason));
    return QString::fromStdString(name + ": " + reason.Russian());
}

inline void WriteFixture(CJournalDir& dir) {
    for (const CPupil& pupil : kGeoPupils)
        dir.Add(Record("geo.kvil", kGeoBest, pupil));
    dir.Add(Record("history.kvil", {1, 1}, kHistoryPupil));
    dir.Write(kDamagedName, kDamagedBytes);
    dir.Write(kForeignName, kForeignBytes);
    dir.Write(".20261224-091700-Temp-bbbbbb.tsv.tmp", "finished\ttest");  // a write in progress
}

// The rows of geo.kvil as the journal shows them, in time order, and its foot rows.
// The account running the tests: the owner of every result file they write, the table's last column.
inline QString RunningAccount() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

inline const std::vector<QStringList> kGeoTable = {
    {"2026-12-24 09:00:00", "Иванов", "Пётр", "7", "А", "2", "1", "0", "3", "6", "3", RunningAccount()},
    {"2026-12-24 09:05:00", "Петрова", "Анна", "7", "Б", "2", "1", "3", "6", "6", "5", RunningAccount()},
    {"2026-12-24 09:10:00", "Сидоров", "Илья", "10", "А", "1", "1", "1", "3", "6", "3", RunningAccount()},
    {"2026-12-24 09:15:00", "Кузнецова", "Мария", "7", "А", "2", "1", "2", "5", "6", "4", RunningAccount()},
    {"среднее", "", "", "", "", "1,75", "1", "1,5", "4,25", "", "", ""},
    {"доля лучших", "", "", "", "", "75%", "100%", "25%", "", "", "", ""},
    // By hand: question 1 x = 2 2 1 2, X − x = 1 4 2 3: Cov 0,5/3, Var 0,75/3 and 5/3, so
    // DI = 100 · 0,5 / √3,75; sorted, the pairs give 1,5, DE = 100 · 0,5 / 1,5. Question 3 mirrors it;
    // question 2 everybody gets right, a variance of 0.
    {"лёгкость, %", "", "", "", "", "87,5", "100", "50", "", "", "", ""},
    {"различение", "", "", "", "", "25,82", "", "25,82", "", "", "", ""},
    {"эффективность", "", "", "", "", "33,33", "", "33,33", "", "", "", ""},
};
