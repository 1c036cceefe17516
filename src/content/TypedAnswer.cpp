// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedAnswer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Codepage.h"

namespace {

// One stretch of the folding table: the capitals from `first` to `last` (every one, or every
// other one from `first` on when `alternate`) become the code point `delta` further on.
struct CFoldRange {
    char32_t first;
    char32_t last;
    int delta;
    bool alternate;
};

constexpr CFoldRange kFolds[] = {
    // Latin
    {0x0041, 0x005A, 0x20, false},
    {0x00C0, 0x00D6, 0x20, false},
    {0x00D8, 0x00DE, 0x20, false},
    {0x0100, 0x012F, 1, true},
    {0x0130, 0x0130, 0x69 - 0x130, false},  // İ as i
    {0x0132, 0x0137, 1, true},
    {0x0139, 0x0148, 1, true},
    {0x014A, 0x0177, 1, true},
    {0x0178, 0x0178, 0xFF - 0x178, false},
    {0x0179, 0x017E, 1, true},
    // Greek
    {0x0386, 0x0386, 0x3AC - 0x386, false},
    {0x0388, 0x038A, 0x25, false},
    {0x038C, 0x038C, 0x3CC - 0x38C, false},
    {0x038E, 0x038F, 0x3F, false},
    {0x0391, 0x03A1, 0x20, false},
    {0x03A3, 0x03AB, 0x20, false},
    {0x03C2, 0x03C2, 1, false},  // final sigma as sigma
    // Cyrillic; Ё and ё both become е
    {0x0401, 0x0401, 0x435 - 0x401, false},
    {0x0451, 0x0451, 0x435 - 0x451, false},
    {0x0400, 0x040F, 0x50, false},
    {0x0410, 0x042F, 0x20, false},
    {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},
    {0x04C0, 0x04C0, 0x0F, false},
    {0x04C1, 0x04CE, 1, true},
    {0x04D0, 0x052F, 1, true},
};

char32_t Fold(char32_t c) {
    for (const CFoldRange& range : kFolds)
        if (c >= range.first && c <= range.last && (!range.alternate || (c - range.first) % 2 == 0))
            return static_cast<char32_t>(static_cast<int>(c) + range.delta);
    return c;
}


bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `x` lies within `value` ± `tolerance`; a margin of the rounding of decimal fractions, so
// that 0.76 lies within 0.75 ± 0.01.
bool Within(double x, double value, double tolerance) {
    const double margin = 1e-12 * std::max({std::fabs(x), std::fabs(value), tolerance});
    return std::fabs(x - value) <= tolerance + margin;
}

}  // namespace

std::string FoldForMatch(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    bool space = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const CUtf8Step step = ScanUtf8(s + i, utf8.size() - i);
        if (!step.valid) {
            if (space && !out.empty())
                out += ' ';
            space = false;
            out.append(utf8.substr(i, step.length));
            i += step.length;
            continue;
        }
        i += step.length;
        if (IsSpace(step.codePoint)) {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        AppendUtf8(Fold(step.codePoint), out);
    }
    return out;
}

std::optional<double> ReadTypedNumber(std::string_view text) {
    text = TrimSpaces(text);
    // Longer is no number anyone types; the bound keeps the copy below small.
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    std::string number;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ++digits;
            number += text[i];
        } else if ((text[i] == '.' || text[i] == ',') && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        std::size_t exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponent)
            number += text[i];
        if (exponent == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsTypedAnswerGiven(CQuestionType type, std::string_view typed) {
    if (type == CQuestionType::Number)
        return ReadTypedNumber(typed).has_value();
    return !FoldForMatch(typed).empty();
}

bool AnswerAccepts(CQuestionType type, std::string_view accepted, double tolerance, std::string_view typed) {
    accepted = TrimSpaces(accepted);
    if (accepted == kAnyAnswer)
        return true;
    if (type != CQuestionType::Number)
        return FoldForMatch(accepted) == FoldForMatch(typed);
    const std::optional<double> value = ReadTypedNumber(accepted);
    const std::optional<double> given = ReadTypedNumber(typed);
    return value && given && Within(*given, *value, tolerance);
}

bool AnswerCovers(CQuestionType type, std::string_view earlier, double earlierTolerance, std::string_view later,
                  double laterTolerance) {
    earlier = TrimSpaces(earlier);
    later = TrimSpaces(later);
    if (earlier == kAnyAnswer)
        return true;
    if (later == kAnyAnswer)
        return false;
    if (type != CQuestionType::Number)
        return FoldForMatch(earlier) == FoldForMatch(later);
    const std::optional<double> e = ReadTypedNumber(earlier);
    const std::optional<double> l = ReadTypedNumber(later);
    return e && l && Within(*l - laterTolerance, *e, earlierTolerance) && Within(*l + laterTolerance, *e, earlierTolerance);
}
