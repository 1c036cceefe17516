#pragma once
// One question of a loaded test: its items in display order and the rule that scores them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int ITEM_TEXT = 0;  // "@TEXT": a line of static text
constexpr int ITEM_RADIO = 1;  // "@CASE": one answer of a single choice
constexpr int ITEM_CHECK = 2;  // "@ITEM": one answer of a multiple choice

// The control that shows one item on the screen. The view implements it with its widgets;
// tests implement it with a fake. The question owns its controls and deletes them.
class CItemControl {
public:
    virtual ~CItemControl() = default;
    // Button state bits: 1 checked, 2 indeterminate; the answer counts as checked when (state & 3) != 0.
    virtual int GetState() const = 0;
};

// The points of one question and the faults met while counting them, in item order.
struct CScore {
    int points = 0;
    std::vector<std::string> faults;  // UTF-8 messages, one per item of a kind the scoring does not know
};

class CQuestion {
public:
    CQuestion() = default;
    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;
    ~CQuestion();  // deletes the controls first, then the arrays

    void AddItem(std::string text, int kind, int pointsChecked, int pointsUnchecked);
    int GetItemCount() const;
    // Points from the present state of the controls; an answer without a control counts as not
    // checked. An item of an unknown kind adds nothing and gives a fault; the caller reports it.
    CScore CountPoints() const;

    std::vector<int> m_kinds;
    std::vector<int> m_pointsChecked;
    std::vector<int> m_pointsUnchecked;
    std::vector<std::string> m_texts;  // UTF-8, in capitals as the parser stores them
    std::vector<std::unique_ptr<CItemControl>> m_controls;

private:
    bool IsChecked(std::size_t item) const;  // the state of the item's control
};

using CQuestionList = std::vector<std::unique_ptr<CQuestion>>;

// The most characters the screen shows of one text: a longer one shows its first
// kMaxShownCharacters characters and "…". The scoring and the report keep the whole text.
constexpr std::size_t kMaxShownCharacters = 10000;
// The characters (code points) of valid UTF-8.
std::size_t CountCharacters(std::string_view utf8);
// `utf8` as the screen shows it.
std::string ShownText(std::string_view utf8);
