// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionBank.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "Codepage.h"
#include "TestLoader.h"
#include "TypedAnswer.h"

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

CWeight Normalized(CWeight weight) {
    while (weight.decimals > 0 && weight.units % 10 == 0) {
        weight.units /= 10;
        --weight.decimals;
    }
    return weight;
}

// `n / d` rounded half away from zero; d > 0.
std::int64_t RoundedDivision(std::int64_t n, std::int64_t d) {
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

std::string PointsWord(std::int64_t points) {
    const std::int64_t n = points < 0 ? -points : points;
    if (n % 10 == 1 && n % 100 != 11)
        return "балл";
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return "балла";
    return "баллов";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A text for a .kvil line: "#" cannot stand there, and a line is one line.
std::string KvilText(std::string_view text, bool& hashReplaced) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '#') {
            out += "\xEF\xBC\x83";  // U+FF03 FULLWIDTH NUMBER SIGN
            hashReplaced = true;
        } else if (c == '\n' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

const char* KindWord(CBankKind kind) {
    switch (kind) {
    case CBankKind::Radio:
        return "RADIO";
    case CBankKind::Check:
        return "CHECK";
    case CBankKind::Word:
        return "WORD";
    case CBankKind::Number:
        return "NUMBER";
    }
    return "RADIO";
}

std::string ToString(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string PointsPhrase(std::int64_t points) { return std::to_string(points) + " " + PointsWord(points); }

CMessage PointsMessage(std::int64_t points) {
    // Russian's "21 балл" is "21 points" in English: the singular of one has a context of its own.
    static constexpr CTextId kOne = KVIL_TRANSLATE_NOOP("PointsOne", "%1 балл");
    static constexpr CTextId kOneForm = KVIL_TRANSLATE_NOOP("PointsPhrase", "%1 балл");
    static constexpr CTextId kFew = KVIL_TRANSLATE_NOOP("PointsPhrase", "%1 балла");
    static constexpr CTextId kMany = KVIL_TRANSLATE_NOOP("PointsPhrase", "%1 баллов");
    const std::string word = PointsWord(points);
    const CTextId id = points == 1 || points == -1 ? kOne : word == "балл" ? kOneForm : word == "балла" ? kFew : kMany;
    return CMessage(id, {ToString(points)});
}

CMessage NormalizedMessage(const CMessage& message) {
    if (message.IsValue())
        return CMessage::Value(NormalizeText(message.Source()));
    std::vector<CMessage> values;
    for (const CMessage& value : message.Values())
        values.push_back(NormalizedMessage(value));
    return CMessage(CTextId{message.Context().c_str(), message.Source().c_str()}, std::move(values));
}

std::optional<CWeight> ParseWeight(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    CWeight weight;
    bool digits = false, point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = true;
        if (point && ++weight.decimals > kMaxWeightDecimals)
            return std::nullopt;
        weight.units = weight.units * 10 + (c - '0');
        if (weight.units > 100 * kPow10[kMaxWeightDecimals])
            return std::nullopt;
    }
    if (!digits || weight.units > 100 * kPow10[weight.decimals])
        return std::nullopt;
    if (negative)
        weight.units = -weight.units;
    return Normalized(weight);
}

std::string WeightText(CWeight weight) {
    std::string digits = std::to_string(weight.units < 0 ? -weight.units : weight.units);
    if (weight.decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(weight.decimals))
            digits.insert(0, static_cast<std::size_t>(weight.decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(weight.decimals), 1, '.');
    }
    return (weight.units < 0 ? "-" : "") + digits;
}

CWeight WeightOf(std::int64_t part, std::int64_t whole) {
    // A test's points may reach 2^31 per answer and far more summed: the product needs 128 bits.
    const __int128 n = static_cast<__int128>(part) * 100 * kPow10[kWrittenWeightDecimals];
    const __int128 d = whole;
    const __int128 q = n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
    const __int128 bound = static_cast<__int128>(1000) * 100 * kPow10[kWrittenWeightDecimals];
    return Normalized({static_cast<std::int64_t>(q > bound ? bound : q < -bound ? -bound : q), kWrittenWeightDecimals});
}

bool CBank::HasFault() const {
    return std::any_of(notes.begin(), notes.end(), [](const CBankNote& note) { return note.fault; });
}

std::vector<CBankNote> CBank::NotesInLineOrder() const {
    std::vector<CBankNote> sorted = notes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CBankNote& a, const CBankNote& b) { return a.line < b.line; });
    return sorted;
}

