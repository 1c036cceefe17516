// SPDX-License-Identifier: GPL-3.0-or-later
// The class list beside a test: one pupil a line, in any encoding a test may have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassList.h"
#include "TempFolder.h"

namespace {

TEST(ClassListTest, ReadsOnePupilALine) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<CListedPupil> expected;
    } cases[] = {
        {"tabs, a header and a comment",
         "класс\tбуква\tфамилия\tимя\n# 5 А\n5\tа\tИванов\tПётр\r\n5\tА\tПетрова\tАнна\n",
         {{"5", "А", "Иванов", "Пётр"}, {"5", "А", "Петрова", "Анна"}}},
        {"semicolons and blanks", " 11 ; Б ; Сидоров ; Иван \n\n7;;Ким;\n",
         {{"11", "Б", "Сидоров", "Иван"}, {"7", "", "Ким", ""}}},
        // "5;А;Иванов;Пётр" in Windows-1251 and in cp866, detected as a test's encoding is.
        {"cp1251", "# coding: cp1251\n5;\xC0;\xC8\xE2\xE0\xED\xEE\xE2;\xCF\xB8\xF2\xF0\n",
         {{"5", "А", "Иванов", "Пётр"}}},
        {"cp866", "5;\x80;\x88\xA2\xA0\xAD\xAE\xA2;\x8F\xF1\xE2\xE0\n", {{"5", "А", "Иванов", "Пётр"}}},
        {"not pupils", "12;А;Иванов;Пётр\n0;А;Иванов\nпять;А;Иванов\n5;А;;Пётр\n5;А\n", {}},
        {"control characters dropped", "5;А;Ива\x01нов\x1b;Пётр\n", {{"5", "А", "Иванов", "Пётр"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseClassList(c.bytes), c.expected);
    }
}

TEST(ClassListTest, AFileThatCannotBeReadSaysWhy) {
    CTempFolder folder;
    std::vector<CListedPupil> pupils;
    std::string reason;
    EXPECT_FALSE(ReadClassList(folder.Path("missing.txt"), pupils, reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_TRUE(ReadClassList(folder.Write("5a.txt", "5;А;Иванов;Пётр\n"), pupils, reason));
    EXPECT_EQ(pupils, (std::vector<CListedPupil>{{"5", "А", "Иванов", "Пётр"}}));
    EXPECT_FALSE(ReadClassList(folder.Write("big.txt", std::string(kMaxClassListSize + 1, 'x')), pupils, reason));
}

TEST(ClassListTest, APupilIsNamedWhateverTheLetterCase) {
    const CListedPupil pupil{"5", "А", "Иванов", "Пётр"};
    EXPECT_TRUE(IsListedPupil(pupil, "5", "а", "ИВАНОВ", "пётр"));
    EXPECT_FALSE(IsListedPupil(pupil, "6", "А", "Иванов", "Пётр"));
    EXPECT_FALSE(IsListedPupil(pupil, "5", "Б", "Иванов", "Пётр"));
    EXPECT_FALSE(IsListedPupil(pupil, "5", "А", "Иванова", "Пётр"));
}

}  // namespace
