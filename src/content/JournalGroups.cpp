// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalGroups.h"

#include <algorithm>
#include <unordered_set>

#include "JournalPools.h"

namespace {

// The order of a test's rows: by the moment of finishing, then by the file's name, as GroupByTest
// sorts a folder's results (in the order of names) stably by time.
bool Earlier(const CJournalRow& a, const CJournalRow& b) {
    if (a.record->finishedAt != b.record->finishedAt)
        return a.record->finishedAt < b.record->finishedAt;
    return a.file < b.file;
}

// Consecutive indices as ranges [first, last].
std::vector<std::pair<std::size_t, std::size_t>> Ranges(const std::vector<std::size_t>& indices) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const std::size_t i : indices) {
        if (!ranges.empty() && ranges.back().second + 1 == i)
            ranges.back().second = i;
        else
            ranges.emplace_back(i, i);
    }
    return ranges;
}

CSignatureCounts CountSignatures(const std::vector<CJournalRow>& rows) {
    CSignatureCounts counts;
    for (const CJournalRow& row : rows) {
        if (row.record->signature.empty())
            ++counts.none;
        else if (row.record->signatureState == CSignatureState::Good)
            ++counts.good;
        else
            ++counts.unchecked;
    }
    return counts;
}

}  // namespace

std::vector<const CResultRecord*> CJournalGroup::Results() const {
    std::vector<const CResultRecord*> results;
    results.reserve(rows.size());
    for (const CJournalRow& row : rows)
        results.push_back(row.record.get());
    return results;
}

CJournalTest CJournalGroup::Part(const std::vector<std::size_t>& kept) const {
    CJournalTest part = test;
    part.results.reserve(kept.size());
    for (const std::size_t i : kept) {
        CResultRecord& result = part.results.emplace_back(*rows[i].record);
        result.tryNumber = rows[i].tries.number;
        result.tryCount = rows[i].tries.count;
        result.counted = rows[i].tries.counted;
    }
    return part;
}

CJournalTest CJournalGroup::Whole() const {
    std::vector<std::size_t> every(rows.size());
    for (std::size_t i = 0; i < every.size(); ++i)
        every[i] = i;
    return Part(every);
}

std::vector<CJournalRow> MakeJournalRows(std::vector<CJournalRow> rows, CTryChoice choice) {
    std::vector<const CResultRecord*> results;
    results.reserve(rows.size());
    for (const CJournalRow& row : rows)
        results.push_back(row.record.get());
    const std::vector<CTryMark> marks = MarkTries(results, choice);
    const std::vector<std::size_t> accounts = AccountsPerResult(results);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].tries = marks[i];
        rows[i].accounts = accounts[i];
    }
    return rows;
}

CGroupEdits GroupEdits(const std::vector<CJournalRow>& before, const std::vector<CJournalRow>& after) {
    std::unordered_set<const CResultRecord*> old, fresh;
    for (const CJournalRow& row : before)
        old.insert(row.record.get());
    for (const CJournalRow& row : after)
        fresh.insert(row.record.get());
    std::vector<std::size_t> removed, inserted, changed;
    std::size_t i = 0, j = 0;
    // What both hold keeps its order in both: a walk beside each other finds the rest.
    while (i < before.size() || j < after.size()) {
        if (i < before.size() && j < after.size() && before[i].record == after[j].record) {
            if (!(before[i] == after[j]))
                changed.push_back(j);
            ++i;
            ++j;
        } else if (i < before.size() && !fresh.count(before[i].record.get())) {
            removed.push_back(i++);
        } else {
            inserted.push_back(j++);
        }
    }
    CGroupEdits edits;
    edits.removed = Ranges(removed);
    std::reverse(edits.removed.begin(), edits.removed.end());
    edits.inserted = Ranges(inserted);
    edits.changed = std::move(changed);
    return edits;
}

std::vector<CJournalGroups::CChange> CJournalGroups::Apply(const CJournalChanges& changes,
                                                           const std::string& folder) {
    const auto keyOf = [](const CResultRecord& record) {
        return CKey(record.test, record.points.size(), record.digest);
    };
    std::map<CKey, std::pair<std::vector<const CNamedResult*>, std::vector<const CNamedResult*>>> touched;
    for (const CNamedResult& result : changes.removed)
        touched[keyOf(*result.record)].first.push_back(&result);
    for (const CNamedResult& result : changes.added)
        touched[keyOf(*result.record)].second.push_back(&result);
    std::vector<CChange> done;
    for (const auto& [key, change] : touched) {
        const auto& [removed, added] = change;
        const auto found = m_byKey.find(key);
        std::shared_ptr<const CJournalGroup> before = found == m_byKey.end() ? nullptr : found->second;
        auto after = std::make_shared<CJournalGroup>();
        if (before) {
            after->test = before->test;
            after->rows = before->rows;
        } else {
            after->test.test = std::get<0>(key);
            after->test.questions = std::get<1>(key);
            after->test.digest = std::get<2>(key);
            after->test.choice = m_choice;
        }
        std::unordered_set<const CResultRecord*> gone;
        for (const CNamedResult* result : removed)
            gone.insert(result->record.get());
        std::erase_if(after->rows, [&](const CJournalRow& row) { return gone.count(row.record.get()) > 0; });
        for (const CNamedResult* result : added) {
            CJournalRow row{result->record, result->file, {}, 1};
            after->rows.insert(std::upper_bound(after->rows.begin(), after->rows.end(), row, Earlier), std::move(row));
        }
        if (after->rows.empty()) {
            if (before) {
                m_byKey.erase(found);
                done.push_back({before, nullptr, GroupEdits(before->rows, {})});
            }
            continue;
        }
        after->rows = MakeJournalRows(std::move(after->rows), m_choice);
        after->tries = std::any_of(after->rows.begin(), after->rows.end(),
                                   [](const CJournalRow& row) { return row.tries.count > 1; });
        after->signatures = CountSignatures(after->rows);
        if (!folder.empty()) {
            // The test file beside the folder may have come or gone since.
            std::vector<CJournalTest> one = {after->test};
            FindPartsBeside(folder, one);
            after->test.partOf = std::move(one.front().partOf);
        }
        CGroupEdits edits = before ? GroupEdits(before->rows, after->rows) : GroupEdits({}, after->rows);
        m_byKey[key] = after;
        done.push_back({before, std::move(after), std::move(edits)});
    }
    if (!done.empty())
        Order();
    return done;
}

void CJournalGroups::Order() {
    m_groups.clear();
    for (const auto& [key, group] : m_byKey)
        m_groups.push_back(group);
    // As GroupByTest: the newest last finishing first; among equal ones, the test whose first
    // result comes first in time.
    std::sort(m_groups.begin(), m_groups.end(), [](const auto& a, const auto& b) {
        const CResultRecord& lastA = *a->rows.back().record;
        const CResultRecord& lastB = *b->rows.back().record;
        if (lastA.finishedAt != lastB.finishedAt)
            return lastA.finishedAt > lastB.finishedAt;
        return Earlier(a->rows.front(), b->rows.front());
    });
}
