// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "MimeApps.h"

namespace {

constexpr const char* kType = "application/x-kvil";
constexpr const char* kEntry = "kvil.desktop";

struct CEditCase {
    const char* name;
    std::string before;
    std::string after;
};

TEST(SetDefaultApplicationTest, OnlyOurLineIsAddedOrChanged) {
    const CEditCase cases[] = {
        {"empty file", "", "[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"other groups", "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n",
         "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"ends in a blank line", "[Added Associations]\n\n",
         "[Added Associations]\n\n[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"CR LF", "[Added Associations]\r\ntext/plain=a.desktop;\r\n",
         "[Added Associations]\r\ntext/plain=a.desktop;\r\n\r\n"
         "[Default Applications]\r\napplication/x-kvil=kvil.desktop\r\n"},
        {"no end on the last line", "# only a comment",
         "# only a comment\n\n[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"into the group before its blank lines",
         "[Default Applications]\ntext/plain=gedit.desktop\n\n\n[Removed "
         "Associations]\nimage/png=gimp.desktop;\n",
         "[Default Applications]\ntext/plain=gedit.desktop\napplication/x-kvil=kvil.desktop\n\n\n"
         "[Removed Associations]\nimage/png=gimp.desktop;\n"},
        {"into the group at the end without a line end", "[Default Applications]\r\ntext/plain=a.desktop",
         "[Default Applications]\r\ntext/plain=a.desktop\r\napplication/x-kvil=kvil.desktop\r\n"},
        {"a CR at the end stays in its line", "a=b\r",
         "a=b\r\r\n\n[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"a header alone", "  [Default Applications]  ",
         "  [Default Applications]  \napplication/x-kvil=kvil.desktop\n"},
        {"Latin-1 bytes pass through", "[Default Applications]\ntext/plain=caf\xe9.desktop\n",
         "[Default Applications]\ntext/plain=caf\xe9.desktop\napplication/x-kvil=kvil.desktop\n"},
        {"an empty value is changed keeping its end",
         "[Default Applications]\r\napplication/x-kvil=\r\ntext/plain=a.desktop\r\n",
         "[Default Applications]\r\napplication/x-kvil=kvil.desktop\r\ntext/plain=a.desktop\r\n"},
        {"later copies of our line go",
         "[Default Applications]\n application/x-kvil = old.desktop\nx=y\napplication/x-kvil=\n"
         "[Default Applications]\napplication/x-kvil=other.desktop\n",
         "[Default Applications]\napplication/x-kvil=kvil.desktop\nx=y\n[Default Applications]\n"},
        {"our type in another group is not a default",
         "[Added Associations]\napplication/x-kvil=kvil.desktop;\n# application/x-kvil=x\n",
         "[Added Associations]\napplication/x-kvil=kvil.desktop;\n# application/x-kvil=x\n\n"
         "[Default Applications]\napplication/x-kvil=kvil.desktop\n"},
        {"the first of two defaults groups", "[Default Applications]\na=b\n[Default Applications]\nc=d\n",
         "[Default Applications]\na=b\napplication/x-kvil=kvil.desktop\n[Default Applications]\nc=d\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetDefaultApplication(c.before, kType, kEntry), c.after);
        EXPECT_EQ(FindDefaultApplication(c.after, kType), kEntry);
    }
}

TEST(RemoveDefaultApplicationTest, OnlyOurLineGoesAndAGroupLeftEmptyWithIt) {
    const CEditCase cases[] = {
        {"our line alone", "[Default Applications]\napplication/x-kvil=kvil.desktop\n", ""},
        {"the group keeps its other lines",
         "# mine\r\n[Default "
         "Applications]\r\ntext/plain=caf\xe9.desktop\r\napplication/x-kvil=kvil.desktop;\r\n"
         "\r\n[Removed Associations]\r\nimage/png=gimp.desktop;\r\n",
         "# mine\r\n[Default Applications]\r\ntext/plain=caf\xe9.desktop\r\n\r\n[Removed Associations]\r\n"
         "image/png=gimp.desktop;\r\n"},
        {"an emptied group goes, the rest stays",
         "[Added Associations]\na=b;\n\n[Default Applications]\napplication/x-kvil = kvil.desktop\n\n",
         "[Added Associations]\na=b;\n\n"},
        {"another application's default stays", "[Default Applications]\napplication/x-kvil=editor.desktop\n",
         "[Default Applications]\napplication/x-kvil=editor.desktop\n"},
        {"a list that names others stays",
         "[Default Applications]\napplication/x-kvil=a.desktop;kvil.desktop;\n",
         "[Default Applications]\napplication/x-kvil=a.desktop;kvil.desktop;\n"},
        {"an empty group we did not touch stays",
         "[Default Applications]\n\n[Added Associations]\n"
         "application/x-kvil=kvil.desktop;\n",
         "[Default Applications]\n\n[Added Associations]\napplication/x-kvil=kvil.desktop;\n"},
        {"no line end at the end", "x=y\n[Default Applications]\napplication/x-kvil=kvil.desktop", "x=y\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveDefaultApplication(c.before, kType, kEntry), c.after);
    }
    EXPECT_TRUE(IsBlankList(" \n\r\n\t\n"));
    EXPECT_FALSE(IsBlankList("\n# a comment\n"));
}

TEST(FindDefaultApplicationTest, TheFirstNonEmptyDefaultOfTheType) {
    const struct {
        const char* list;
        std::optional<std::string> found;
    } cases[] = {
        {"", std::nullopt},
        {"[Default Applications]\napplication/x-kvil=\n", std::nullopt},
        {"[Added Associations]\napplication/x-kvil=a.desktop;\n", std::nullopt},
        {"[Default Applications]\n#application/x-kvil=a.desktop\n", std::nullopt},
        {"[Default Applications]\napplication/x-kvilx=a.desktop\n", std::nullopt},
        {"[Default Applications]\r\n application/x-kvil = a.desktop;b.desktop \r\n", "a.desktop;b.desktop"},
        {"[Default Applications]\napplication/x-kvil=\napplication/x-kvil=b.desktop\n", "b.desktop"},
        {"[Other]\n[Default Applications]\nx=y\n[Default Applications]\napplication/x-kvil=c\xe9\n", "c\xe9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(FindDefaultApplication(c.list, kType), c.found);
    }
}

TEST(SplitListLinesTest, LinesKeepTheirEnds) {
    const auto lines = SplitListLines("a\r\n[Default Applications]\nb=c\rd\n\n[X]\ne");
    ASSERT_EQ(lines.size(), 6u);
    const struct {
        const char* text;
        const char* end;
        bool header;
        bool inDefaults;
    } expected[] = {{"a", "\r\n", false, false},   {"[Default Applications]", "\n", true, false},
                    {"b=c\rd", "\n", false, true}, {"", "\n", false, true},
                    {"[X]", "\n", true, false},    {"e", "", false, false}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(lines[i].end, expected[i].end);
        EXPECT_EQ(lines[i].header, expected[i].header);
        EXPECT_EQ(lines[i].inDefaults, expected[i].inDefaults);
    }
}

}  // namespace