std::string NormalizeText(std::string_view text) {
    std::string sane;
    AppendUtf8Sanitized(text, sane);
    std::string out;
    out.reserve(sane.size());
    bool blank = false;
    for (const char c : sane) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::vector<std::string> BankLines(std::string_view bytes, CBank& bank) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back();
        AppendUtf8Sanitized(line, lines.back());
        if (lines.back().size() != line.size() || lines.back() != line)
            bank.Note(static_cast<long long>(lines.size()), CMessage(BankText::NotUtf8));
    }
    return lines;
}

bool IsMoodleWeight(CWeight weight) {
    static const CWeight kList[] = {{100, 0}, {90, 0}, {8333333, 5}, {80, 0}, {75, 0}, {70, 0}, {6666667, 5},
                                    {60, 0}, {50, 0}, {40, 0}, {3333333, 5}, {30, 0}, {25, 0}, {20, 0},
                                    {1666667, 5}, {1428571, 5}, {125, 1}, {1111111, 5}, {10, 0}, {5, 0}, {0, 0}};
    const CWeight positive{weight.units < 0 ? -weight.units : weight.units, weight.decimals};
    return std::find(std::begin(kList), std::end(kList), positive) != std::end(kList);
}

bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        std::size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && exponent < 4)
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == text.size();
}

std::int64_t PointsOf(CWeight weight, std::int64_t points, bool* exact) {
    const std::int64_t denominator = 100 * kPow10[weight.decimals];
    const std::int64_t numerator = weight.units * points;
    const std::int64_t rounded = RoundedDivision(numerator, denominator);
    if (exact) {
        const std::int64_t error = numerator - rounded * denominator;
        // A weight of Moodle's many decimals stands for the fraction it is rounded from.
        *exact = weight.decimals >= kWrittenWeightDecimals ? 2 * (error < 0 ? -error : error) <= points
                                                          : error == 0;
    }
    return rounded;
}

CPointsChoice ChoosePoints(const CBank& bank) {
    std::set<std::pair<std::int64_t, int>> weights;
    for (const CBankQuestion& question : bank.questions)
        for (const CBankAnswer& answer : question.answers)
            weights.insert({answer.weight.units, answer.weight.decimals});
    for (int points = 1; points <= 100; ++points) {
        const bool all = std::all_of(weights.begin(), weights.end(), [&](const auto& w) {
            bool exact = false;
            PointsOf({w.first, w.second}, points, &exact);
            return exact;
        });
        if (all)
            return {points, true};
    }
    return {100, false};
}

