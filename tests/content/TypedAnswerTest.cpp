// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedAnswer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "FakePictures.h"
#include "TestLoader.h"

namespace {

TEST(FoldForMatchTest, IgnoresCaseSpacesAndYoInLatinCyrillicAndGreek) {
    const struct {
        const char* typed;
        const char* folded;
    } cases[] = {
        {"  Париж  ", "париж"},
        {"НЬЮ   ЙОРК", "нью йорк"},
        {"\tёлка", "елка"},
        {"ЁЛКА", "елка"},
        {"ÉCOLE Ÿ", "école ÿ"},
        {"ΑΘΗΝΑ ΣΟΦΟΣ", "αθηνα σοφοσ"},
        {"σοφός", "σοφόσ"},
        {"Ά Έ Ώ", "ά έ ώ"},
        {"ЄІЇЎ Ґ", "єіїў ґ"},
        {"NaCl, H₂O!", "nacl, h₂o!"},
        {"", ""},
        {"   ", ""},
        {"a\xff b", "a\xff b"},  // ill-formed bytes kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldForMatch(c.typed), c.folded) << c.typed;
}

TEST(ReadTypedNumberTest, TakesPointOrCommaSignAndExponent) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0,75", 0.75},  {" 0.75 ", 0.75}, {"-2", -2.0},  {"+3", 3.0},   {"1.5e3", 1500.0}, {"1,5E-2", 0.015},
        {"7.", 7.0},     {",5", 0.5},      {"", {}},      {"abc", {}},   {"1,2,3", {}},     {"1e", {}},
        {"1 000", {}},   {"--1", {}},      {"1e999", {}}, {"0x10", {}},  {"-", {}},         {"9/4", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTypedNumber(c.text), c.value) << c.text;
}

CLoadedTest Load(const std::string& text) {
    CStringSource source(text);
    return LoadTestFrom(source);
}

int PointsFor(const CQuestion& question, const std::string& typed) {
    CAnswer answer;
    answer.typed = typed;
    return question.CountPoints(answer).points;
}

TEST(TypedScoringTest, TheFirstAnswerThatAcceptsTheTextWins) {
    const CLoadedTest test = Load(
        "@QUESTION WORD\n@TEXT \"Столица Франции?\"\n@ANSWER 2 \"Париж\"\n@ANSWER 1 \"Paris\"\n@ANSWER -1 \"*\"\n"
        "@QUESTION NUMBER\n@ANSWER 2 \"0,75\"\n@ANSWER 1 0,05 \"0.75\"\n@ANSWER -1 \"*\"\n"
        "@QUESTION WORD\n@ANSWER 1 \"ёж\"\n");
    ASSERT_FALSE(test.error) << test.error->Text();
    ASSERT_EQ(test.questions.size(), 3u);
    const CQuestion& word = *test.questions[0];
    const CQuestion& number = *test.questions[1];
    const struct {
        const CQuestion* question;
        const char* typed;
        int points;
    } cases[] = {
        {&word, "париж", 2},     {&word, "  ПАРИЖ ", 2},   {&word, "paris", 1},   {&word, "Лион", -1},
        {&word, "париж.", -1},   {&word, "", 0},           {&word, "   ", 0},     {&number, "0,75", 2},
        {&number, "0.75", 2},    {&number, "7.5e-1", 2},   {&number, "0,8", 1},   {&number, "0,7", 1},
        {&number, "0,81", -1},   {&number, "три", 0},      {&number, "", 0},      {&number, "-0,75", -1},
        {test.questions[2].get(), "ЕЖ", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointsFor(*c.question, c.typed), c.points) << c.typed;
}

TEST(TypedScoringTest, ToleranceCountsDecimalFractionsAsWritten) {
    const CLoadedTest test = Load("@QUESTION NUMBER\n@ANSWER 1 0,01 \"0,75\"\n");
    ASSERT_FALSE(test.error);
    EXPECT_EQ(PointsFor(*test.questions[0], "0,76"), 1);
    EXPECT_EQ(PointsFor(*test.questions[0], "0,74"), 1);
    EXPECT_EQ(PointsFor(*test.questions[0], "0,7601"), 0);
}

}  // namespace
