// SPDX-License-Identifier: GPL-3.0-or-later
#include "GiftFormat.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "HtmlText.h"

namespace {

constexpr std::string_view kSpecial = "~=#{}:\\";
constexpr std::string_view kBlank = " \t\n";
constexpr std::string_view kMissingWord = "_____";

// The lines of one question, joined by "\n", and where each begins.
struct CChunk {
    std::string text;
    std::vector<std::size_t> starts;
    std::vector<long long> lines;
    std::vector<std::string> comments;
    long long LineAt(std::size_t offset) const {
        const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
        return lines[static_cast<std::size_t>(it - starts.begin()) - (it == starts.begin() ? 0 : 1)];
    }
};

// The first of `chars` at or after `from` (before `end`) that no backslash escapes.
std::size_t FindUnescaped(std::string_view text, std::size_t from, std::size_t end, std::string_view chars) {
    for (std::size_t i = from; i < end; ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (chars.find(text[i]) != std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i, std::size_t end) {
    while (i < end && kBlank.find(text[i]) != std::string_view::npos)
        ++i;
    return i;
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(kBlank) == std::string_view::npos; }

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

class CQuestionReader {
public:
    CQuestionReader(const CChunk& chunk, CBank& bank) : m_chunk(chunk), m_text(chunk.text), m_bank(bank) {}
    void Read();

private:
    struct CRawAnswer {
        char marker = '=';
        std::optional<CWeight> weight;
        std::string text;
        long long line = 0;
    };
    long long Line(std::size_t offset) const { return m_chunk.LineAt(offset); }
    bool Fault(std::size_t offset, CMessage message) {
        m_bank.Fault(Line(offset), std::move(message));
        return false;
    }
    // The text of `raw` (starting at `offset`) with its escapes resolved; "\n" is a line end.
    bool Unescape(std::size_t offset, std::size_t end, std::string& out);
    bool ReadAnswers(std::size_t from, std::size_t end, std::vector<CRawAnswer>& answers);
    bool ReadNumber(std::string_view form, std::size_t offset, CBankAnswer& answer);
    void NoteFeedback() {
        if (!m_feedback)
            m_bank.Note(m_question.line, CMessage(BankText::Feedback));
        m_feedback = true;
    }
    bool ReadChoices(std::size_t from, std::size_t end);
    bool ReadNumbers(std::size_t from, std::size_t end);
    void SetBody(const std::string& before, const std::string& after, bool html);

    const CChunk& m_chunk;
    std::string_view m_text;
    CBank& m_bank;
    CBankQuestion m_question;
    bool m_feedback = false;
};

bool CQuestionReader::Unescape(std::size_t offset, std::size_t end, std::string& out) {
    out.clear();
    for (std::size_t i = offset; i < end; ++i) {
        if (m_text[i] != '\\') {
            out += m_text[i];
            continue;
        }
        if (i + 1 >= end)
            return Fault(i, CMessage(GiftText::UnknownEscape, {""}));
        const char next = m_text[++i];
        if (next == 'n')
            out += '\n';
        else if (kSpecial.find(next) != std::string_view::npos)
            out += next;
        else {
            // The whole character after the backslash, however many bytes it takes.
            std::size_t length = 1;
            while (i + length < end && (static_cast<unsigned char>(m_text[i + length]) & 0xC0) == 0x80 && length < 4)
                ++length;
            return Fault(i - 1, CMessage(GiftText::UnknownEscape, {std::string(m_text.substr(i, length))}));
        }
    }
    return true;
}

void CQuestionReader::SetBody(const std::string& before, const std::string& after, bool html) {
    std::string whole = before;
    if (!IsBlankText(after))
        whole += std::string(kMissingWord) + after;  // the blanks around the braces are the teacher's
    if (html) {
        for (CBankPart& part : HtmlToParts(whole)) {
            if (part.picture)
                m_bank.Note(m_question.line, CMessage(BankText::PictureLink, {part.text}));
            else
                m_question.body.push_back(std::move(part));
        }
        return;
    }
    std::size_t start = 0;
    while (start <= whole.size()) {
        const std::size_t end = std::min(whole.find('\n', start), whole.size());
        std::string line = NormalizeText(std::string_view(whole).substr(start, end - start));
        if (!line.empty())
            m_question.body.push_back({false, std::move(line), {}, {}});
        start = end + 1;
    }
}

bool CQuestionReader::ReadAnswers(std::size_t from, std::size_t end, std::vector<CRawAnswer>& answers) {
    std::size_t i = SkipBlanks(m_text, from, end);
    while (i < end) {
        const char marker = m_text[i];
        if (marker != '=' && marker != '~') {
            const std::size_t stop = std::min(m_text.find('\n', i), end);
            return Fault(i, CMessage(GiftText::ExpectedMarker, {NormalizeText(m_text.substr(i, stop - i))}));
        }
        CRawAnswer answer;
        answer.marker = marker;
        answer.line = Line(i);
        ++i;
        if (i < end && m_text[i] == '%') {
            const std::size_t close = m_text.find('%', i + 1);
            if (close == std::string_view::npos || close >= end)
                return Fault(i, CMessage(GiftText::UnclosedWeight));
            const std::string_view written = m_text.substr(i + 1, close - i - 1);
            answer.weight = ParseWeight(written);
            if (!answer.weight)
                return Fault(i, CMessage(BankText::BadWeight, {NormalizeText(written)}));
            i = close + 1;
        }
        const std::size_t textEnd = std::min(FindUnescaped(m_text, i, end, "=~#"), end);
        std::string text;
        if (!Unescape(i, textEnd, text))
            return false;
        answer.text = NormalizeText(text);
        i = textEnd;
        if (i < end && m_text[i] == '#') {
            NoteFeedback();
            i = std::min(FindUnescaped(m_text, i + 1, end, "=~"), end);
        }
        answers.push_back(std::move(answer));
        i = SkipBlanks(m_text, i, end);
    }
    return true;
}

bool CQuestionReader::ReadChoices(std::size_t from, std::size_t end) {
    std::vector<CRawAnswer> raw;
    if (!ReadAnswers(from, end, raw))
        return false;
    if (raw.empty()) {
        m_bank.Note(m_question.line, CMessage(BankText::Essay));
        return false;
    }
    const auto right = std::count_if(raw.begin(), raw.end(), [](const CRawAnswer& a) { return a.marker == '='; });
    const bool weighted = std::any_of(raw.begin(), raw.end(), [](const CRawAnswer& a) { return a.weight.has_value(); });
    for (const CRawAnswer& answer : raw) {
        if (answer.marker == '=' && answer.text.find("->") != std::string::npos) {
            m_bank.Note(m_question.line, CMessage(BankText::Matching));
            return false;
        }
    }
    if (right == static_cast<long>(raw.size()))
        m_question.kind = CBankKind::Word;
    else if (right == 1)
        m_question.kind = CBankKind::Radio;
    else if (right >= 2 || weighted)
        m_question.kind = CBankKind::Check;
    else {
        m_question.kind = CBankKind::Radio;
        m_bank.Note(m_question.line, CMessage(BankText::NoRightAnswer));
    }
    // Several right answers share 100 %, as in Moodle's multiple answers.
    const CWeight rightWeight = m_question.kind == CBankKind::Check && right >= 2 ? WeightOf(1, right) : kFullWeight;
    for (CRawAnswer& answer : raw) {
        const CWeight weight = answer.weight ? *answer.weight : answer.marker == '=' ? rightWeight : CWeight{};
        if (m_question.kind == CBankKind::Word && answer.text.find('*') != std::string::npos && answer.text != "*")
            m_bank.Note(answer.line, CMessage(BankText::Wildcard, {answer.text}));
        m_question.answers.push_back({std::move(answer.text), weight, {}, answer.line});
    }
    return true;
}

bool CQuestionReader::ReadNumber(std::string_view form, std::size_t offset, CBankAnswer& answer) {
    const std::string written = NormalizeText(form);
    std::string_view text = written;
    const std::size_t range = text.find("..");
    const std::size_t colon = text.find(':');
    auto number = [&](std::string_view part) { return IsDecimalNumber(part); };
    if (range != std::string_view::npos) {
        const std::string_view low = text.substr(0, range), high = text.substr(range + 2);
        double a = 0, b = 0;
        if (!number(low) || !number(high))
            return Fault(offset, CMessage(BankText::BadNumber, {written}));
        std::from_chars(low.data() + (low.front() == '+'), low.data() + low.size(), a);
        std::from_chars(high.data() + (high.front() == '+'), high.data() + high.size(), b);
        if (a > b)
            return Fault(offset, CMessage(GiftText::NumberRange, {written}));
        char buffer[64];
        const auto value = std::to_chars(buffer, buffer + sizeof buffer, a / 2 + b / 2);
        answer.text.assign(buffer, value.ptr);
        const auto tolerance = std::to_chars(buffer, buffer + sizeof buffer, b / 2 - a / 2);
        answer.tolerance.assign(buffer, tolerance.ptr);
        return true;
    }
    const std::string_view value = text.substr(0, colon);
    const std::string_view tolerance = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (!number(value) || (colon != std::string_view::npos && (!number(tolerance) || tolerance.front() == '-')))
        return Fault(offset, CMessage(BankText::BadNumber, {written}));
    answer.text = std::string(value);
    answer.tolerance = std::string(tolerance);
    return true;
}

bool CQuestionReader::ReadNumbers(std::size_t from, std::size_t end) {
    m_question.kind = CBankKind::Number;
    const std::size_t first = SkipBlanks(m_text, from, end);
    if (first < end && (m_text[first] == '=' || m_text[first] == '~')) {
        std::vector<CRawAnswer> raw;
        if (!ReadAnswers(first, end, raw))
            return false;
        for (const CRawAnswer& a : raw) {
            if (a.marker == '~')
                return Fault(from, CMessage(GiftText::TildeInNumber));
            CBankAnswer answer{{}, a.weight ? *a.weight : kFullWeight, {}, a.line};
            if (!ReadNumber(a.text, from, answer))
                return false;
            m_question.answers.push_back(std::move(answer));
        }
    } else {
        const std::size_t feedback = std::min(FindUnescaped(m_text, first, end, "#"), end);
        if (feedback < end)
            NoteFeedback();
        CBankAnswer answer{{}, kFullWeight, {}, Line(first)};
        if (!ReadNumber(m_text.substr(first, feedback - first), first, answer))
            return false;
        m_question.answers.push_back(std::move(answer));
    }
    if (m_question.answers.empty()) {
        m_bank.Note(m_question.line, CMessage(BankText::NoAnswers));
        return false;
    }
    return true;
}

void CQuestionReader::Read() {
    const std::size_t n = m_text.size();
    std::size_t pos = SkipBlanks(m_text, 0, n);
    m_question.line = Line(pos);
    m_question.comments = m_chunk.comments;
    if (m_text.substr(pos, 2) == "::") {
        const std::size_t close = m_text.find("::", pos + 2);
        if (close == std::string_view::npos) {
            Fault(pos, CMessage(GiftText::UnclosedName));
            return;
        }
        std::string name;
        if (!Unescape(pos + 2, close, name))
            return;
        if (std::string normalized = NormalizeText(name); !normalized.empty())
            m_question.comments.push_back(std::move(normalized));
        pos = SkipBlanks(m_text, close + 2, n);
    }
    bool html = false;
    for (const std::string_view format : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (m_text.substr(pos, format.size()) == format) {
            html = format == "[html]";
            pos += format.size();
            break;
        }
    }
    const std::size_t open = FindUnescaped(m_text, pos, n, "{");
    if (open == std::string_view::npos) {
        if (const std::size_t stray = FindUnescaped(m_text, pos, n, "}"); stray != std::string_view::npos)
            Fault(stray, CMessage(GiftText::StrayClose));
        else
            m_bank.Note(m_question.line, CMessage(BankText::Description));
        return;
    }
    const std::size_t close = FindUnescaped(m_text, open + 1, n, "{}");
    if (close == std::string_view::npos) {
        Fault(open, CMessage(GiftText::Unclosed));
        return;
    }
    if (m_text[close] == '{') {
        Fault(close, CMessage(GiftText::Nested));
        return;
    }
    if (const std::size_t again = FindUnescaped(m_text, close + 1, n, "{}"); again != std::string_view::npos) {
        Fault(again, CMessage(m_text[again] == '{' ? GiftText::TwoBlocks : GiftText::StrayClose));
        return;
    }
    std::string before, after;
    if (!Unescape(pos, open, before) || !Unescape(close + 1, n, after))
        return;
    std::size_t end = close;
    const std::size_t first = SkipBlanks(m_text, open + 1, end);
    if (first == end) {
        m_bank.Note(m_question.line, CMessage(BankText::Essay));
        return;
    }
    // "####" begins the feedback of the whole question.
    for (std::size_t hash = FindUnescaped(m_text, first + 1, end, "#"); hash != std::string_view::npos;
         hash = FindUnescaped(m_text, hash + 1, end, "#")) {
        if (m_text.substr(hash, 4) == "####") {
            m_bank.Note(m_question.line, CMessage(BankText::GeneralFeedback));
            end = hash;
            break;
        }
    }
    bool read = false;
    if (m_text[first] == '#') {
        read = ReadNumbers(first + 1, end);
    } else {
        const std::size_t feedback = std::min(FindUnescaped(m_text, first, end, "#"), end);
        const std::string word = Upper(NormalizeText(m_text.substr(first, feedback - first)));
        if (word == "T" || word == "TRUE" || word == "F" || word == "FALSE") {
            if (feedback < end)
                NoteFeedback();
            const bool truth = word.front() == 'T';
            const long long line = Line(first);
            m_question.kind = CBankKind::Radio;
            m_question.answers.push_back({std::string(kTrueText), truth ? kFullWeight : CWeight{}, {}, line});
            m_question.answers.push_back({std::string(kFalseText), truth ? CWeight{} : kFullWeight, {}, line});
            read = true;
        } else {
            read = ReadChoices(first, end);
        }
    }
    if (!read)
        return;
    SetBody(before, after, html);
    m_bank.questions.push_back(std::move(m_question));
}

// GIFT's escapes for `text`; "＃" (what an import makes of "#") goes back to "#".
std::string Escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\xEF\xBC\x83") {
            out += "\\#";
            i += 2;
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            if (kSpecial.find(text[i]) != std::string_view::npos)
                out += '\\';
            out += text[i];
        }
    }
    return out;
}

