// SPDX-License-Identifier: GPL-3.0-or-later
#include "Warnings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A value longer than this many characters is cut short with "…": a warning about a huge line
// stays one readable line.
constexpr std::size_t kLongestValue = 80;
// The warnings kept for one load; the rest are only counted, so that a file of any size that
// warns on every line needs little memory.
constexpr std::size_t kMostKept = 100;

// The start of UTF-8 `value` up to kLongestValue characters (continuation bytes do not count).
std::string_view Excerpt(std::string_view value, bool& cut) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80)
            continue;
        if (++characters > kLongestValue) {
            cut = true;
            return value.substr(0, i);
        }
    }
    cut = false;
    return value;
}

}  // namespace

CMessage FormatWarning(CTextId text, std::initializer_list<std::string_view> values) {
    std::vector<CMessage> shown;
    shown.reserve(values.size());
    for (const std::string_view value : values) {
        bool cut = false;
        std::string excerpt(Excerpt(value, cut));
        if (cut)
            excerpt.append("…");
        shown.push_back(CMessage::Value(std::move(excerpt)));
    }
    return CMessage(text, std::move(shown));
}

void CWarnings::Add(std::int64_t line, CTextId text, std::initializer_list<std::string_view> values) {
    if (m_warnings.size() < kMostKept) {
        m_warnings.push_back(CWarning{line, FormatWarning(text, values)});
        return;
    }
    ++m_omitted;
    m_lastLine = std::max(m_lastLine, line);
}

void CWarnings::Add(std::int64_t line, CMessage message) {
    if (m_warnings.size() < kMostKept) {
        m_warnings.push_back(CWarning{line, std::move(message)});
        return;
    }
    ++m_omitted;
    m_lastLine = std::max(m_lastLine, line);
}

void CWarnings::AddFirst(std::vector<CWarning> first) {
    m_warnings.insert(m_warnings.begin(), std::make_move_iterator(first.begin()),
                      std::make_move_iterator(first.end()));
    while (m_warnings.size() > kMostKept) {
        ++m_omitted;
        m_lastLine = std::max(m_lastLine, m_warnings.back().line);
        m_warnings.pop_back();
    }
}

std::vector<CWarning> CWarnings::TakeInLineOrder() {
    std::stable_sort(m_warnings.begin(), m_warnings.end(),
                     [](const CWarning& a, const CWarning& b) { return a.line < b.line; });
    if (m_omitted > 0) {
        const std::int64_t line = std::max(m_lastLine, m_warnings.back().line);
        m_warnings.push_back(
            CWarning{line, FormatWarning(WarningText::Omitted, {std::to_string(m_omitted)})});
    }
    m_omitted = 0;
    m_lastLine = 0;
    return std::exchange(m_warnings, {});
}
