// SPDX-License-Identifier: GPL-3.0-or-later
#include "Question.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "TypedAnswer.h"

namespace {

// The block keeps its sizes in 32 bits.
std::uint32_t Checked32(std::size_t size) {
    if (size > UINT32_MAX)
        throw std::length_error("question too large");
    return static_cast<std::uint32_t>(size);
}

}  // namespace

void CQuestion::Regrow(std::size_t items, std::size_t textBytes) {
    const std::uint32_t itemRoom = Checked32(items);
    const std::uint32_t textRoom = Checked32(textBytes);
    auto block =
        std::make_unique_for_overwrite<std::byte[]>(kHeader + (3 * sizeof(std::uint32_t) + 1) * std::size_t{itemRoom} + textRoom);
    reinterpret_cast<std::uint32_t*>(block.get())[0] = itemRoom;
    reinterpret_cast<std::uint32_t*>(block.get())[1] = textRoom;
    std::byte* data = block.get() + kHeader;
    auto* newPoints = reinterpret_cast<int*>(data);
    if (m_count > 0) {
        const int* points = PointsData();
        std::memcpy(newPoints, points, m_count * sizeof(int));
        std::memcpy(newPoints + itemRoom, points + ItemRoom(), m_count * sizeof(int));
        std::memcpy(newPoints + 2 * std::size_t{itemRoom}, EndsData(), m_count * sizeof(std::uint32_t));
        std::memcpy(data + 3 * sizeof(std::uint32_t) * itemRoom, KindData(), m_count);
        std::memcpy(data + (3 * sizeof(std::uint32_t) + 1) * itemRoom, TextData(), TextBytes());
    }
    m_block = std::move(block);
}

void CQuestion::Reserve(std::size_t items, std::size_t textBytes) {
    if (items > ItemRoom() || textBytes > TextRoom())
        Regrow(std::max<std::size_t>(items, ItemRoom()), std::max<std::size_t>(textBytes, TextRoom()));
}

void CQuestion::AddItem(std::string_view text, CItemKind kind, int pointsChecked, int pointsUnchecked) {
    const std::size_t textBytes = TextBytes() + text.size();
    if (m_count == ItemRoom() || textBytes > TextRoom())
        Regrow(m_count == ItemRoom() ? std::max<std::size_t>(4, 2 * std::size_t{ItemRoom()}) : ItemRoom(),
               textBytes > TextRoom() ? std::max(textBytes, std::min<std::size_t>(2 * std::size_t{TextRoom()}, UINT32_MAX))
                                      : TextRoom());
    if (!text.empty())
        std::memcpy(TextData() + TextBytes(), text.data(), text.size());
    PointsData()[m_count] = pointsChecked;
    PointsData()[ItemRoom() + m_count] = pointsUnchecked;
    EndsData()[m_count] = static_cast<std::uint32_t>(textBytes);
    KindData()[m_count] = kind;
    ++m_count;
}

std::string_view CQuestion::Text(std::size_t item) const {
    const std::uint32_t begin = item == 0 ? 0 : EndsData()[item - 1];
    return std::string_view(TextData() + begin, EndsData()[item] - begin);
}

void CQuestion::RewriteTexts(const std::function<void(std::string_view text, std::string& out)>& rewrite) {
    if (m_count == 0)
        return;
    // The texts move to the end of the room and the new ones are written from its start, so that
    // no new text overwrites an old one not yet read while the room holds them all.
    const std::size_t bytes = TextBytes();
    std::memmove(TextData() + (TextRoom() - bytes), TextData(), bytes);
    std::size_t read = TextRoom() - bytes;
    std::size_t written = 0;
    std::uint32_t oldBegin = 0;
    std::string out;
    for (std::size_t i = 0; i < m_count; ++i) {
        const std::uint32_t oldEnd = EndsData()[i];
        rewrite(std::string_view(TextData() + read, oldEnd - oldBegin), out);
        read += oldEnd - oldBegin;
        oldBegin = oldEnd;
        if (written + out.size() > read) {
            // No room reserved for the new texts: the rest are made first, then the block grows.
            std::vector<std::string> rest{out};
            for (std::size_t j = i + 1; j < m_count; ++j) {
                const std::uint32_t end = EndsData()[j];
                rewrite(std::string_view(TextData() + read, end - oldBegin), out);
                read += end - oldBegin;
                oldBegin = end;
                rest.push_back(out);
            }
            std::size_t total = written;
            for (std::size_t j = i; j < m_count; ++j) {
                EndsData()[j] = static_cast<std::uint32_t>(written);
                total += rest[j - i].size();
            }
            Regrow(ItemRoom(), total);
            for (std::size_t j = i; j < m_count; ++j) {
                std::memcpy(TextData() + written, rest[j - i].data(), rest[j - i].size());
                written += rest[j - i].size();
                EndsData()[j] = static_cast<std::uint32_t>(written);
            }
            return;
        }
        std::memcpy(TextData() + written, out.data(), out.size());
        written += out.size();
        EndsData()[i] = static_cast<std::uint32_t>(written);
    }
}