// A weight in units of 10^-kMaxWeightDecimals %, for comparing.
std::int64_t WeightValue(CWeight weight) { return PointsOf(weight, 100 * 10000000); }

// An answer's mark, its weight and its text; the weight may be left out when it is `usual`, unless
// the text begins with "%", which would read as a weight.
std::string Answer(char marker, CWeight weight, CWeight usual, const std::string& text);

std::string WeightMark(CWeight weight) {
    std::string mark(1, '%');
    mark += WeightText(weight);
    mark += '%';
    return mark;
}

std::string Answer(char marker, CWeight weight, CWeight usual, const std::string& text) {
    std::string out(1, marker);
    if (weight != usual || text.rfind('%', 0) == 0)
        out += WeightMark(weight);
    return out + text;
}

}  // namespace

CBank ReadGift(std::string_view bytes) {
    CBank bank;
    const std::vector<std::string> lines = BankLines(bytes, bank);
    CChunk chunk;
    std::vector<std::string> comments;
    auto flush = [&] {
        if (!chunk.starts.empty()) {
            chunk.comments.insert(chunk.comments.begin(), comments.begin(), comments.end());
            comments.clear();
            // A category only groups questions in Moodle's bank: it stays a comment of the next.
            const std::size_t first = chunk.text.find_first_not_of(kBlank);
            if (first != std::string::npos && chunk.text.compare(first, 9, "$CATEGORY") == 0) {
                comments = std::move(chunk.comments);
                comments.push_back(NormalizeText(chunk.text));
            } else {
                CQuestionReader(chunk, bank).Read();
            }
        }
        chunk = CChunk{};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            flush();
            continue;
        }
        if (line.compare(first, 2, "//") == 0) {
            if (std::string comment = NormalizeText(std::string_view(line).substr(first + 2)); !comment.empty())
                (chunk.starts.empty() ? comments : chunk.comments).push_back(std::move(comment));
            continue;
        }
        if (!chunk.starts.empty())
            chunk.text += '\n';
        chunk.starts.push_back(chunk.text.size());
        chunk.lines.push_back(static_cast<long long>(i) + 1);
        chunk.text += line;
    }
    flush();
    return bank;
}

