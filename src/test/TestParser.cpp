#include "TestParser.h"

#include <climits>
#include <cstdint>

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

std::string_view TrimBlanks(std::string_view s)
{
    std::size_t first = 0;
    while (first < s.size() && IsBlank(s[first]))
        ++first;
    std::size_t last = s.size();
    while (last > first && IsBlank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

// The position of the first digit or '-' at or after `from`, or npos.
std::size_t FindNumber(std::string_view line, std::size_t from)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (IsNumberChar(line[i]))
            return i;
    return std::string_view::npos;
}

// atoi at `at`: an optional '-', then digits up to the first other character; saturates at the
// limits of int.
int ReadNumber(std::string_view line, std::size_t at)
{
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
std::optional<std::string_view> QuotedText(std::string_view work)
{
    const std::size_t first = work.find('"');
    const std::size_t last = work.rfind('"');
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    return work.substr(first + 1, last - first - 1);
}

}  // namespace

std::string CParseError::Text() const
{
    return message + " ,строка " + std::to_string(line);
}

CTestParser::CTestParser(CQuestionList& questions) : m_questions(questions) {}

bool CTestParser::ParseLine(std::string_view line)
{
    if (m_error)
        return false;
    ++m_lineIndex;
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return true;
    trimmed = trimmed.substr(0, trimmed.find('#'));
    if (trimmed.front() != '@')
        return Fail(kBadLine);

    m_work.assign(trimmed);
    UpperCp1251InPlace(m_work);
    const std::string_view work = m_work;

    if (work.starts_with("@QUESTION")) {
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
    if (work.starts_with("@TEXT")) {
        const auto text = QuotedText(work);
        if (!text)
            return Fail(kBadText);
        return AddItem(*text, ITEM_TEXT, 0, 0);
    }
    const bool isCase = work.starts_with("@CASE");
    if (isCase || work.starts_with("@ITEM")) {
        const auto text = QuotedText(work);
        if (!text)
            return Fail(kBadCase);
        // The numbers come from the line as stored: untrimmed, with its comment and its case.
        const std::size_t first = FindNumber(line, kNumberStart);
        if (first == std::string_view::npos)
            return Fail(kBadCase);
        const int pointsChecked = ReadNumber(line, first);
        if (isCase)
            return AddItem(*text, ITEM_RADIO, pointsChecked, 0);
        std::size_t afterFirst = first;
        while (afterFirst < line.size() && IsNumberChar(line[afterFirst]))
            ++afterFirst;
        const std::size_t second = FindNumber(line, afterFirst);
        if (second == std::string_view::npos)
            return Fail(kBadCase);
        return AddItem(*text, ITEM_CHECK, pointsChecked, ReadNumber(line, second));
    }
    return Fail(kUnknownCommand);
}

std::optional<CParseError> CTestParser::Finish()
{
    if (m_inProgress)
        m_questions.push_back(std::move(m_inProgress));
    return m_error;
}

void CTestParser::BeginQuestion()
{
    if (m_inProgress)
        m_questions.push_back(std::move(m_inProgress));
    m_inProgress = std::make_unique<CQuestion>();
}

bool CTestParser::AddItem(std::string_view text, int kind, int pointsChecked, int pointsUnchecked)
{
    if (!m_inProgress)
        return Fail(kNoQuestion);
    m_inProgress->AddItem(std::string(text), kind, pointsChecked, pointsUnchecked);
    return true;
}

bool CTestParser::Fail(std::string_view message)
{
    m_error = CParseError{m_lineIndex, std::string(message)};
    return false;
}

std::optional<CParseError> ParseTest(const std::vector<std::string>& lines, CQuestionList& questions)
{
    CTestParser parser(questions);
    for (const std::string& line : lines)
        if (!parser.ParseLine(line))
            break;
    return parser.Finish();
}

CLoadResult LoadTest(CByteSource& source, CQuestionList& questions, std::vector<std::string>* lines)
{
    CLoadResult result;
    result.encoding = DetectEncoding(source);
    CTestParser parser(questions);
    ReadLines(source, result.encoding, [&](std::string_view line) {
        if (lines)
            lines->emplace_back(line);
        return parser.ParseLine(line);
    });
    result.error = parser.Finish();
    return result;
}
