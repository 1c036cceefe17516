// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct CItemSpec {
    CItemKind kind;
    int checked;
    int unchecked;
};

CQuestionList MakeQuestions(const std::vector<std::vector<CItemSpec>>& questions) {
    CQuestionList list;
    for (const auto& items : questions) {
        auto question = std::make_unique<CQuestion>();
        for (const CItemSpec& item : items)
            question->AddItem("T", item.kind, item.checked, item.unchecked);
        list.push_back(std::move(question));
    }
    return list;
}

// Three questions: a radio one with a text line, a check one, one of text only.
CQuestionList ThreeQuestions() {
    return MakeQuestions({{{ITEM_TEXT, 0, 0}, {ITEM_RADIO, 0, 0}, {ITEM_RADIO, 2, 0}, {ITEM_RADIO, 0, 0}},
                          {{ITEM_CHECK, 1, 0}, {ITEM_CHECK, -1, 1}, {ITEM_CHECK, 3, 0}},
                          {{ITEM_TEXT, 0, 0}}});
}

TEST(ExamSessionTest, AnswersAreHeldInTheFilesOrderAndScoredFromThere) {
    const CQuestionList questions = ThreeQuestions();
    const CTestSettings settings;
    CExamSession session(questions, settings, 0);
    EXPECT_EQ(session.QuestionCount(), 3u);
    EXPECT_FALSE(session.HasChangedAnswers());
    // Untouched: no radio chosen, every box clear.
    EXPECT_EQ(session.CountPoints(0).points, 0);
    EXPECT_EQ(session.CountPoints(1).points, 1);
    EXPECT_TRUE(session.ChosenAnswers(0).empty());

    session.SetItemState(0, 2, 1);
    session.SetItemState(1, 0, 1);
    session.SetItemState(1, 1, 1);
    EXPECT_TRUE(session.HasChangedAnswers());
    EXPECT_EQ(session.ItemState(0, 2), 1);
    EXPECT_EQ(session.CountPoints(0).points, 2);
    EXPECT_EQ(session.CountPoints(1).points, 1 - 1 + 0);
    // Numbers among the answers: the text line is not one of them.
    EXPECT_EQ(session.ChosenAnswers(0), (std::vector<std::size_t>{2}));
    EXPECT_EQ(session.ChosenAnswers(1), (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(session.Answer(1).boxClicked);
    EXPECT_FALSE(session.Answer(0).boxClicked);

    session.AnswersHandedIn();
    EXPECT_FALSE(session.HasChangedAnswers());
    // The loaded questions never change.
    EXPECT_EQ(questions[0]->CheckedPoints(), (std::vector<int>{0, 0, 2, 0}));
}

TEST(ExamSessionTest, OnlyAnswersTakeAState) {
    const CQuestionList questions = ThreeQuestions();
    const CTestSettings settings;
    CExamSession session(questions, settings, 0);
    const struct {
        std::size_t q, item;
    } refused[] = {{0, 0}, {2, 0}, {0, 4}, {3, 0}, {99, 99}};
    for (const auto& r : refused) {
        EXPECT_FALSE(session.SetItemState(r.q, r.item, 1));
        EXPECT_EQ(session.ItemState(r.q, r.item), 0);
    }
    EXPECT_FALSE(session.HasChangedAnswers());
}

TEST(ExamSessionTest, FrozenAnswersDoNotChange) {
    const CQuestionList questions = ThreeQuestions();
    const CTestSettings settings;
    CExamSession session(questions, settings, 0);
    session.SetItemState(0, 1, 1);
    session.Freeze();
    session.SetItemState(0, 1, 0);
    session.SetItemState(0, 2, 1);
    EXPECT_TRUE(session.IsFrozen());
    EXPECT_EQ(session.ChosenAnswers(0), (std::vector<std::size_t>{1}));
}

TEST(ExamSessionTest, NavigationTracksAnsweredQuestionsInTheOrderShown) {
    const CQuestionList questions = ThreeQuestions();
    CTestSettings settings;
    EXPECT_FALSE(CExamSession(questions, settings, 0).TracksAnswered());
    settings.navigation = true;
    CExamSession session(questions, settings, 0);
    ASSERT_TRUE(session.TracksAnswered());
    // The text-only question counts as answered from the start.
    EXPECT_EQ(session.UnansweredCount(), 2u);
    EXPECT_EQ(session.SkippedNumbers(), (std::vector<std::size_t>{1, 2}));
    // Unticking the answer left by a choice does not answer a question; the choice does, once.
    EXPECT_FALSE(session.SetItemState(0, 1, 0));
    EXPECT_TRUE(session.SetItemState(0, 1, 1));
    EXPECT_FALSE(session.SetItemState(0, 2, 1));
    // A box ticked and cleared again still answers its question.
    EXPECT_TRUE(session.SetItemState(1, 2, 1));
    EXPECT_FALSE(session.SetItemState(1, 2, 0));
    EXPECT_EQ(session.UnansweredCount(), 0u);
    EXPECT_TRUE(session.SkippedNumbers().empty());
    EXPECT_TRUE(session.IsAnsweredAt(1));
    EXPECT_FALSE(session.IsAnsweredAt(3));
}

TEST(ExamSessionTest, ShuffledOrdersArePermutationsAndRepeatableBySeed) {
    std::vector<std::vector<CItemSpec>> specs;
    for (int q = 0; q < 20; ++q)
        specs.push_back({{ITEM_TEXT, 0, 0}, {ITEM_RADIO, 1, 0}, {ITEM_RADIO, 0, 0}, {ITEM_RADIO, 0, 0}});
    const CQuestionList questions = MakeQuestions(specs);
    CTestSettings settings;
    settings.shuffleQuestions = true;
    const CExamSession first(questions, settings, 5), second(questions, settings, 5), other(questions, settings, 6);
    std::vector<int> order, otherOrder;
    for (int p = 0; p < 20; ++p) {
        order.push_back(first.QuestionAt(p));
        otherOrder.push_back(other.QuestionAt(p));
        EXPECT_EQ(second.QuestionAt(p), order.back());
    }
    EXPECT_EQ(first.QuestionAt(20), -1);
    EXPECT_EQ(first.QuestionAt(-1), -1);
    EXPECT_NE(order, otherOrder);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int q = 0; q < 20; ++q)
        EXPECT_EQ(sorted[static_cast<std::size_t>(q)], q);
    bool moved = false;
    for (std::size_t q = 0; q < 20; ++q) {
        // The text line keeps its row; the answers are a permutation of the answer rows.
        EXPECT_EQ(first.ItemAt(q, 0), 0u);
        std::set<std::size_t> rows{first.ItemAt(q, 1), first.ItemAt(q, 2), first.ItemAt(q, 3)};
        EXPECT_EQ(rows, (std::set<std::size_t>{1, 2, 3}));
        moved |= first.ItemAt(q, 1) != 1;
        EXPECT_EQ(second.ItemAt(q, 1), first.ItemAt(q, 1));
    }
    EXPECT_TRUE(moved);
    // Without shuffling, everything stands in the file's order.
    const CTestSettings plain;
    const CExamSession unshuffled(questions, plain, 5);
    EXPECT_EQ(unshuffled.QuestionAt(7), 7);
    EXPECT_EQ(unshuffled.ItemAt(7, 2), 2u);
}

TEST(ExamSessionTest, TheCountdownRunsFromTheShowingAndFreezesAtZero) {
    const CQuestionList questions = ThreeQuestions();
    CTestSettings settings;
    EXPECT_EQ(CExamSession(questions, settings, 0).Countdown(), nullptr);
    settings.timeMinutes = 1;
    CExamSession session(questions, settings, 0);
    session.Start(10'000);
    ASSERT_NE(session.Countdown(), nullptr);
    EXPECT_FALSE(session.Tick(10'000 + 30'000).expired);
    EXPECT_EQ(session.Countdown()->Remaining(), 30);
    EXPECT_FALSE(session.IsFrozen());
    EXPECT_TRUE(session.Tick(10'000 + 60'000).expired);
    EXPECT_TRUE(session.IsFrozen());
    EXPECT_FALSE(session.HandIn());  // nothing runs any more
}

TEST(ExamSessionTest, HandingInUnderATimeLimitStopsTheCountdownAndFreezes) {
    const CQuestionList questions = ThreeQuestions();
    CTestSettings settings;
    EXPECT_FALSE(CExamSession(questions, settings, 0).HandIn());
    settings.timeMinutes = 5;
    CExamSession session(questions, settings, 0);
    session.Start(0);
    session.Tick(60'000);
    EXPECT_TRUE(session.HandIn());
    EXPECT_TRUE(session.IsFrozen());
    EXPECT_FALSE(session.Countdown()->Running());
    EXPECT_EQ(session.Countdown()->Remaining(), 4 * 60);
    EXPECT_FALSE(session.SetItemState(0, 1, 1));
}

}  // namespace

namespace {

// A NUMBER question (2 points for 0,75, -1 for any other number), a picture question with
// answers to shuffle, and a WORD question.
CQuestionList TypedQuestions() {
    CQuestionList list;
    auto number = std::make_unique<CQuestion>(CQuestionType::Number);
    number->AddItem("T", ITEM_TEXT, 0, 0);
    number->AddItem("0,75", ITEM_ANSWER, 2, 0);
    number->AddItem("*", ITEM_ANSWER, -1, 0);
    number->m_tolerances = {0, 0, 0};
    list.push_back(std::move(number));
    auto pictures = std::make_unique<CQuestion>(CQuestionType::Radio);
    for (int i = 0; i < 8; ++i)
        pictures->AddItem("R", i % 2 ? ITEM_RADIO : ITEM_PICTURE, i, 0);
    list.push_back(std::move(pictures));
    auto word = std::make_unique<CQuestion>(CQuestionType::Word);
    word->AddItem("ПАРИЖ", ITEM_ANSWER, 1, 0);
    list.push_back(std::move(word));
    return list;
}

TEST(ExamSessionTypedTest, ATypedTextIsScoredAndCountsAsAnsweredOnlyWhileItIsAnAnswer) {
    const CQuestionList questions = TypedQuestions();
    CTestSettings settings;
    settings.navigation = true;
    CExamSession session(questions, settings, 0);
    EXPECT_EQ(session.UnansweredCount(), 3u);
    const struct {
        const char* typed;
        bool changes;  // whether the answered mark changes
        int points;
        std::size_t unanswered;
    } steps[] = {
        {"0", true, -1, 2},  {"0,", false, -1, 2}, {"0,7", false, -1, 2}, {"0,75", false, 2, 2},
        {"0,75a", true, 0, 3}, {"", false, 0, 3},  {"  ", false, 0, 3},   {"+0.75", true, 2, 2},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(session.SetTyped(0, step.typed), step.changes) << step.typed;
        EXPECT_EQ(session.CountPoints(0).points, step.points) << step.typed;
        EXPECT_EQ(session.UnansweredCount(), step.unanswered) << step.typed;
        EXPECT_EQ(session.Answer(0).typed, step.typed);
    }
    EXPECT_TRUE(session.HasChangedAnswers());
    // A question that takes no typed text keeps none; the field takes 200 characters at most.
    EXPECT_FALSE(session.SetTyped(1, "x"));
    EXPECT_EQ(session.Answer(1).typed, "");
    std::string long_;
    for (int i = 0; i < 250; ++i)
        long_ += "ж";
    session.SetTyped(2, long_);
    EXPECT_EQ(session.Answer(2).typed, long_.substr(0, 400));
    session.Freeze();
    EXPECT_FALSE(session.SetTyped(2, "париж"));
    EXPECT_EQ(session.CountPoints(2).points, 0);
}

TEST(ExamSessionTypedTest, ShufflingKeepsPicturesAndTypedAnswersInPlace) {
    const CQuestionList questions = TypedQuestions();
    CTestSettings settings;
    settings.shuffleAnswers = true;
    bool moved = false;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        CExamSession session(questions, settings, seed);
        for (std::size_t row = 0; row < 8; ++row) {
            const std::size_t item = session.ItemAt(1, row);
            EXPECT_EQ(questions[1]->Kind(item), questions[1]->Kind(row));
            if (row % 2 == 0) {
                EXPECT_EQ(item, row);
            }
            moved |= item != row;
        }
        for (std::size_t row = 0; row < 3; ++row)
            EXPECT_EQ(session.ItemAt(0, row), row);
    }
    EXPECT_TRUE(moved);
}

}  // namespace
