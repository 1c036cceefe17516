#include "Directives.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

// A directive's word, how its arguments must be written, and what the pupil sees without it.
struct CDirectiveRule {
    std::string_view word;
    std::string_view usage;
    std::string_view ignored;
};

constexpr CDirectiveRule kJournal{"JOURNAL", WarningText::JournalUsage, WarningText::JournalIgnored};
constexpr CDirectiveRule kGrade{"GRADE", WarningText::GradeUsage, WarningText::GradeIgnored};
constexpr CDirectiveRule kNavigation{"NAVIGATION", WarningText::NavigationUsage,
                                     WarningText::NavigationIgnored};
constexpr CDirectiveRule kShuffle{"SHUFFLE", WarningText::ShuffleUsage, WarningText::ShuffleIgnored};
constexpr CDirectiveRule kTime{"TIME", WarningText::TimeUsage, WarningText::TimeIgnored};
constexpr const CDirectiveRule* kSpecs[] = {&kJournal, &kGrade, &kNavigation, &kShuffle, &kTime};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLatin(c) || IsDigit(c) || c == '_'; }
// Where an argument may end: a blank, the end of the line, or a comment after the arguments.
bool EndsArgument(std::string_view s, std::size_t at) {
    return at >= s.size() || IsBlank(s[at]) || s[at] == '#';
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return out;
}

std::size_t SkipBlanks(std::string_view s, std::size_t at) {
    while (at < s.size() && IsBlank(s[at]))
        ++at;
    return at;
}

// Where the word of a directive line starts, or npos when the line is no directive.
std::size_t WordStart(std::string_view line) {
    std::size_t at = SkipBlanks(line, 0);
    if (line.substr(at, 2) != "#!")
        return std::string_view::npos;
    at = SkipBlanks(line, at + 2);
    return at < line.size() && IsLatin(line[at]) ? at : std::string_view::npos;
}

enum class CArgumentKind { Number, Word, Text };

struct CArgument {
    CArgumentKind kind = CArgumentKind::Word;
    std::string value;  // as written, quotes removed
};

struct CArguments {
    std::vector<CArgument> list;
    std::string written;
    bool unclosedQuote = false;
    std::string badArgument;  // the first argument that cannot be read, or empty
};

// Splits the arguments: quoted texts (to the next quote), whole numbers, bare Latin words; a '#'
// outside quotes starts a comment.
CArguments SplitArguments(std::string_view rest) {
    CArguments arguments;
    std::size_t writtenStart = std::string_view::npos, writtenEnd = 0;
    std::size_t at = SkipBlanks(rest, 0);
    while (at < rest.size() && rest[at] != '#') {
        const std::size_t start = at;
        CArgument argument;
        if (rest[at] == '"') {
            const std::size_t close = rest.find('"', at + 1);
            if (close == std::string_view::npos) {
                arguments.unclosedQuote = true;
                return arguments;
            }
            argument = {CArgumentKind::Text, std::string(rest.substr(at + 1, close - at - 1))};
            at = close + 1;
        } else if (rest[at] == '-' || IsDigit(rest[at])) {
            const std::size_t digits = at + (rest[at] == '-' ? 1 : 0);
            std::size_t end = digits;
            while (end < rest.size() && IsDigit(rest[end]))
                ++end;
            if (end > digits) {  // a lone '-' is no number
                argument = {CArgumentKind::Number, std::string(rest.substr(start, end - start))};
                at = end;
            }
        } else if (IsLatin(rest[at])) {
            while (at < rest.size() && IsWordChar(rest[at]))
                ++at;
            argument = {CArgumentKind::Word, std::string(rest.substr(start, at - start))};
        }
        if (at == start || !EndsArgument(rest, at)) {
            std::size_t end = start;
            while (end < rest.size() && !IsBlank(rest[end]))
                ++end;
            arguments.badArgument = rest.substr(start, end - start);
            return arguments;
        }
        if (writtenStart == std::string_view::npos)
            writtenStart = start;
        writtenEnd = at;
        arguments.list.push_back(std::move(argument));
        at = SkipBlanks(rest, at);
    }
    if (writtenStart != std::string_view::npos)
        arguments.written = rest.substr(writtenStart, writtenEnd - writtenStart);
    return arguments;
}

std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

std::optional<int> ToInt(const CArgument& argument) {
    if (argument.kind != CArgumentKind::Number)
        return std::nullopt;
    return ToInt(argument.value);
}

// A folder relative to the test file's folder that stays inside it, without its empty and "."
// parts ("./a//b/" is "a/b"), or nothing.
std::optional<std::string> FolderInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string folder;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part == "..")
            return std::nullopt;
        for (const char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return std::nullopt;
        if (part.empty() || part == ".")
            continue;
        if (!folder.empty())
            folder += '/';
        folder += part;
    }
    if (folder.empty())
        return std::nullopt;
    return folder;
}

}  // namespace