std::string WriteKvil(CBank& bank, std::int64_t points, std::string_view source) {
    std::string out = "# coding: utf-8\n#! KEEP CASE\n";
    bool ignored = false;
    out += "# " + KvilText(NormalizeText(source), ignored) + ": 100 % = " + PointsPhrase(points) + "\n";
    const std::string roundedOf = ToString(points);
    for (const CBankQuestion& question : bank.questions) {
        bool hash = false;
        out += '\n';
        for (const std::string& comment : question.comments)
            out += "# " + KvilText(comment, ignored) + '\n';
        out += "@QUESTION ";
        out += KindWord(question.kind);
        out += '\n';
        for (const CBankPart& part : question.body) {
            if (part.picture) {
                std::string alt = KvilText(part.alt, hash);
                std::replace(alt.begin(), alt.end(), '"', '\'');
                out += "@PICTURE \"" + KvilText(part.text, hash) + "\"";
                if (!alt.empty())
                    out += " \"" + alt + "\"";
                out += '\n';
            } else {
                out += "@TEXT \"" + KvilText(part.text, hash) + "\"\n";
            }
        }
        for (const CBankAnswer& answer : question.answers) {
            bool exact = true;
            const std::int64_t value = PointsOf(answer.weight, points, &exact);
            if (!exact)
                bank.Note(answer.line, CMessage(BankText::Rounded,
                                                  {WeightText(answer.weight), ToString(value), roundedOf}));
            const std::string text = KvilText(answer.text, hash);
            switch (question.kind) {
            case CBankKind::Radio:
                out += "@CASE " + ToString(value) + " \"" + text + "\"\n";
                break;
            case CBankKind::Check:
                out += "@ITEM " + ToString(value) + " 0 \"" + text + "\"\n";
                break;
            case CBankKind::Word:
                out += "@ANSWER " + ToString(value) + " \"" + text + "\"\n";
                break;
            case CBankKind::Number:
                out += "@ANSWER " + ToString(value) + (answer.tolerance.empty() ? "" : " " + answer.tolerance) +
                    " \"" + text + "\"\n";
                break;
            }
        }
        if (hash)
            bank.Note(question.line, CMessage(BankText::Hash));
    }
    return out;
}

void CKvilLines::Add(std::string_view rawLine) {
    ++m_count;
    std::string_view line = Trimmed(rawLine);
    if (line.empty() || line.front() != '@')
        return;
    line = line.substr(0, line.find('#'));
    std::string upper(line);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (upper.rfind("@QUESTION", 0) == 0) {
        // As the parser: RADIO begins a question, then CHECK begins another.
        for (const char* word : {"RADIO", "CHECK"}) {
            if (upper.find(word, 1) != std::string::npos) {
                m_questions.push_back(m_count);
                m_items.emplace_back();
            }
        }
        // The typed questions' words stand alone after the command word.
        if (m_questions.empty() || m_questions.back() != m_count) {
            std::string_view word = Trimmed(std::string_view(upper).substr(std::string_view("@QUESTION").size()));
            if (word == "WORD" || word == "NUMBER") {
                m_questions.push_back(m_count);
                m_items.emplace_back();
            }
        }
        return;
    }
    if (!m_items.empty())
        m_items.back().push_back(m_count);
}

long long CKvilLines::QuestionLine(std::size_t question) const {
    return question < m_questions.size() ? m_questions[question] : 1;
}

long long CKvilLines::ItemLine(std::size_t question, std::size_t item) const {
    if (question < m_items.size() && item < m_items[question].size())
        return m_items[question][item];
    return QuestionLine(question);
}

