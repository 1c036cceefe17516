// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalPools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Journal.h"
#include "TempFolder.h"
#include "TestLoader.h"

namespace {

// A question outside the pools (best 2), then a pool of three drawn one at a time (best 1 each).
const char kDrawnTest[] =
    "@QUESTION RADIO\n@CASE 2 \"а\"\n@CASE 0 \"б\"\n"
    "#! DRAW 1\n"
    "@QUESTION RADIO\n@CASE 1 \"в\"\n@CASE 0 \"г\"\n"
    "@QUESTION RADIO\n@CASE 1 \"д\"\n@CASE 0 \"е\"\n"
    "@QUESTION RADIO\n@CASE 1 \"ж\"\n@CASE 0 \"з\"\n";

CResultRecord Result(const std::vector<std::optional<std::int64_t>>& points) {
    CResultRecord record;
    for (const auto& p : points) {
        record.points.push_back(p.value_or(0));
        record.given.push_back(p.has_value());
        record.total += p.value_or(0);
    }
    record.best = {2, 1, 1, 1};
    return record;
}

// The results of four pupils of the drawn test, as the journal folder groups them.
CJournalTest DrawnResults(const std::string& name, const std::string& digest, std::size_t questions = 4) {
    CJournalTest test;
    test.test = name;
    test.questions = questions;
    test.digest = digest;
    test.results = {Result({2, 1, std::nullopt, std::nullopt}), Result({0, std::nullopt, 0, std::nullopt}),
                    Result({1, std::nullopt, std::nullopt, 1}), Result({2, 0, std::nullopt, std::nullopt})};
    return test;
}

}  // namespace

// The test file beside the journal folder gives the pools where it is the results' very version;
// the table's α is then over the pools (by hand as in the item analysis: 200 · (1 − 15/19)).
// Otherwise nothing is taken from it, and α stays over the pupils given every question: none.
TEST(JournalPoolsTest, TheTestBesideTheFolderGivesItsPoolsToAlpha) {
    const CTempFolder temp;
    const std::string file = temp.Write("drawn.kvil", kDrawnTest);
    std::filesystem::create_directory(temp.Path("journal"));
    std::filesystem::create_directory(temp.Path("journal/drawn.kvil"));  // no test inside the folder
    const std::string digest = LoadTestFile(file).digest;
    ASSERT_FALSE(digest.empty());
    const struct {
        const char* name;
        CJournalTest test;
        std::string folder;
        std::vector<std::size_t> parts;
    } cases[] = {
        {"the same version", DrawnResults("drawn.kvil", digest), temp.Path("journal"), {0, 1, 1, 1}},
        {"the folder named with a slash", DrawnResults("drawn.kvil", digest), temp.Path("journal") + "/", {0, 1, 1, 1}},
        {"only the file's name counts", DrawnResults("../../drawn.kvil", digest), temp.Path("journal"), {0, 1, 1, 1}},
        {"another version", DrawnResults("drawn.kvil", std::string(64, 'f')), temp.Path("journal"), {}},
        {"no version known", DrawnResults("drawn.kvil", ""), temp.Path("journal"), {}},
        {"another number of questions", DrawnResults("drawn.kvil", digest, 5), temp.Path("journal"), {}},
        {"no such file", DrawnResults("missing.kvil", digest), temp.Path("journal"), {}},
        {"not beside this folder", DrawnResults("drawn.kvil", digest), temp.Path("journal/drawn.kvil"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CJournalTest> tests = {c.test};
        tests.front().partOf = {9, 9, 9, 9};  // whatever was there before goes
        FindPartsBeside(c.folder, tests);
        EXPECT_EQ(tests.front().partOf, c.parts);
        const std::vector<std::string> alpha = JournalBlockCells(tests.front()).back();
        ASSERT_GE(alpha.size(), 2u);
        EXPECT_EQ(alpha[1], c.parts.empty() ? "" : "42,11");
    }
}