bool CDirectiveReader::IsDirectiveLine(std::string_view line) {
    return WordStart(line) != std::string_view::npos;
}

void CDirectiveReader::ReadLine(std::string_view line) {
    ++m_lineIndex;
    if (IsDirectiveLine(line))
        Read(line);
}

void CDirectiveReader::ReadLine(std::string_view raw, CEncoding encoding) {
    ++m_lineIndex;
    // "#!" and the Latin letters of the word are ASCII in every encoding a test may have.
    if (!IsDirectiveLine(raw))
        return;
    m_decoded.clear();
    AppendDecodedLine(raw, encoding, m_decoded);
    Read(m_decoded);
}

void CDirectiveReader::Warn(std::string_view text, std::initializer_list<std::string_view> values) {
    m_warnings.Add(m_lineIndex, text, values);
}

void CDirectiveReader::Read(std::string_view line) {
    const std::size_t wordStart = WordStart(line);
    std::size_t wordEnd = wordStart;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd]))
        ++wordEnd;
    const std::string word = UpperAscii(line.substr(wordStart, wordEnd - wordStart));
    const auto found = std::find_if(std::begin(kSpecs), std::end(kSpecs),
                                    [&](const CDirectiveRule* rule) { return rule->word == word; });
    if (found == std::end(kSpecs)) {
        Warn(WarningText::UnknownDirective, {line.substr(wordStart, wordEnd - wordStart)});
        return;
    }
    const CDirectiveRule& rule = **found;
    const CArguments arguments = SplitArguments(line.substr(wordEnd));
    if (arguments.unclosedQuote)
        return Warn(WarningText::DirectiveUnclosedQuote, {rule.word, rule.ignored});
    if (!arguments.badArgument.empty())
        return Warn(WarningText::DirectiveBadArgument, {rule.word, arguments.badArgument, rule.ignored});
    const std::vector<CArgument>& args = arguments.list;
    CTestSettings& settings = m_result.settings;

    // Only the first of a directive that holds once takes effect.
    if (&rule != &kGrade) {
        for (const CDirective& before : m_result.understood) {
            if (before.word == rule.word) {
                Warn(WarningText::DirectiveRepeated, {rule.word, std::to_string(before.line), rule.ignored});
                return;
            }
        }
    }

    if (&rule == &kJournal) {
        if (args.size() != 1 || args[0].kind == CArgumentKind::Number)
            return Warn(rule.usage);
        std::optional<std::string> folder = FolderInside(args[0].value);
        if (!folder)
            return Warn(WarningText::JournalOutside);
        settings.journal = std::move(*folder);
    } else if (&rule == &kGrade) {
        const std::optional<int> minimum = args.size() == 2 ? ToInt(args[1]) : std::nullopt;
        if (!minimum || args[0].value.empty())
            return Warn(rule.usage);
        for (const CDirective& before : m_result.understood)
            if (before.word == rule.word && ToInt(before.arguments[1]) == minimum)
                return Warn(WarningText::GradeRepeated, {std::to_string(before.line)});
        settings.grades.push_back({args[0].value, *minimum});
    } else if (&rule == &kNavigation) {
        if (!args.empty())
            return Warn(rule.usage);
        settings.navigation = true;
    } else if (&rule == &kShuffle) {
        const bool questions = args.size() == 1 && args[0].kind == CArgumentKind::Word &&
            UpperAscii(args[0].value) == "QUESTIONS";
        if (!args.empty() && !questions)
            return Warn(rule.usage);
        settings.shuffleAnswers = true;
        settings.shuffleQuestions = questions;
    } else if (&rule == &kTime) {
        const std::optional<int> minutes = args.size() == 1 ? ToInt(args[0]) : std::nullopt;
        if (!minutes || *minutes < 1 || *minutes > kMaxTimeMinutes)
            return Warn(rule.usage);
        settings.timeMinutes = *minutes;
    }

    CDirective directive{m_lineIndex, word, {}, arguments.written};
    for (const CArgument& argument : args)
        directive.arguments.push_back(argument.value);
    m_result.understood.push_back(std::move(directive));
}

CDirectives ReadDirectives(const std::vector<std::string>& lines, std::vector<CWarning>* warnings) {
    CWarnings found;
    CDirectiveReader reader(found);
    for (const std::string& line : lines)
        reader.ReadLine(line);
    if (warnings)
        *warnings = found.TakeInLineOrder();
    return reader.TakeResult();
}

std::string GradeFor(const std::vector<CGradeStep>& scale, long long total) {
    if (scale.empty())
        return {};
    const CGradeStep* best = nullptr;
    for (const CGradeStep& step : scale)
        if (step.minimum <= total && (!best || step.minimum > best->minimum))
            best = &step;
    return best ? best->mark : "-";
}