namespace {

CBankKind BankKindOf(CQuestionType type) {
    switch (type) {
    case CQuestionType::Radio:
        return CBankKind::Radio;
    case CQuestionType::Check:
        return CBankKind::Check;
    case CQuestionType::Word:
        return CBankKind::Word;
    case CQuestionType::Number:
        return CBankKind::Number;
    }
    return CBankKind::Radio;
}

// A tolerance as the shortest text that reads back as the same number.
std::string NumberText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

CBank BankFromTest(const CLoadedTest& test, const CKvilLines& lines) {
    CBank bank;
    for (const CDirective& directive : test.directives.understood)
        if (directive.word.rfind("KEEP", 0) != 0)
            bank.Note(directive.line, CMessage(BankText::Directive, {directive.word}));
    std::int64_t lowestTotal = 0;
    long long firstNegative = 0;
    for (std::size_t q = 0; q < test.questions.size(); ++q) {
        const CQuestion& source = *test.questions[q];
        CBankQuestion question;
        question.line = lines.QuestionLine(q);
        question.kind = BankKindOf(source.m_type);
        std::vector<std::int64_t> points;
        bool mixed = false;
        for (int i = 0; i < source.GetItemCount(); ++i) {
            const long long line = lines.ItemLine(q, static_cast<std::size_t>(i));
            switch (source.Kind(i)) {
            case CItemKind::Text:
                question.body.push_back({false, NormalizeText(source.Text(i)), {}, {}});
                if (question.body.back().text.empty())
                    question.body.pop_back();
                continue;
            case CItemKind::Radio:
                mixed |= question.kind != CBankKind::Radio;
                break;
            case CItemKind::Check:
                mixed |= question.kind != CBankKind::Check;
                if (source.PointsUnchecked(i) != 0)
                    bank.Note(line, CMessage(BankText::UntickedPoints, {ToString(source.PointsUnchecked(i))}));
                break;
            case CItemKind::Picture: {
                // The picture's bytes go with it where the target carries them (Moodle XML).
                const CPicture* picture = source.PictureAt(static_cast<std::size_t>(i));
                CBankPart part{true, picture ? picture->file : std::string(), std::string(source.Text(i)), {}};
                if (picture && test.pictures)
                    part.bytes = test.pictures->Read(picture->file).bytes;
                question.body.push_back(std::move(part));
                continue;
            }
            case CItemKind::Answer: {
                mixed |= question.kind != CBankKind::Word && question.kind != CBankKind::Number;
                const double tolerance =
                    static_cast<std::size_t>(i) < source.m_tolerances.size() ? source.m_tolerances[i] : 0.0;
                // A number as the formats write it: a decimal point, whatever the test wrote.
                std::string text = NormalizeText(source.Text(i));
                if (question.kind == CBankKind::Number)
                    if (const std::optional<double> value = ReadTypedNumber(text))
                        text = NumberText(*value);
                question.answers.push_back(
                    {std::move(text), {}, tolerance != 0.0 ? NumberText(tolerance) : std::string(), line});
                points.push_back(source.PointsChecked(i));
                continue;
            }
            }
            question.answers.push_back({NormalizeText(source.Text(i)), {}, {}, line});
            points.push_back(source.PointsChecked(i));
        }
        if (mixed)
            bank.Note(question.line, CMessage(BankText::MixedKinds, {KindWord(question.kind)}));
        if (question.answers.empty()) {
            bank.Note(question.line, CMessage(BankText::EmptyQuestion));
            continue;
        }
        std::int64_t best = 0, lowest = 0, largest = 1;
        for (const std::int64_t p : points) {
            largest = std::max(largest, p < 0 ? -p : p);
            // One answer counts in a choice and in a typed question, every ticked one in a CHECK.
            if (question.kind != CBankKind::Check) {
                best = std::max(best, p);
                lowest = std::min(lowest, p);
            } else {
                best += std::max<std::int64_t>(p, 0);
                lowest += std::min<std::int64_t>(p, 0);
            }
        }
        if (best <= 0)
            bank.Note(question.line, CMessage(BankText::NoRightAnswer));
        const std::int64_t whole = best > 0 ? best : largest;
        for (std::size_t a = 0; a < points.size(); ++a) {
            CWeight weight = WeightOf(points[a], whole);
            const CWeight limit{weight.units < 0 ? -100 : 100, 0};
            if (weight.units < -100 * kPow10[weight.decimals] || weight.units > 100 * kPow10[weight.decimals]) {
                bank.Note(question.answers[a].line,
                          CMessage(BankText::WeightClamped,
                                     {ToString(points[a]), ToString(whole), WeightText(weight), WeightText(limit)}));
                weight = limit;
            }
            question.answers[a].weight = weight;
        }
        question.bestPoints = static_cast<int>(std::min<std::int64_t>(best, 1 << 30));
        if (lowest < 0 && firstNegative == 0)
            firstNegative = question.line;
        lowestTotal += lowest;
        bank.questions.push_back(std::move(question));
    }
    if (lowestTotal < 0)
        bank.Note(firstNegative, CMessage(BankText::NegativeTotal, {ToString(lowestTotal)}));
    return bank;
}