std::string WriteGift(const CBank& bank, std::vector<CBankNote>& notes) {
    auto note = [&](long long line, const CMessage& message) { notes.push_back({line, message, false}); };
    std::string out;
    const CPointsChoice choice = ChoosePoints(bank);
    int commonBest = -1;
    for (const CBankQuestion& question : bank.questions)
        if (question.bestPoints > 0)
            commonBest = commonBest == -1 || commonBest == question.bestPoints ? question.bestPoints : 0;
    if (commonBest > 0 && commonBest != choice.points && !bank.questions.empty())
        note(bank.questions.front().line,
             CMessage(BankText::GiftSamePoints, {PointsMessage(commonBest), std::to_string(commonBest)}));
    for (const CBankQuestion& question : bank.questions) {
        if (commonBest == 0 && question.bestPoints > 0 && question.bestPoints != choice.points)
            note(question.line, CMessage(BankText::GiftPoints, {PointsMessage(question.bestPoints),
                                                                   PointsMessage(choice.points)}));
        std::string text;
        for (const CBankPart& part : question.body) {
            if (part.picture) {
                note(question.line, CMessage(BankText::GiftPicture, {part.text}));
                continue;
            }
            if (!text.empty())
                text += "\\n";
            text += Escaped(part.text);
        }
        // What would begin a comment, a category or a format at the start is kept text by a format.
        if (text.rfind("//", 0) == 0 || text.rfind("$CATEGORY", 0) == 0 || text.rfind("[", 0) == 0)
            text.insert(0, "[moodle]");
        std::vector<std::string> answers;
        auto rightText = [&](const CBankAnswer& answer) {
            std::string escaped = Escaped(answer.text);
            for (std::size_t at = escaped.find("->"); at != std::string::npos; at = escaped.find("->", at)) {
                escaped.replace(at, 2, "- >");
                note(answer.line, CMessage(BankText::GiftArrow));
            }
            return escaped;
        };
        for (const CBankAnswer& answer : question.answers)
            if (!IsMoodleWeight(answer.weight))
                note(answer.line, CMessage(BankText::MoodleWeight, {WeightText(answer.weight)}));
        std::string block;
        switch (question.kind) {
        case CBankKind::Radio: {
            const auto& a = question.answers;
            if (a.size() == 2 && a[0].text == kTrueText && a[1].text == kFalseText &&
                ((a[0].weight == kFullWeight && a[1].weight == CWeight{}) ||
                 (a[1].weight == kFullWeight && a[0].weight == CWeight{}))) {
                block = a[0].weight == kFullWeight ? "TRUE" : "FALSE";
                break;
            }
            if (a.size() == 1)
                note(question.line, CMessage(BankText::GiftOneChoice));
            // The one "=" marks the best answer; every other weight is written.
            std::size_t best = 0;
            for (std::size_t i = 1; i < a.size(); ++i)
                if (WeightValue(a[i].weight) > WeightValue(a[best].weight))
                    best = i;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i == best)
                    answers.push_back(Answer('=', a[i].weight, kFullWeight, rightText(a[i])));
                else
                    answers.push_back(Answer('~', a[i].weight, CWeight{}, Escaped(a[i].text)));
            }
            break;
        }
        case CBankKind::Check:
            for (const CBankAnswer& answer : question.answers)
                answers.push_back("~" + WeightMark(answer.weight) + Escaped(answer.text));
            break;
        case CBankKind::Word:
            for (const CBankAnswer& answer : question.answers)
                answers.push_back(Answer('=', answer.weight, kFullWeight, rightText(answer)));
            break;
        case CBankKind::Number: {
            std::vector<const CBankAnswer*> kept;
            for (const CBankAnswer& answer : question.answers) {
                if (IsDecimalNumber(answer.text))
                    kept.push_back(&answer);
                else
                    note(answer.line, CMessage(BankText::GiftAnyNumber));
            }
            if (kept.empty())
                break;
            auto numberForm = [](const CBankAnswer& answer) {
                return answer.tolerance.empty() ? answer.text : answer.text + ":" + answer.tolerance;
            };
            if (kept.size() == 1 && kept.front()->weight == kFullWeight) {
                block = "#" + numberForm(*kept.front());
            } else {
                block = "#";
                for (const CBankAnswer* answer : kept)
                    answers.push_back(Answer('=', answer->weight, kFullWeight, numberForm(*answer)));
            }
            break;
        }
        }
        if (block.empty() && answers.empty()) {
            note(question.line, CMessage(BankText::NoAnswers));
            continue;
        }
        for (const std::string& comment : question.comments)
            out += "// " + comment + "\n";
        out += text + (text.empty() ? "{" : " {");
        if (answers.empty()) {
            out += block + "}\n\n";
            continue;
        }
        out += block + "\n";
        for (const std::string& answer : answers)
            out += "\t" + answer + "\n";
        out += "}\n\n";
    }
    return out;
}