std::vector<CItemKind> CQuestion::Kinds() const {
    if (m_count == 0)
        return {};
    return std::vector<CItemKind>(KindData(), KindData() + m_count);
}

std::vector<std::string> CQuestion::Texts() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < m_count; ++i)
        texts.emplace_back(Text(i));
    return texts;
}

std::vector<int> CQuestion::CheckedPoints() const {
    if (m_count == 0)
        return {};
    return std::vector<int>(PointsData(), PointsData() + m_count);
}

std::vector<int> CQuestion::UncheckedPoints() const {
    if (m_count == 0)
        return {};
    return std::vector<int>(PointsData() + ItemRoom(), PointsData() + ItemRoom() + m_count);
}

void CQuestion::SetText(std::size_t item, std::string_view text) {
    const std::string_view old = Text(item);
    if (old.size() == text.size()) {
        std::memcpy(TextData() + (old.data() - TextData()), text.data(), text.size());
        return;
    }
    // The texts after it move; a copy of the new text first, as it may lie in this block.
    const std::string copy(text);
    const std::size_t oldBytes = TextBytes();
    const std::size_t newBytes = oldBytes - old.size() + copy.size();
    if (newBytes > TextRoom())
        Regrow(ItemRoom(), newBytes);
    char* texts = TextData();
    const std::size_t begin = item == 0 ? 0 : EndsData()[item - 1];
    const std::size_t oldEnd = EndsData()[item];
    std::memmove(texts + begin + copy.size(), texts + oldEnd, oldBytes - oldEnd);
    std::memcpy(texts + begin, copy.data(), copy.size());
    const auto shift = static_cast<std::uint32_t>(copy.size()) - static_cast<std::uint32_t>(old.size());
    for (std::size_t i = item; i < m_count; ++i)
        EndsData()[i] += shift;
}

const CPicture* CQuestion::PictureAt(std::size_t item) const {
    for (const CPicture& picture : m_pictures)
        if (picture.item == item)
            return &picture;
    return nullptr;
}

std::optional<std::size_t> CQuestion::MatchTyped(std::string_view typed) const {
    if (!IsTypedAnswerGiven(m_type, typed))
        return std::nullopt;
    for (std::size_t i = 0; i < m_count; ++i) {
        if (Kind(i) != CItemKind::Answer)
            continue;
        const double tolerance = i < m_tolerances.size() ? m_tolerances[i] : 0;
        if (AnswerAccepts(m_type, Text(i), tolerance, typed))
            return i;
    }
    return std::nullopt;
}

CScore CQuestion::CountPoints(const CAnswer& answer) const {
    CScore score;
    // A plain 32-bit sum that wraps; done in unsigned so the wrap is defined.
    std::uint32_t total = 0;
    const std::size_t count = m_count;
    // A typed question's points are those of the answer the typed text matches first.
    const std::optional<std::size_t> matched =
        IsTypedQuestion(m_type) ? MatchTyped(answer.typed) : std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        switch (Kind(i)) {
        case CItemKind::Text:
        case CItemKind::Picture:
            continue;
        case CItemKind::Answer:
            if (matched == i)
                total += static_cast<std::uint32_t>(PointsChecked(i));
            continue;
        case CItemKind::Radio:
            if (answer.IsChecked(i))
                total += static_cast<std::uint32_t>(PointsChecked(i));
            continue;
        case CItemKind::Check:
            total += static_cast<std::uint32_t>(answer.IsChecked(i) ? PointsChecked(i) : PointsUnchecked(i));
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
