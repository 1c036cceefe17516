// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One question of a loaded test: its items in the file's order and the rule that scores them.
// The question never changes once loaded; what the pupil does with it lives in the exam session.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ItemKind.h"
#include "Message.h"

// The points of one question and the faults met while counting them, in item order.
struct CScore {
    int points = 0;
    std::vector<CMessage> faults;  // one per item of a kind the scoring does not know
};

// What the pupil gave on one question. The item entries are in the file's order of the items.
struct CItemAnswer {
    // Button state bits: 1 checked, 2 indeterminate; the answer counts as checked when (state & 3) != 0.
    std::uint8_t state = 0;
};

struct CAnswer {
    std::vector<CItemAnswer> items;  // empty, or one per item; a missing entry is a clear answer
    std::string typed;  // the text typed, for kinds that take one
    bool boxClicked = false;  // a check box of the question was clicked, even if all are clear again

    // Whether item `item` counts as checked.
    bool IsChecked(std::size_t item) const { return item < items.size() && (items[item].state & 3) != 0; }
};

// A picture item: the file named on its "@PICTURE" line and the size it decodes to.
struct CPicture {
    std::size_t item = 0;  // the item it is, in the file's order
    std::string file;  // UTF-8, relative to the test's folder, as written (letter case kept)
    int width = 0;  // pixels; 0 until the loader has checked the picture
    int height = 0;
    bool operator==(const CPicture&) const = default;
};

class CQuestion {
public:
    CQuestion() = default;
    explicit CQuestion(CQuestionType type) : m_type(type) {}
    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    void AddItem(std::string text, CItemKind kind, int pointsChecked, int pointsUnchecked);
    int GetItemCount() const;
    // The picture that item `item` is, or nullptr.
    const CPicture* PictureAt(std::size_t item) const;
    // Points of `answer` on this question. An item of an unknown kind adds nothing and gives a
    // fault; the caller reports it.
    CScore CountPoints(const CAnswer& answer) const;
    // WORD and NUMBER questions: the "@ANSWER" item that `typed` earns, the first in the file's
    // order that accepts it; nothing when none does or `typed` is no answer (TypedAnswer.h).
    std::optional<std::size_t> MatchTyped(std::string_view typed) const;

    CQuestionType m_type = CQuestionType::Radio;  // the word that began the question
    std::vector<CItemKind> m_kinds;
    std::vector<int> m_pointsChecked;
    std::vector<int> m_pointsUnchecked;
    std::vector<std::string> m_texts;  // UTF-8, in capitals as the parser stores them (as written with KEEP CASE)
    std::vector<CPicture> m_pictures;  // one per picture item, in item order
    // NUMBER questions: one per item, the tolerance of each "@ANSWER" (0 for other items); empty otherwise.
    std::vector<double> m_tolerances;
    long long m_line = 0;  // the file's line that began the question ("@QUESTION"); 0 when not read from one
};

using CQuestionList = std::vector<std::unique_ptr<CQuestion>>;

// The most characters the screen shows of one text: a longer one shows its first
// kMaxShownCharacters characters and "…". The scoring and the report keep the whole text.
constexpr std::size_t kMaxShownCharacters = 10000;
// The characters (code points) of valid UTF-8.
std::size_t CountCharacters(std::string_view utf8);
// `utf8` as the screen shows it.
std::string ShownText(std::string_view utf8);
