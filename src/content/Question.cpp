// SPDX-License-Identifier: GPL-3.0-or-later
#include "Question.h"

#include <cstdint>

#include "TypedAnswer.h"

void CQuestion::AddItem(std::string text, CItemKind kind, int pointsChecked, int pointsUnchecked) {
    m_kinds.push_back(kind);
    m_pointsChecked.push_back(pointsChecked);
    m_pointsUnchecked.push_back(pointsUnchecked);
    m_texts.push_back(std::move(text));
}

int CQuestion::GetItemCount() const { return static_cast<int>(m_texts.size()); }

const CPicture* CQuestion::PictureAt(std::size_t item) const {
    for (const CPicture& picture : m_pictures)
        if (picture.item == item)
            return &picture;
    return nullptr;
}

std::optional<std::size_t> CQuestion::MatchTyped(std::string_view typed) const {
    if (!IsTypedAnswerGiven(m_type, typed))
        return std::nullopt;
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        if (m_kinds[i] != CItemKind::Answer)
            continue;
        const double tolerance = i < m_tolerances.size() ? m_tolerances[i] : 0;
        if (AnswerAccepts(m_type, m_texts[i], tolerance, typed))
            return i;
    }
    return std::nullopt;
}

CScore CQuestion::CountPoints(const CAnswer& answer) const {
    CScore score;
    // A plain 32-bit sum that wraps; done in unsigned so the wrap is defined.
    std::uint32_t total = 0;
    const std::size_t count = m_kinds.size();
    // A typed question's points are those of the answer the typed text matches first.
    const std::optional<std::size_t> matched =
        IsTypedQuestion(m_type) ? MatchTyped(answer.typed) : std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        switch (m_kinds[i]) {
        case CItemKind::Text:
        case CItemKind::Picture:
            continue;
        case CItemKind::Answer:
            if (matched == i)
                total += static_cast<std::uint32_t>(m_pointsChecked[i]);
            continue;
        case CItemKind::Radio:
            if (answer.IsChecked(i))
                total += static_cast<std::uint32_t>(m_pointsChecked[i]);
            continue;
        case CItemKind::Check:
            total += static_cast<std::uint32_t>(answer.IsChecked(i) ? m_pointsChecked[i] : m_pointsUnchecked[i]);
            continue;
        }
        score.faults.emplace_back(KVIL_TRANSLATE_NOOP("Question", "Недопустимый тип запроса при подсчете"));
    }
    score.points = static_cast<int>(total);
    return score;
}

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += !IsContinuation(c);
    return count;
}

std::string ShownText(std::string_view utf8) {
    // Every character takes at least one byte: a text no longer in bytes is shown whole.
    if (utf8.size() <= kMaxShownCharacters)
        return std::string(utf8);
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < utf8.size(); ++end) {
        if (IsContinuation(utf8[end]))
            continue;
        if (characters == kMaxShownCharacters)
            return std::string(utf8.substr(0, end)) + "\u2026";
        ++characters;
    }
    return std::string(utf8);
}
