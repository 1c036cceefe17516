// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recovery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "ExamSession.h"
#include "TempFolder.h"

namespace {

CQuestionList FourQuestions() {
    CQuestionList list;
    for (int q = 0; q < 4; ++q) {
        auto question = std::make_unique<CQuestion>(q == 1 ? CQuestionType::Check : CQuestionType::Radio);
        question->AddItem("Q", ITEM_TEXT, 0, 0);
        const CItemKind kind = q == 1 ? ITEM_CHECK : ITEM_RADIO;
        for (int k = 0; k < 4; ++k)
            question->AddItem("A", kind, k == 2 ? 1 : 0, 0);
        list.push_back(std::move(question));
    }
    return list;
}

CTryState SomeState() {
    CTryState state;
    state.path = "/школа/тест с пробелом%.kvil";
    state.digest = "ab12";
    state.seed = 18446744073709551615ull;
    state.current = 3;
    state.shownAtMs = 1'766'000'000'000;
    state.deadlineMs = 1'766'000'600'000;
    state.answers = {{0, {{2, 1}}, false, ""},
                     {1, {{1, 1}, {3, 1}}, true, ""},
                     {2, {}, true, "3/4 от\t12\n%"}};
    state.flagged = {1, 3};
    return state;
}

TEST(RecoveryFileTest, ARecordReadsBackTheSame) {
    for (const CTryState& state : {SomeState(), CTryState{}}) {
        const std::string bytes = RecoveryBytes(state);
        CMessage reason;
        const auto read = ParseRecovery(bytes, reason);
        ASSERT_TRUE(read.has_value()) << reason << "\n" << bytes;
        EXPECT_EQ(*read, state);
        EXPECT_EQ(reason, "");
        // One line per field: a text never breaks a line.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
                  8 + static_cast<long>(state.answers.size()) + (state.flagged.empty() ? 0 : 1));
    }
}

