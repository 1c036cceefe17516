// SPDX-License-Identifier: GPL-3.0-or-later
#include "Directives.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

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

// Why a directive line does not act: `text` (the row's usage when it has no source) with its %1
// standing for `value`. The warning reads "директива WORD: TEXT; IGNORED".
struct CDirectiveFault {
    CTextId text;
    std::string value;
};
using CApplied = std::optional<CDirectiveFault>;  // nothing: the line acts

// The fault "the arguments are not written as the usage says".
CDirectiveFault Usage(std::string value = {}) { return {{nullptr, nullptr}, std::move(value)}; }

// One directive word: its texts and what it does. Adding a directive is adding one row.
struct CDirectiveRow {
    std::string_view word;
    // How the arguments are written, with an example; a %1 stands for the value of Usage().
    CTextId usage;
    CTextId ignored;  // what the pupil gets while the line does not act
    bool repeatable;  // false: only the first line of the word acts
    // Applies `args` to `settings`, or says why not; `before` holds the directives understood so far.
    CApplied (*apply)(const std::vector<CArgument>& args, const CDirectives& before, CTestSettings& settings);
};

constexpr CDirectiveRow kRows[] = {
    {"JOURNAL", KVIL_TRANSLATE_NOOP("Directives", "нужна одна папка в кавычках, например #! JOURNAL \"results\""), KVIL_TRANSLATE_NOOP("Directives", "результаты не сохраняются"),
     false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         if (args.size() != 1 || args[0].kind == CArgumentKind::Number)
             return Usage();
         std::optional<std::string> folder = FolderInside(args[0].value);
         if (!folder)
             return CDirectiveFault{KVIL_TRANSLATE_NOOP("Directives", "папка должна лежать внутри папки теста: без / в начале, без .. и без \\"), {}};
         settings.journal = std::move(*folder);
         return std::nullopt;
     }},
    {"GRADE", KVIL_TRANSLATE_NOOP("Directives", "нужны оценка и наименьший балл, например #! GRADE 5 35"), KVIL_TRANSLATE_NOOP("Directives", "эта строка шкалы не действует"), true,
     [](const std::vector<CArgument>& args, const CDirectives& before, CTestSettings& settings) -> CApplied {
         const std::optional<int> minimum = args.size() == 2 ? ToInt(args[1]) : std::nullopt;
         if (!minimum || args[0].value.empty())
             return Usage();
         for (const CDirective& step : before.understood)
             if (step.word == "GRADE" && ToInt(step.arguments[1]) == minimum)
                 return CDirectiveFault{KVIL_TRANSLATE_NOOP("Directives", "наименьший балл уже задан в строке %1"), std::to_string(step.line)};
         settings.grades.push_back({args[0].value, *minimum});
         return std::nullopt;
     }},
    {"NAVIGATION", KVIL_TRANSLATE_NOOP("Directives", "пишется без аргументов"), KVIL_TRANSLATE_NOOP("Directives", "навигации не будет"), false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         if (!args.empty())
             return Usage();
         settings.navigation = true;
         return std::nullopt;
     }},
    {"SHUFFLE", KVIL_TRANSLATE_NOOP("Directives", "после слова может стоять только QUESTIONS"), KVIL_TRANSLATE_NOOP("Directives", "порядок не перемешивается"), false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         const bool questions = args.size() == 1 && args[0].kind == CArgumentKind::Word &&
             UpperAscii(args[0].value) == "QUESTIONS";
         if (!args.empty() && !questions)
             return Usage();
         settings.shuffleAnswers = true;
         settings.shuffleQuestions = questions;
         return std::nullopt;
     }},
    {"TIME", KVIL_TRANSLATE_NOOP("Directives", "нужно целое число минут от 1 до %1, например #! TIME 20"), KVIL_TRANSLATE_NOOP("Directives", "время не ограничено"), false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         const std::optional<int> minutes = args.size() == 1 ? ToInt(args[0]) : std::nullopt;
         if (!minutes || *minutes < 1 || *minutes > kMaxTimeMinutes)
             return Usage(std::to_string(kMaxTimeMinutes));
         settings.timeMinutes = *minutes;
         return std::nullopt;
     }},
    {"KEEP", KVIL_TRANSLATE_NOOP("Directives", "пишется так: #! KEEP CASE"), KVIL_TRANSLATE_NOOP("Directives", "тексты показываются прописными буквами"), false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         if (args.size() != 1 || args[0].kind != CArgumentKind::Word || UpperAscii(args[0].value) != "CASE")
             return Usage();
         settings.keepCase = true;
         return std::nullopt;
     }},
    {"DRAW", KVIL_TRANSLATE_NOOP("Directives", "нужно целое число вопросов больше 0, например #! DRAW 20"),
     KVIL_TRANSLATE_NOOP("Directives", "вопросы не выбираются"), true,
     [](const std::vector<CArgument>& args, const CDirectives& before, CTestSettings& settings) -> CApplied {
         // Without a number the line ends the pool before it.
         const std::optional<int> count = args.size() == 1 ? ToInt(args[0]) : std::nullopt;
         if (args.size() > 1 || (args.size() == 1 && (!count || *count <= 0)))
             return Usage();
         settings.draws.push_back({before.questionsBegun, count.value_or(0)});
         return std::nullopt;
     }},
    {"PUPILS", KVIL_TRANSLATE_NOOP("Directives", "нужен файл списка класса в кавычках, например #! PUPILS \"5а.txt\""),
     KVIL_TRANSLATE_NOOP("Directives", "фамилии не подсказываются"), false,
     [](const std::vector<CArgument>& args, const CDirectives&, CTestSettings& settings) -> CApplied {
         if (args.size() != 1 || args[0].kind != CArgumentKind::Text)
             return Usage();
         std::optional<std::string> file = FolderInside(args[0].value);
         if (!file)
             return CDirectiveFault{KVIL_TRANSLATE_NOOP("Directives", "файл должен лежать внутри папки теста: без / в начале, без .. и без \\"), {}};
         settings.pupils = std::move(*file);
         return std::nullopt;
     }},
};

