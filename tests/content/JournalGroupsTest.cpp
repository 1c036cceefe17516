// SPDX-License-Identifier: GPL-3.0-or-later
// A folder's tests grouped as results land: after every change the groups are those that grouping
// the folder afresh gives, and the edits turn the version before into the version after.
#include "JournalGroups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

CResultRecord Result(const char* test, const char* finished, const char* surname, std::int64_t total,
                     std::size_t questions = 1) {
    CResultRecord record;
    record.finished = finished;
    record.finishedAt = ParseIsoTime(finished).value_or(0);
    record.test = test;
    record.surname = surname;
    record.name = "Имя";
    record.className = "7";
    record.letter = "А";
    record.computer = "pc";
    record.points.assign(questions, 0);
    record.points[0] = total;
    record.best.assign(questions, 9);
    record.total = total;
    record.maximum = 9;
    return record;
}

// The rows of `before` edited as a model edits its rows: they must become `after`'s.
std::vector<CJournalRow> Edited(std::vector<CJournalRow> before, const std::vector<CJournalRow>& after,
                                const CGroupEdits& edits) {
    for (const auto& [first, last] : edits.removed)
        before.erase(before.begin() + first, before.begin() + last + 1);
    for (const auto& [first, last] : edits.inserted)
        before.insert(before.begin() + first, after.begin() + first, after.begin() + last + 1);
    for (const std::size_t row : edits.changed)
        before[row] = after[row];
    return before;
}

TEST(JournalGroupsTest, EveryChangeGivesTheGroupsOfAFreshReadAndEditsThatMakeThem) {
    CTempFolder temp;
    const fs::path folder = temp.Dir();
    const auto put = [&](const std::string& name, const CResultRecord& record) {
        temp.Write(name, ResultFileBytes(record));
    };
    put("a.tsv", Result("geo.kvil", "2026-12-24T09:00:00+03:00", "Иванов", 5));
    put("b.tsv", Result("geo.kvil", "2026-12-24T09:05:00+03:00", "Петрова", 7));
    put("c.tsv", Result("history.kvil", "2026-12-24T09:06:00+03:00", "Орлов", 2));
    CJournalFolderReader reader(folder.string());
    CJournalGroups groups;
    std::string error;
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"the first read", [] {}},
        {"a result lands between two", [&] { put("d.tsv", Result("geo.kvil", "2026-12-24T09:02:00+03:00", "Зайцева", 8)); }},
        {"two of one moment keep the order of names",
         [&] {
             put("f.tsv", Result("geo.kvil", "2026-12-24T09:07:00+03:00", "Фёдоров", 1));
             put("e.tsv", Result("geo.kvil", "2026-12-24T09:07:00+03:00", "Ершов", 1));
         }},
        {"a pupil's second try numbers both", [&] { put("g.tsv", Result("geo.kvil", "2026-12-24T09:10:00+03:00", "Иванов", 9)); }},
        {"the other test becomes the newest", [&] { put("h.tsv", Result("history.kvil", "2026-12-24T09:20:00+03:00", "Орлова", 1)); }},
        {"a result is replaced",
         [&] {
             put("b.new", Result("geo.kvil", "2026-12-24T09:05:00+03:00", "Петрова", 3));
             fs::rename(folder / "b.new", folder / "b.tsv");
         }},
        {"the second try goes", [&] { fs::remove(folder / "g.tsv"); }},
        {"a test of another number of questions is a test of its own",
         [&] { put("i.tsv", Result("geo.kvil", "2026-12-24T09:30:00+03:00", "Кузнецова", 4, 2)); }},
        {"a test's last result goes", [&] {
             fs::remove(folder / "c.tsv");
             fs::remove(folder / "h.tsv");
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        ASSERT_TRUE(reader.ReadNew(error)) << error;
        const std::vector<std::shared_ptr<const CJournalGroup>> before = groups.Groups();
        const std::vector<CJournalGroups::CChange> changes = groups.Apply(reader.Changes());
        const std::vector<CJournalTest> fresh = GroupByTest(reader.Folder().results);
        ASSERT_EQ(groups.Groups().size(), fresh.size());
        for (std::size_t t = 0; t < fresh.size(); ++t) {
            const CJournalTest whole = groups.Groups()[t]->Whole();
            EXPECT_EQ(whole.test, fresh[t].test);
            EXPECT_EQ(whole.questions, fresh[t].questions);
            EXPECT_EQ(whole.results, fresh[t].results) << t;
            EXPECT_EQ(groups.Groups()[t]->tries, HasRepeatedTries(fresh[t]));
            std::vector<std::size_t> accounts;
            for (const CJournalRow& row : groups.Groups()[t]->rows)
                accounts.push_back(row.accounts);
            EXPECT_EQ(accounts, AccountsPerResult(fresh[t]));
        }
        for (const CJournalGroups::CChange& change : changes) {
            const std::vector<CJournalRow> none;
            const std::vector<CJournalRow>& after = change.after ? change.after->rows : none;
            EXPECT_EQ(Edited(change.before ? change.before->rows : none, after, change.edits), after);
        }
        // A group no change touched is the very version it was.
        for (const auto& group : groups.Groups()) {
            const bool touched = std::any_of(changes.begin(), changes.end(),
                                             [&](const auto& change) { return change.after == group; });
            if (!touched)
                EXPECT_NE(std::find(before.begin(), before.end(), group), before.end());
        }
    }
}

TEST(JournalGroupsTest, EditsKeepWhatStaysAndNameWhatChanged) {
    const auto row = [](const char* surname, std::int64_t at) {
        CResultRecord record;
        record.surname = surname;
        record.finishedAt = at;
        return CJournalRow{std::make_shared<const CResultRecord>(record), surname, {1, 1, true}, 1};
    };
    const std::vector<CJournalRow> before = {row("a", 1), row("b", 2), row("c", 3), row("d", 4)};
    std::vector<CJournalRow> after = {before[0], row("x", 2), before[2], before[3], row("y", 5)};
    after[2].tries = {1, 2, true};
    const CGroupEdits edits = GroupEdits(before, after);
    EXPECT_EQ(edits.removed, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}}));
    EXPECT_EQ(edits.inserted, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}, {4, 4}}));
    EXPECT_EQ(edits.changed, std::vector<std::size_t>{2});
    EXPECT_EQ(Edited(before, after, edits), after);
    EXPECT_TRUE(GroupEdits(before, before).Empty());
}

}  // namespace
