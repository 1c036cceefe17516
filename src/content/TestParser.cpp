#include "TestParser.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "Codepage.h"

namespace {

constexpr std::string_view kBadLine = "Ошибка в файле описания теста";
constexpr std::string_view kUnknownCommand = "Команда не опознана";
constexpr std::string_view kBadQuestion = "Неверный параметр команды 'QUESTION'";
constexpr std::string_view kBadText = "Неверный параметр команды 'TEXT'";
constexpr std::string_view kBadCase = "Неверный параметр команды 'CASE'";
constexpr std::string_view kNoQuestion = "Перед этой строкой нет команды 'QUESTION'";

// Numbers of "@CASE" and "@ITEM" are looked for from here on: right after the command word.
constexpr std::size_t kNumberStart = 5;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

std::string_view TrimBlanks(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    std::size_t last = s.size();
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

// Whether `line` in capitals begins with `command` (ASCII capitals).
bool StartsWithCommand(std::string_view line, std::string_view command) {
    if (line.size() < command.size())
        return false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = line[i];
        if (c != command[i] && !(c >= 'a' && c <= 'z' && c - ('a' - 'A') == command[i]))
            return false;
    }
    return true;
}

// The position of the first digit or '-' at or after `from`, or npos.
std::size_t FindNumber(std::string_view line, std::size_t from) {
    for (std::size_t i = from; i < line.size(); ++i)
        if (IsNumberChar(line[i]))
            return i;
    return std::string_view::npos;
}

// atoi at `at`: an optional '-', then digits up to the first other character; saturates at the
// limits of int.
int ReadNumber(std::string_view line, std::size_t at) {
    bool negative = false;
    if (at < line.size() && line[at] == '-') {
        negative = true;
        ++at;
    }
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        value = value * 10 + (line[at] - '0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        return static_cast<int>(-value);  // -kLimit is INT_MIN
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The text strictly between the first and the last double quote, or nothing with fewer than two.
std::optional<std::string_view> QuotedText(std::string_view work) {
    const std::size_t first = work.find('"');
    const std::size_t last = work.rfind('"');
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    return work.substr(first + 1, last - first - 1);
}

}  // namespace

std::string CParseError::Text() const { return message + " ,строка " + std::to_string(line); }

CTestParser::CTestParser(CQuestionList& questions, CWarnings& warnings)
    : m_questions(questions), m_warnings(warnings) {}

bool CTestParser::ParseLine(std::string_view line) {
    return Parse(line, [](std::string_view text, std::string& out) {
        out.assign(text);
        UpperCp1251InPlace(out);
    });
}

bool CTestParser::ParseLine(std::string_view line, CEncoding encoding) {
    if (encoding == CEncoding::Cp866) {
        return Parse(line, [this](std::string_view text, std::string& out) {
            // Decoded into a reused buffer first, so that the text gets a string of its own size.
            if (m_decoded.size() < text.size() * 3 + 1)
                m_decoded.resize(text.size() * 3 + 1);
            char* end = WriteCp866AsUpperUtf8(text, m_decoded.data());
            out.assign(m_decoded.data(), end);
        });
    }
    return Parse(line, [](std::string_view text, std::string& out) {
        AppendUtf8Sanitized(text, out);
        UpperCp1251InPlace(out);
    });
}

// Everything that carries syntax is ASCII, and upper-casing changes no ASCII byte but a-z, so the
// parse works alike on UTF-8 and on undecoded lines; ill-formed UTF-8 never hides an ASCII byte.
template <typename Store> bool CTestParser::Parse(std::string_view line, Store store) {
    if (m_error)
        return false;
    ++m_lineIndex;
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return true;
    trimmed = trimmed.substr(0, trimmed.find('#'));
    if (trimmed.front() != '@')
        return Fail(kBadLine);

    // The working copy is the line in capitals. Upper-casing keeps every byte in its place, so
    // only the parts that are compared or kept are upper-cased: the command word (compared
    // without regard to case), a "@QUESTION" line, and the texts as they are stored.
    if (StartsWithCommand(trimmed, "@QUESTION")) {
        m_work.assign(trimmed);
        UpperCp1251InPlace(m_work);
        const std::string_view work = m_work;
        const bool radio = work.find("RADIO", 1) != std::string_view::npos;
        const bool check = work.find("CHECK", 1) != std::string_view::npos;
        if (radio)
            BeginQuestion();
        if (check)
            BeginQuestion();
        if (!radio && !check)
            return Fail(kBadQuestion);
        return true;
    }
    if (StartsWithCommand(trimmed, "@TEXT")) {
        const auto text = QuotedText(trimmed);
        if (!text)
            return Fail(kBadText);
        std::string stored;
        store(*text, stored);
        return AddItem(std::move(stored), ITEM_TEXT, 0, 0);
    }
    const bool isCase = StartsWithCommand(trimmed, "@CASE");
    if (isCase || StartsWithCommand(trimmed, "@ITEM")) {
        const auto text = QuotedText(trimmed);
        if (!text)
            return Fail(kBadCase);
        std::string stored;
        store(*text, stored);
        // The numbers come from the line as stored: untrimmed, with its comment and its case.
        const std::size_t first = FindNumber(line, kNumberStart);
        if (first == std::string_view::npos)
            return Fail(kBadCase);
        const int pointsChecked = ReadNumber(line, first);
        if (isCase)
            return AddItem(std::move(stored), ITEM_RADIO, pointsChecked, 0);
        std::size_t afterFirst = first;
        while (afterFirst < line.size() && IsNumberChar(line[afterFirst]))
            ++afterFirst;
        const std::size_t second = FindNumber(line, afterFirst);
        if (second == std::string_view::npos)
            return Fail(kBadCase);
        return AddItem(std::move(stored), ITEM_CHECK, pointsChecked, ReadNumber(line, second));
    }
    return Fail(kUnknownCommand);
}

bool CTestParser::IsFaultyWhateverFollows(std::string_view start) {
    for (const char c : start)
        if (!IsBlank(c))
            return c != '@' && c != '#';
    return false;
}

std::optional<CParseError> CTestParser::Finish() {
    if (!m_finished) {
        m_finished = true;
        AppendInProgress(!m_error);
        if (!m_error && m_questionCount == 0)
            m_warnings.Add(1, WarningText::NoQuestions);
    }
    return m_error;
}

void CTestParser::AppendInProgress(bool complete) {
    if (!m_inProgress)
        return;
    m_inProgress = false;
    if (complete) {
        const auto& kinds = m_items.m_kinds;
        if (std::none_of(kinds.begin(), kinds.end(), [](int kind) { return kind != ITEM_TEXT; }))
            m_warnings.Add(m_questionLine, WarningText::NoAnswers);
    }
    // The items gather in reused arrays; each question gets arrays of its exact size, which saves
    // most of the allocations of growing them one item at a time.
    auto question = std::make_unique<CQuestion>();
    question->m_kinds.assign(m_items.m_kinds.begin(), m_items.m_kinds.end());
    question->m_pointsChecked.assign(m_items.m_pointsChecked.begin(), m_items.m_pointsChecked.end());
    question->m_pointsUnchecked.assign(m_items.m_pointsUnchecked.begin(), m_items.m_pointsUnchecked.end());
    question->m_texts.assign(std::make_move_iterator(m_items.m_texts.begin()),
                             std::make_move_iterator(m_items.m_texts.end()));
    m_items.m_kinds.clear();
    m_items.m_pointsChecked.clear();
    m_items.m_pointsUnchecked.clear();
    m_items.m_texts.clear();
    m_questions.push_back(std::move(question));
}

void CTestParser::BeginQuestion() {
    AppendInProgress(true);
    m_inProgress = true;
    m_questionLine = m_lineIndex;
    ++m_questionCount;
}

bool CTestParser::AddItem(std::string text, int kind, int pointsChecked, int pointsUnchecked) {
    if (!m_inProgress)
        return Fail(kNoQuestion);
    m_items.AddItem(std::move(text), kind, pointsChecked, pointsUnchecked);
    return true;
}

bool CTestParser::Fail(std::string_view message) {
    m_error = CParseError{m_lineIndex, std::string(message)};
    return false;
}

std::optional<CParseError> ParseTest(const std::vector<std::string>& lines, CQuestionList& questions,
                                     std::vector<CWarning>* warnings) {
    CWarnings found;
    CTestParser parser(questions, found);
    for (const std::string& line : lines)
        if (!parser.ParseLine(line))
            break;
    auto error = parser.Finish();
    if (warnings)
        *warnings = found.TakeInLineOrder();
    return error;
}

namespace {

// The one loading loop: detect, read and parse, stopping at the first error. `done` is called
// after each line with the questions completed so far.
template <typename Done>
CLoadResult Load(CByteSource& source, CQuestionList& questions, std::vector<std::string>* lines, Done done) {
    CLoadResult result;
    result.encoding = DetectEncoding(source);
    CWarnings warnings;
    CTestParser parser(questions, warnings);
    CDirectiveReader directives(warnings);
    // A line too long for the read buffer whose start already makes it an error ends the parse
    // with its start alone, so that a huge file without line ends is never held whole.
    auto longLine = [&](auto parse) {
        return [&, parse](std::string_view start) {
            if (!CTestParser::IsFaultyWhateverFollows(start))
                return true;
            parse(start);
            return false;
        };
    };
    if (lines) {
        auto parse = [&](std::string_view line) {
            lines->emplace_back(line);
            directives.ReadLine(line);
            const bool more = parser.ParseLine(line);
            done(questions);
            return more;
        };
        ReadLines(source, result.encoding, parse, longLine(parse));
    } else {
        auto parse = [&](std::string_view line) {
            directives.ReadLine(line, result.encoding);
            const bool more = parser.ParseLine(line, result.encoding);
            done(questions);
            return more;
        };
        ReadRawLines(source, result.encoding, parse, longLine(parse));
    }
    result.error = parser.Finish();
    result.warnings = warnings.TakeInLineOrder();
    result.directives = directives.TakeResult();
    done(questions);
    return result;
}

}  // namespace

CLoadResult LoadTest(CByteSource& source, CQuestionList& questions, std::vector<std::string>* lines) {
    return Load(source, questions, lines, [](CQuestionList&) {});
}

CLoadResult LoadTest(CByteSource& source, const std::function<void(const CQuestion&)>& question) {
    CQuestionList completed;
    return Load(source, completed, nullptr, [&](CQuestionList& questions) {
        if (questions.empty())
            return;
        for (const auto& q : questions)
            question(*q);
        questions.clear();
    });
}
