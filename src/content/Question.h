// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One question of a loaded test: its items in the file's order and the rule that scores them.
// The question never changes once loaded; what the pupil does with it lives in the exam session.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ItemKind.h"
#include "Message.h"
#include "RareVector.h"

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

// The items of a question: kinds, points and texts in one block of its own, sized to fit once
// the question is complete, so that a test of a million questions costs little more than its
// texts. A kind outside CItemKind is kept as it is (scoring reports it).
class CQuestion {
public:
    CQuestion() = default;
    explicit CQuestion(CQuestionType type) : m_type(type) {}
    CQuestion(const CQuestion&) = delete;
    CQuestion& operator=(const CQuestion&) = delete;

    void AddItem(std::string_view text, CItemKind kind, int pointsChecked, int pointsUnchecked);
    int GetItemCount() const { return static_cast<int>(m_count); }
    std::size_t ItemCount() const { return m_count; }
    CItemKind Kind(std::size_t item) const { return KindData()[item]; }
    int PointsChecked(std::size_t item) const { return PointsData()[item]; }
    int PointsUnchecked(std::size_t item) const { return PointsData()[ItemRoom() + item]; }
    // UTF-8, in capitals as the parser stores them (as written with KEEP CASE); valid until the
    // question's items change.
    std::string_view Text(std::size_t item) const;
    // Every kind, every text, in item order (copies, for comparing).
    std::vector<CItemKind> Kinds() const;
    std::vector<std::string> Texts() const;
    std::vector<int> CheckedPoints() const;
    std::vector<int> UncheckedPoints() const;
    void SetKind(std::size_t item, CItemKind kind) { KindData()[item] = kind; }
    // Replaces the text of item `item`.
    void SetText(std::size_t item, std::string_view text);
    // Makes room for `items` items of `textBytes` bytes of text in all, so that adding them
    // allocates nothing more; a question read whole reserves its exact size.
    void Reserve(std::size_t items, std::size_t textBytes);
    // The bytes of text of every item.
    std::size_t TextBytes() const { return m_count == 0 ? 0 : EndsData()[m_count - 1]; }
    // Replaces every text by what `rewrite` makes of it in `out`, in the question's block where
    // the room it reserved holds the new texts.
    void RewriteTexts(const std::function<void(std::string_view text, std::string& out)>& rewrite);
    // Every text becomes empty; kinds and points stay.
    void ClearTexts() {
        for (std::size_t i = 0; i < m_count; ++i)
            EndsData()[i] = 0;
    }
    // Items and their texts are gone; the block is kept for the next ones.
    void ClearItems() { m_count = 0; }
    // The picture that item `item` is, or nullptr.
    const CPicture* PictureAt(std::size_t item) const;
    // Points of `answer` on this question. An item of an unknown kind adds nothing and gives a
    // fault; the caller reports it.
    CScore CountPoints(const CAnswer& answer) const;
    // WORD and NUMBER questions: the "@ANSWER" item that `typed` earns, the first in the file's
    // order that accepts it; nothing when none does or `typed` is no answer (TypedAnswer.h).
    std::optional<std::size_t> MatchTyped(std::string_view typed) const;

    CRareVector<CPicture> m_pictures;  // one per picture item, in item order
    // NUMBER questions: one per item, the tolerance of each "@ANSWER" (0 for other items); empty otherwise.
    CRareVector<double> m_tolerances;
    long long m_line = 0;  // the file's line that began the question ("@QUESTION"); 0 when not read from one

private:
    // The block: its rooms (items, then bytes of text), the points checked of every item's room,
    // then the points unchecked, then where each text ends, then the kinds, then the texts' bytes.
    // The rooms live in the block so that a question takes little more than its items.
    static constexpr std::size_t kHeader = 2 * sizeof(std::uint32_t);
    std::uint32_t ItemRoom() const { return m_block ? reinterpret_cast<const std::uint32_t*>(m_block.get())[0] : 0; }
    std::uint32_t TextRoom() const { return m_block ? reinterpret_cast<const std::uint32_t*>(m_block.get())[1] : 0; }
    int* PointsData() const { return reinterpret_cast<int*>(m_block.get() + kHeader); }
    std::uint32_t* EndsData() const {
        return reinterpret_cast<std::uint32_t*>(m_block.get() + kHeader) + 2 * std::size_t{ItemRoom()};
    }
    CItemKind* KindData() const {
        return reinterpret_cast<CItemKind*>(m_block.get() + kHeader + 3 * sizeof(std::uint32_t) * ItemRoom());
    }
    char* TextData() const {
        return reinterpret_cast<char*>(m_block.get() + kHeader) + (3 * sizeof(std::uint32_t) + 1) * ItemRoom();
    }
    // A block of `items` items and `textBytes` bytes of text holding the present items.
    void Regrow(std::size_t items, std::size_t textBytes);

    std::unique_ptr<std::byte[]> m_block;
    std::uint32_t m_count = 0;

public:
    // Last, beside the count, so that the record packs into the least room.
    CQuestionType m_type = CQuestionType::Radio;  // the word that began the question
};

using CQuestionList = std::vector<std::unique_ptr<CQuestion>>;

// The most characters the screen shows of one text: a longer one shows its first
// kMaxShownCharacters characters and "…". The scoring and the report keep the whole text.
constexpr std::size_t kMaxShownCharacters = 10000;
// The characters (code points) of valid UTF-8.
std::size_t CountCharacters(std::string_view utf8);
// `utf8` as the screen shows it.
std::string ShownText(std::string_view utf8);
