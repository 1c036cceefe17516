// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of a question as plain values, for tests that compare what questions hold.
#include <ostream>
#include <string>
#include <vector>

#include "Question.h"

struct CItem {
    CItemKind kind;
    std::string text;
    int checked;
    int unchecked;
    bool operator==(const CItem&) const = default;
};

inline void PrintTo(const CItem& item, std::ostream* os) {
    *os << "{" << static_cast<int>(item.kind) << ", \"" << item.text << "\", " << item.checked << ", " << item.unchecked << "}";
}

inline CItem Text(std::string text) { return {ITEM_TEXT, std::move(text), 0, 0}; }
inline CItem Radio(std::string text, int points) { return {ITEM_RADIO, std::move(text), points, 0}; }
inline CItem Check(std::string text, int checked, int unchecked) {
    return {ITEM_CHECK, std::move(text), checked, unchecked};
}

// The items of `question`, row after row.
inline std::vector<CItem> Items(const CQuestion& question) {
    std::vector<CItem> items;
    for (int i = 0; i < question.GetItemCount(); ++i)
        items.push_back({question.Kind(i), std::string(question.Text(i)), question.PointsChecked(i),
                         question.PointsUnchecked(i)});
    return items;
}
