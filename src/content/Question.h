#pragma once
// One question of a loaded test: its items in the file's order and the rule that scores them.
// The question never changes once loaded; what the pupil does with it lives in the exam session.
#include <cstdint>
#include <memory>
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

class CQuestion {
public:
    CQuestion() = default;
    explicit CQuestion(CQuestionType type) : m_type(type) {}
    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    void AddItem(std::string text, CItemKind kind, int pointsChecked, int pointsUnchecked);
    int GetItemCount() const;
    // Points of `answer` on this question. An item of an unknown kind adds nothing and gives a
    // fault; the caller reports it.
    CScore CountPoints(const CAnswer& answer) const;

    CQuestionType m_type = CQuestionType::Radio;  // the word that began the question
    std::vector<CItemKind> m_kinds;
    std::vector<int> m_pointsChecked;
    std::vector<int> m_pointsUnchecked;
    std::vector<std::string> m_texts;  // UTF-8, in capitals as the parser stores them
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
