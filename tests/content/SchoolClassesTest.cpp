// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchoolClasses.h"

#include <gtest/gtest.h>

#include <climits>

#include "ResultFile.h"
#include "ResultReport.h"

namespace {

// Each index as the dialog lists it, the report prints it and the result file records it.
TEST(SchoolClassesTest, OneTableForTheListsTheReportAndTheFile) {
    const struct {
        int index;
        const char* entry;
        int number;
        const char* letter;
        const char* recordedClass;
        const char* recordedLetter;
    } cases[] = {
        {0, "1 (первый класс)", 1, "А", "1", "А"},
        {1, "2 (второй класс)", 2, "Б", "2", "Б"},
        {3, "4 (четвертый класс)", 4, "Г", "4", "Г"},
        {5, "6 (шестой класс)", 6, "Е", "6", "Е"},
        {6, "7 (седьмой класс)", 7, "Ж", "7", ""},
        {10, "11 (одиннадцатый класс)", 11, "К", "11", ""},
        {11, "", 12, "Л", "", ""},
        {kNoClassChoice, "", 0, "ї", "", ""},
        {63, "", 64, "я", "", ""},
        {INT_MAX, "", INT_MIN, "ї", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ClassEntry(c.index), c.entry);
        EXPECT_EQ(ClassNumber(c.index), c.number);
        EXPECT_EQ(ClassLetter(c.index), c.letter);
        EXPECT_EQ(RecordedClass(c.index), c.recordedClass);
        EXPECT_EQ(RecordedLetter(c.index), c.recordedLetter);
    }
    // The lists hold every entry once, and the file records what the report prints.
    for (int i = 0; i < kClassCount; ++i) {
        EXPECT_EQ(ClassEntry(i).Russian().substr(0, RecordedClass(i).size() + 1), RecordedClass(i) + " ");
        CFinishing f;
        f.classIndex = i;
        f.letterIndex = i < kClassLetterCount ? i : kNoClassChoice;
        const CResultRecord record = MakeResultRecord(f);
        const std::string report = BuildResultReport("", "", f.classIndex, f.letterIndex, 0, {});
        EXPECT_NE(report.find("Класс:   " + record.className + "-'" + record.letter + "' класс"),
                  std::string::npos)
            << report;
    }
}

}  // namespace