const CDirectiveRow* FindRow(std::string_view word) {
    for (const CDirectiveRow& row : kRows)
        if (row.word == word)
            return &row;
    return nullptr;
}

// "директива WORD: TEXT; IGNORED", the value of `fault` cut short as a value from the file is.
CMessage FaultText(const CDirectiveRow& row, const CDirectiveFault& fault) {
    return CMessage(KVIL_TRANSLATE_NOOP("Directives", "директива %1: %2; %3"),
                    {CMessage::Value(std::string(row.word)),
                     FormatWarning(fault.text.source ? fault.text : row.usage, {fault.value}), CMessage(row.ignored)});
}

// "директива WORD: уже задана в строке N; действует первая: #! WORD …": the repeat changes nothing,
// so the warning names what holds instead of what the pupil would get without the directive.
CMessage RepeatText(const CDirectiveRow& row, const CDirective& kept, const std::string& shown) {
    return CMessage(KVIL_TRANSLATE_NOOP("Directives", "директива %1: %2; %3"),
                    {CMessage::Value(std::string(row.word)),
                     CMessage(WarningText::DirectiveRepeated, {CMessage::Value(std::to_string(kept.line))}),
                     CMessage(WarningText::DirectiveKept, {CMessage::Value(shown)})});
}

// "#! TIME 5": the directive as its line gave it.
std::string KeptText(const CDirective& directive) {
    std::string out = "#! ";
    out.append(directive.word);
    if (!directive.written.empty())
        out.append(" ").append(directive.written);
    return out;
}

}  // namespace

bool CDirectiveReader::IsDirectiveLine(std::string_view line) {
    // Most lines of a test are commands or empty: told at their first byte.
    if (line.empty() || line[0] == '@')
        return false;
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

void CDirectiveReader::Warn(CTextId text, std::initializer_list<std::string_view> values) {
    m_warnings.Add(m_lineIndex, text, values);
}

void CDirectiveReader::Read(std::string_view line) {
    const std::size_t wordStart = WordStart(line);
    std::size_t wordEnd = wordStart;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd]))
        ++wordEnd;
    const std::string_view written = line.substr(wordStart, wordEnd - wordStart);
    const std::string word = UpperAscii(written);
    const CDirectiveRow* row = FindRow(word);
    if (!row)
        return Warn(WarningText::UnknownDirective, {written});
    const auto refuse = [&](const CDirectiveFault& fault) { m_warnings.Add(m_lineIndex, FaultText(*row, fault)); };

    const CArguments arguments = SplitArguments(line.substr(wordEnd));
    if (arguments.unclosedQuote)
        return refuse({WarningText::DirectiveUnclosedQuote, {}});
    if (!arguments.badArgument.empty())
        return refuse({WarningText::DirectiveBadArgument, arguments.badArgument});
    if (!row->repeatable) {
        for (const CDirective& before : m_result.understood)
            if (before.word == row->word)
                return m_warnings.Add(m_lineIndex, RepeatText(*row, before, KeptText(before)));
    }
    if (const CApplied fault = row->apply(arguments.list, m_result, m_result.settings))
        return refuse(*fault);

    CDirective directive{m_lineIndex, word, {}, arguments.written};
    for (const CArgument& argument : arguments.list)
        directive.arguments.push_back(argument.value);
    m_result.understood.push_back(std::move(directive));
}

CMessage UnderstoodListing(const CDirectives& directives) {
    if (directives.understood.empty())
        return {};
    std::string out;
    const char* separator = "";
    for (const CDirective& directive : directives.understood) {
        out.append(separator).append(directive.word);
        if (!directive.written.empty())
            out.append(" ").append(directive.written);
        separator = ", ";
    }
    return CMessage(KVIL_TRANSLATE_NOOP("Directives", "включено: %1"), {CMessage::Value(std::move(out))});
}

void WarnOfScale(const CDirectives& directives, long long maximum, CWarnings& warnings) {
    std::vector<const CDirective*> steps;
    for (const CDirective& directive : directives.understood)
        if (directive.word == "GRADE")
            steps.push_back(&directive);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CDirective& step = *steps[i];
        const std::string& mark = step.arguments[0];
        const int minimum = ToInt(step.arguments[1]).value_or(0);
        if (minimum > maximum)
            warnings.Add(step.line, WarningText::GradeAboveMaximum,
                         {step.arguments[1], std::to_string(maximum), mark});
        for (std::size_t j = 0; j < i; ++j) {
            if (steps[j]->arguments[0] != mark)
                continue;
            const int earlier = ToInt(steps[j]->arguments[1]).value_or(0);
            warnings.Add(step.line, WarningText::GradeMarkRepeated,
                         {mark, std::to_string(steps[j]->line), std::to_string(std::min(minimum, earlier))});
            break;
        }
    }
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
