// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A journal folder's results grouped per test as a window follows them: each Read's changes touch
// only the tests they belong to, which get a new version (shared, never changed once made), with
// the edits that turn the version shown into it. Grouped as GroupByTest groups a folder afresh.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Journal.h"

// One result of a test as its table shows it.
struct CJournalRow {
    std::shared_ptr<const CResultRecord> record;
    std::string file;  // results of one moment keep the order of their files' names
    CTryMark tries;
    std::size_t accounts = 1;  // how many accounts wrote this pupil's results
    bool operator==(const CJournalRow&) const = default;
};

// How many results carry a good or an unchecked signature, and how many none.
struct CSignatureCounts {
    std::size_t good = 0;
    std::size_t unchecked = 0;
    std::size_t none = 0;
};

struct CJournalGroup {
    // The test's name, questions, digest, the tries counted and the parts of α; no results.
    CJournalTest test;
    std::vector<CJournalRow> rows;  // in time order
    bool tries = false;  // some pupil has several tries
    CSignatureCounts signatures;

    // The results of the rows, in their order.
    std::vector<const CResultRecord*> Results() const;
    // The test with a copy of each result, its tries numbered: what the journal's functions take.
    CJournalTest Whole() const;
    // The same of the rows `kept` (indices, in order).
    CJournalTest Part(const std::vector<std::size_t>& kept) const;
};

// The rows of one test made from its results (in time order), tries numbered and owners counted.
std::vector<CJournalRow> MakeJournalRows(std::vector<CJournalRow> rows, CTryChoice choice);

// What turns one version of a group's rows into the next: the old rows removed (ranges of
// [first, last] in the old order, the last range first), then the new rows inserted (ranges in
// the new order, the first range first), then the rows whose try or owners' count changed (in
// the new order).
struct CGroupEdits {
    std::vector<std::pair<std::size_t, std::size_t>> removed;
    std::vector<std::pair<std::size_t, std::size_t>> inserted;
    std::vector<std::size_t> changed;
    bool Empty() const { return removed.empty() && inserted.empty() && changed.empty(); }
};
// The edits from `before` to `after`: a result kept is the same shared record in both.
CGroupEdits GroupEdits(const std::vector<CJournalRow>& before, const std::vector<CJournalRow>& after);

class CJournalGroups {
public:
    // One group that a change touched; `before` is null for a new test, `after` for one gone.
    struct CChange {
        std::shared_ptr<const CJournalGroup> before, after;
        CGroupEdits edits;
    };

    explicit CJournalGroups(CTryChoice choice = CTryChoice::Best) : m_choice(choice) {}

    // Takes in what a Read of the journal folder `folder` changed; the groups it touches get a
    // new version, their parts of α found beside the folder (FindPartsBeside; none when `folder`
    // is empty).
    std::vector<CChange> Apply(const CJournalChanges& changes, const std::string& folder = {});
    // The tests, the newest first (the one whose last finishing is the latest).
    const std::vector<std::shared_ptr<const CJournalGroup>>& Groups() const { return m_groups; }

private:
    using CKey = std::tuple<std::string, std::size_t, std::string>;
    void Order();

    CTryChoice m_choice;
    std::map<CKey, std::shared_ptr<const CJournalGroup>> m_byKey;
    std::vector<std::shared_ptr<const CJournalGroup>> m_groups;
};
