// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamAids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CAnsweredCase {
    const char* name;
    std::vector<CItemKind> kinds;
    std::vector<int> states;  // one per item; -1: the answer has no entry for it (never touched)
    bool boxClicked;
    bool answered;
};
void PrintTo(const CAnsweredCase& c, std::ostream* os) { *os << c.name; }

class AnsweredTest : public ::testing::TestWithParam<CAnsweredCase> {};

TEST_P(AnsweredTest, CountingRule) {
    const CAnsweredCase& c = GetParam();
    CQuestion question;
    CAnswer answer;
    answer.boxClicked = c.boxClicked;
    for (std::size_t k = 0; k < c.kinds.size(); ++k) {
        question.AddItem("T", c.kinds[k], 1, 0);
        if (c.states[k] >= 0)
            answer.items.push_back({static_cast<std::uint8_t>(c.states[k])});
    }
    if (answer.items.size() < c.kinds.size() && !answer.items.empty())
        answer.items.resize(c.kinds.size());
    EXPECT_EQ(IsAnswered(question, answer), c.answered);
}

constexpr CItemKind T = ITEM_TEXT, R = ITEM_RADIO, C = ITEM_CHECK;

INSTANTIATE_TEST_SUITE_P(
    Questions, AnsweredTest,
    ::testing::Values(CAnsweredCase{"NoItems", {}, {}, false, true},
                      CAnsweredCase{"TextOnly", {T, T}, {0, 0}, false, true},
                      CAnsweredCase{"RadioNoneChosen", {T, R, R}, {0, 0, 0}, false, false},
                      CAnsweredCase{"RadioOneChosen", {T, R, R}, {0, 0, 1}, false, true},
                      CAnsweredCase{"RadioIndeterminateCountsAsChosen", {R, R}, {2, 0}, false, true},
                      CAnsweredCase{"RadioNeverShown", {R, R}, {-1, -1}, false, false},
                      CAnsweredCase{"CheckUntouched", {C, C}, {0, 0}, false, false},
                      CAnsweredCase{"CheckTickedAndClearedAgain", {C, C}, {0, 0}, true, true},
                      CAnsweredCase{"CheckTicked", {C, C}, {1, 0}, true, true},
                      // A tick that no click made (there is none on the screen) is not an answer.
                      CAnsweredCase{"CheckStateWithoutClick", {C}, {1}, false, false},
                      CAnsweredCase{"MixedRadioChosen", {R, C}, {1, 0}, false, true},
                      CAnsweredCase{"MixedBoxClicked", {R, C}, {0, 0}, true, true},
                      CAnsweredCase{"MixedNothing", {R, C}, {0, 0}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HasAnswers, AnyRadioOrCheck) {
    CQuestion text, radio, check;
    text.AddItem("T", ITEM_TEXT, 0, 0);
    radio.AddItem("T", ITEM_TEXT, 0, 0);
    radio.AddItem("A", ITEM_RADIO, 1, 0);
    check.AddItem("B", ITEM_CHECK, 0, 1);
    EXPECT_FALSE(HasAnswers(text));
    EXPECT_FALSE(HasAnswers(CQuestion()));
    EXPECT_TRUE(HasAnswers(radio));
    EXPECT_TRUE(HasAnswers(check));
}

TEST(ExamTexts, RowTexts) {
    EXPECT_EQ(PositionText(3, 25), "Вопрос 3 из 25");
    EXPECT_EQ(PositionText(1, 1), "Вопрос 1 из 1");
    EXPECT_EQ(UnansweredText(0), "Без ответа: 0");
    EXPECT_EQ(UnansweredText(2), "Без ответа: 2");
}

struct CSkippedCase {
    std::vector<std::size_t> numbers;
    const char* line;
};

TEST(ExamTexts, SkippedLine) {
    const CSkippedCase cases[] = {
        {{}, ""},
        {{7}, "Без ответа: 7"},
        {{7, 19}, "Без ответа: 7, 19"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "Без ответа: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Без ответа: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …"},
        {{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}, "Без ответа: 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, …"},
    };
    for (const CSkippedCase& c : cases)
        EXPECT_EQ(SkippedLine(c.numbers), c.line);
}

TEST(ExamTexts, RemainingText) {
    const std::pair<long long, const char*> cases[] = {
        {20 * 60, "Осталось 20:00"}, {12 * 60 + 34, "Осталось 12:34"},
        {60, "Осталось 1:00"},       {59, "Осталось 0:59"},
        {5, "Осталось 0:05"},        {0, "Осталось 0:00"},
        {90 * 60, "Осталось 90:00"}, {-3, "Осталось 0:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RemainingText(seconds), text) << seconds;
}

// One reading of a count-down: the clock's time since the start, and what it must bring.
struct CReadingCase {
    long long elapsedMs;
    long long remaining;
    bool warn;
    bool expired;
};

void Walk(int minutes, const std::vector<CReadingCase>& readings) {
    CCountdown countdown(minutes);
    EXPECT_EQ(countdown.Remaining(), minutes * 60LL);
    for (const CReadingCase& r : readings) {
        const CCountdown::CReading reading = countdown.Read(r.elapsedMs);
        EXPECT_EQ(countdown.Remaining(), r.remaining) << minutes << " min at " << r.elapsedMs << " ms";
        EXPECT_EQ(reading.warn, r.warn) << minutes << " min at " << r.elapsedMs << " ms";
        EXPECT_EQ(reading.expired, r.expired) << minutes << " min at " << r.elapsedMs << " ms";
    }
}

TEST(Countdown, TwentyMinutes) {
    Walk(20,
         {
             {0, 1200, false, false},
             {1, 1200, false, false},  // rounded up: the full limit shows first
             {1000, 1199, false, false},
             {14 * 60'000, 360, false, false},
             {15 * 60'000 - 1, 301, false, false},
             {15 * 60'000, 300, true, false},  // five minutes left: the tone, once
             {15 * 60'000 + 500, 300, false, false},
             {16 * 60'000, 240, false, false},
             {19 * 60'000, 60, true, false},  // one minute left
             {19 * 60'000 + 1, 60, false, false},
             {19 * 60'000 + 1000, 59, false, false},
             {20 * 60'000 - 1, 1, false, false},
             {20 * 60'000, 0, false, true},  // zero, once
             {20 * 60'000 + 5000, 0, false, false},
         });
}

TEST(Countdown, ShortLimitsAndJumps) {
    // A limit at or under a mark does not sound at the start; the one-minute mark still does.
    Walk(5, {{0, 300, false, false}, {1000, 299, false, false}, {4 * 60'000, 60, true, false}});
    Walk(1, {{0, 60, false, false}, {30'000, 30, false, false}, {60'000, 0, false, true}});
    // A jump over both marks sounds once; a jump to the end only ends.
    Walk(10, {{9 * 60'000 + 30'000, 30, true, false}});
    Walk(10, {{11 * 60'000, 0, false, true}});
    // The clock never makes the time left grow.
    Walk(10, {{60'000, 540, false, false}, {30'000, 540, false, false}});
}

TEST(Countdown, StopKeepsWhatItShows) {
    CCountdown countdown(10);
    countdown.Read(3 * 60'000 + 200);
    countdown.Stop();
    EXPECT_FALSE(countdown.Running());
    const auto reading = countdown.Read(20 * 60'000);
    EXPECT_FALSE(reading.expired);
    EXPECT_FALSE(countdown.Expired());
    EXPECT_EQ(countdown.Remaining(), 7 * 60);
    EXPECT_FALSE(countdown.InLastMinute());
}

TEST(Countdown, LastMinute) {
    CCountdown countdown(2);
    countdown.Read(59'000);
    EXPECT_FALSE(countdown.InLastMinute());  // 1:01 left
    countdown.Read(60'000);
    EXPECT_TRUE(countdown.InLastMinute());  // 1:00
    countdown.Read(120'000);
    EXPECT_TRUE(countdown.Expired());
    EXPECT_FALSE(countdown.Running());
    EXPECT_TRUE(countdown.InLastMinute());
}

}  // namespace