TEST(RecoveryFileTest, WhatIsNoRecordIsRefusedWithItsReason) {
    const std::string good = RecoveryBytes(SomeState());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "это не файл восстановления Kvil"},
        {"another program's file", "[Desktop Entry]\n", "это не файл восстановления Kvil"},
        {"a later version", replaced("kvil-recovery 1", "kvil-recovery 2"), "это не файл восстановления Kvil"},
        {"cut short", good.substr(0, good.size() - 4), "файл повреждён"},
        {"cut in a line", good.substr(0, good.size() - 1), "файл повреждён"},
        {"a field missing", replaced("seed 18446744073709551615\n", ""), "файл повреждён"},
        {"a seed beyond 64 bits", replaced("seed 18446744073709551615", "seed 18446744073709551616"),
         "файл повреждён"},
        {"a number with a sign", replaced("current 3", "current +3"), "файл повреждён"},
        {"a broken escape", replaced("%25.kvil", "%2.kvil"), "файл повреждён"},
        {"answers out of order", replaced("answer 2 ", "answer 1 "), "файл повреждён"},
        {"items out of order", replaced("1:1,3:1", "3:1,1:1"), "файл повреждён"},
        {"a state of 0 kept", replaced("2:1", "2:0"), "файл повреждён"},
        {"a state beyond a byte", replaced("2:1", "2:256"), "файл повреждён"},
        {"a trailing comma", replaced("1:1,3:1", "1:1,3:1,"), "файл повреждён"},
        {"box flag not 0 or 1", replaced("answer 1 1", "answer 1 2"), "файл повреждён"},
        {"a stray line", replaced("end\n", "rm -rf /\nend\n"), "файл повреждён"},
        {"flags out of order", replaced("flagged 1,3", "flagged 3,1"), "файл повреждён"},
        {"a flag twice", replaced("flagged 1,3", "flagged 1,1"), "файл повреждён"},
        {"a flag that is no number", replaced("flagged 1,3", "flagged 1,-3"), "файл повреждён"},
        {"an empty flag list", replaced("flagged 1,3", "flagged "), "файл повреждён"},
        {"flags before the answers", replaced("answer 0 ", "flagged 1\nanswer 0 "), "файл повреждён"},
        {"too large", std::string(kMaxRecoveryBytes + 1, 'x'), "файл слишком велик"},
    };
    for (const auto& c : cases) {
        CMessage reason;
        EXPECT_FALSE(ParseRecovery(c.bytes, reason).has_value()) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST(RecoveryFileTest, TheSessionGoesOnWhereItStopped) {
    const CQuestionList questions = FourQuestions();
    CTestSettings settings;
    settings.shuffleQuestions = true;
    settings.navigation = true;
    settings.timeMinutes = 10;
    CExamSession before(questions, settings, 77);
    before.Start(5'000, 1'766'000'000'000);
    before.SetItemState(0, 3, 1);
    before.SetItemState(1, 1, 1);
    before.SetItemState(1, 1, 0);  // cleared again: the question still counts as answered
    before.SetCurrent(2);
    ASSERT_TRUE(before.SetFlaggedAt(3, true));
    ASSERT_TRUE(before.SetFlaggedAt(0, true));
    const CTryState state = before.Snapshot();
    EXPECT_EQ(state.deadlineMs, 1'766'000'000'000 + 10 * 60'000);
    CMessage reason;
    const auto kept = ParseRecovery(RecoveryBytes(state), reason);
    ASSERT_TRUE(kept.has_value()) << reason;

    // The program was down for 4 minutes and 30 seconds of wall-clock time.
    CExamSession after(questions, settings, kept->seed);
    after.Start(100, 0);
    ASSERT_TRUE(after.Restore(*kept, 100, 1'766'000'000'000 + 270'000));
    EXPECT_TRUE(after.Resumed());
    EXPECT_TRUE(after.HasChangedAnswers());
    EXPECT_EQ(after.Current(), 2);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(after.QuestionAt(p), before.QuestionAt(p)) << p;
    for (std::size_t q = 0; q < 4; ++q)
        for (std::size_t row = 0; row < 5; ++row)
            EXPECT_EQ(after.ItemAt(q, row), before.ItemAt(q, row));
    EXPECT_EQ(after.ChosenAnswers(0), (std::vector<std::size_t>{3}));
    EXPECT_TRUE(after.Answer(1).boxClicked);
    EXPECT_EQ(after.UnansweredCount(), before.UnansweredCount());
    EXPECT_EQ(after.FlaggedNumbers(), (std::vector<std::size_t>{1, 4}));
    EXPECT_EQ(after.FlaggedCount(), 2u);
    EXPECT_EQ(after.CountPoints(0).points, before.CountPoints(0).points);
    ASSERT_NE(after.Countdown(), nullptr);
    EXPECT_EQ(after.Countdown()->Remaining(), 10 * 60 - 270);
    EXPECT_EQ(after.ShownAtWallMs(), 1'766'000'000'000);
    // The clock goes on from there.
    after.Tick(100 + 30'000);
    EXPECT_EQ(after.Countdown()->Remaining(), 10 * 60 - 300);
    EXPECT_FALSE(after.IsFrozen());

    // Down past the deadline: the try is over as soon as it is taken up.
    CExamSession late(questions, settings, kept->seed);
    ASSERT_TRUE(late.Restore(*kept, 0, 1'766'000'000'000 + 11 * 60'000));
    EXPECT_TRUE(late.Countdown()->Expired());
    EXPECT_TRUE(late.IsFrozen());
}

TEST(RecoveryFileTest, AStateThatDoesNotFitTheTestChangesNothing) {
    const CQuestionList questions = FourQuestions();
    const CTestSettings settings;
    const struct {
        const char* name;
        CTryState state;
    } cases[] = {
        {"another seed", {"", "", 1, 0, 0, 0, {}, {}}},
        {"a question beyond the test", {"", "", 0, 0, 0, 0, {{4, {{1, 1}}, false, ""}}, {}}},
        {"an item beyond the question",
         {"", "", 0, 0, 0, 0, {{0, {{1, 1}}, false, ""}, {1, {{5, 1}}, false, ""}}, {}}},
        {"a text line as an answer", {"", "", 0, 0, 0, 0, {{0, {{0, 1}}, false, ""}}, {}}},
        {"a flag without navigation", {"", "", 0, 0, 0, 0, {{0, {{1, 1}}, false, ""}}, {2}}},
    };
    for (const auto& c : cases) {
        CExamSession session(questions, settings, 0);
        EXPECT_FALSE(session.Restore(c.state, 0, 0)) << c.name;
        EXPECT_FALSE(session.Resumed()) << c.name;
        EXPECT_EQ(session.ItemState(0, 1), 0) << c.name;
        EXPECT_FALSE(session.HasChangedAnswers()) << c.name;
    }
}

TEST(RecoveryWriterTest, AHundredChangesInAHundredMillisecondsGiveAtMostTwoWrites) {
    std::atomic<int> writes{0};
    std::string last;
    std::mutex lastMutex;
    {
        CRecoveryWriter writer(
            "folder", "name", std::chrono::milliseconds(200),
            [&](const std::string&, const std::string&, const std::string& bytes) {
                ++writes;
                std::lock_guard lock(lastMutex);
                last = bytes;
                return CWriteResult{};
            },
            [](const std::string&, const std::string&) {});
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i) {
            writer.Post(std::to_string(i));
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i));
        }
        writer.Flush();
        EXPECT_LE(writes.load(), 2);
        EXPECT_GE(writes.load(), 1);
    }
    EXPECT_EQ(last, "99");
}

TEST(RecoveryWriterTest, WritesPrivatelyAndRemovesWhenTheTryEnds) {
    CTempFolder temp;
    const std::string folder = temp.Path("state/kvil");
    {
        CRecoveryWriter writer(folder, "a.try");
        writer.Post("first");
        writer.Post("second");
        writer.Flush();
        EXPECT_TRUE(writer.LastResult().Ok()) << writer.LastResult().reason;
        std::ifstream in(folder + "/a.try");
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, "second");
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat((folder + "/a.try").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        writer.Post("third");
        writer.Remove();
        writer.Flush();
        EXPECT_NE(::access((folder + "/a.try").c_str(), F_OK), 0);
        // A change after the end is a new try, kept again.
        writer.Post("fourth");
    }
    // The writer's end makes the write that was still waiting.
    EXPECT_EQ(::access((folder + "/a.try").c_str(), F_OK), 0);
}

TEST(RecoveryWriterTest, ReadingAFileThatIsNoRecordSaysWhy) {
    CTempFolder temp;
    CMessage reason;
    EXPECT_FALSE(ReadRecovery(temp.Dir(), "missing.try", reason).has_value());
    EXPECT_EQ(reason, "");  // no file: nothing to say
    temp.Write("damaged.try", "kvil-recovery 1\npath x\n");
    EXPECT_FALSE(ReadRecovery(temp.Dir(), "damaged.try", reason).has_value());
    EXPECT_EQ(reason, "файл повреждён");
    temp.Write("large.try", std::string(kMaxRecoveryBytes + 1, '\n'));
    EXPECT_FALSE(ReadRecovery(temp.Dir(), "large.try", reason).has_value());
    EXPECT_EQ(reason, "файл слишком велик");
    ASSERT_EQ(::symlink((temp.Dir() + "/elsewhere.try").c_str(), (temp.Dir() + "/link.try").c_str()), 0);
    temp.Write("elsewhere.try", RecoveryBytes(SomeState()));
    EXPECT_FALSE(ReadRecovery(temp.Dir(), "link.try", reason).has_value());
    EXPECT_NE(reason, "");
    ASSERT_EQ(::mkdir((temp.Dir() + "/folder.try").c_str(), 0700), 0);
    EXPECT_FALSE(ReadRecovery(temp.Dir(), "folder.try", reason).has_value());
    EXPECT_NE(reason, "");
    const auto good = ReadRecovery(temp.Dir(), "elsewhere.try", reason);
    ASSERT_TRUE(good.has_value()) << reason;
    EXPECT_EQ(*good, SomeState());
}

TEST(RecoveryFolderTest, FollowsTheStateHomeOrTheHome) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keptState = savedState ? savedState : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keptHome = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/ученик", 1);
    ::setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(RecoveryFolder(), "/var/state/kvil");
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    EXPECT_EQ(RecoveryFolder(), "/home/ученик/.local/state/kvil");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryFolder(), "/home/ученик/.local/state/kvil");
    if (savedState)
        ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
    ::setenv("HOME", keptHome.c_str(), 1);
    EXPECT_NE(RecoveryFileName("/a/test.kvil"), RecoveryFileName("/b/test.kvil"));
    EXPECT_EQ(RecoveryFileName("/a/test.kvil"), RecoveryFileName("/a/test.kvil"));
}

}  // namespace
