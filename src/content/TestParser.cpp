// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestParser.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Codepage.h"
#include "TestSummary.h"
#include "TypedAnswer.h"

namespace {

// The bit of `kind` among the kinds a question has seen.
constexpr unsigned KindBit(CItemKind kind) { return 1u << static_cast<unsigned>(kind); }

constexpr CTextId kBadLine = KVIL_TRANSLATE_NOOP("TestParser", "Ошибка в файле описания теста");
constexpr CTextId kUnknownCommand = KVIL_TRANSLATE_NOOP("TestParser", "Команда не опознана");
constexpr CTextId kBadQuestion = KVIL_TRANSLATE_NOOP("TestParser", "Неверный параметр команды 'QUESTION'");
constexpr CTextId kBadText = KVIL_TRANSLATE_NOOP("TestParser", "Неверный параметр команды 'TEXT'");
constexpr CTextId kBadCase = KVIL_TRANSLATE_NOOP("TestParser", "Неверный параметр команды 'CASE'");
constexpr CTextId kNoQuestion = KVIL_TRANSLATE_NOOP("TestParser", "Перед этой строкой нет команды 'QUESTION'");
constexpr CTextId kTooManyRows = KVIL_TRANSLATE_NOOP("TestParser", "В вопросе больше %1 строк");  // %1: kMaxQuestionRows
constexpr CTextId kBadPicture = KVIL_TRANSLATE_NOOP("TestParser", "Неверный параметр команды 'PICTURE'");
constexpr CTextId kBadAnswer = KVIL_TRANSLATE_NOOP("TestParser", "Неверный параметр команды 'ANSWER'");
constexpr CTextId kAnswerOutside = KVIL_TRANSLATE_NOOP("TestParser", "Команда 'ANSWER' допустима только в вопросе WORD или NUMBER");
constexpr CTextId kChoiceInTyped = KVIL_TRANSLATE_NOOP("TestParser", "Команда '%1' недопустима в вопросе WORD или NUMBER");  // %1: CASE, ITEM
constexpr CTextId kBadValue = KVIL_TRANSLATE_NOOP("TestParser", "Неверное число в команде 'ANSWER'");
constexpr CTextId kNegativeTolerance = KVIL_TRANSLATE_NOOP("TestParser", "Отрицательный допуск в команде 'ANSWER'");

// What the checker adds to an error: what was expected.
constexpr CTextId kNoteBadLine = KVIL_TRANSLATE_NOOP("TestParser", "строка должна быть пустой, комментарием (#…) или командой (@…)");
constexpr CTextId kNoteUnknownCommand = KVIL_TRANSLATE_NOOP("TestParser", "команды: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE и @ANSWER");
constexpr CTextId kNoteBadQuestion = KVIL_TRANSLATE_NOOP("TestParser", "после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER");
constexpr CTextId kNoteHashInQuotes = KVIL_TRANSLATE_NOOP("TestParser", "знак # начинает комментарий даже внутри кавычек");
constexpr CTextId kNoteBadText = KVIL_TRANSLATE_NOOP("TestParser", "текст пишется в двойных кавычках: @TEXT \"текст\"");
constexpr CTextId kNoteCaseForm = KVIL_TRANSLATE_NOOP("TestParser", "ответ пишется так: @CASE баллы \"текст\"");
constexpr CTextId kNoteItemForm = KVIL_TRANSLATE_NOOP("TestParser", "ответ пишется так: @ITEM баллы-если-отмечен баллы-если-нет \"текст\"");
constexpr CTextId kNoteCaseNumber = KVIL_TRANSLATE_NOOP("TestParser", "перед текстом нужно целое число: баллы за выбор этого ответа");
constexpr CTextId kNoteItemNumbers = KVIL_TRANSLATE_NOOP("TestParser", "у @ITEM два целых числа: баллы, когда ответ отмечен, и когда не отмечен");
constexpr CTextId kNoteTooManyRows = KVIL_TRANSLATE_NOOP("TestParser", "вопрос показывается целиком, если в нём не больше %1 строк @TEXT, @CASE и @ITEM; разделите его");
constexpr CTextId kNoteNoQuestion = KVIL_TRANSLATE_NOOP("TestParser", "вопрос начинается строкой @QUESTION RADIO или @QUESTION CHECK");
constexpr CTextId kNotePictureForm = KVIL_TRANSLATE_NOOP("TestParser", "картинка пишется так: @PICTURE \"файл\" или @PICTURE \"файл\" \"описание\"");
constexpr CTextId kNoteWordAnswerForm = KVIL_TRANSLATE_NOOP("TestParser", "ответ пишется так: @ANSWER баллы \"текст\"");
constexpr CTextId kNoteNumberAnswerForm = KVIL_TRANSLATE_NOOP("TestParser", "ответ пишется так: @ANSWER баллы \"число\" или @ANSWER баллы допуск \"число\"");
constexpr CTextId kNoteAnswerOutside = KVIL_TRANSLATE_NOOP("TestParser", "ответы @ANSWER бывают у вопросов @QUESTION WORD и @QUESTION NUMBER");
constexpr CTextId kNoteChoiceInTyped = KVIL_TRANSLATE_NOOP("TestParser", "в вопросе WORD или NUMBER ответы пишутся командой @ANSWER");
constexpr CTextId kNoteNumber = KVIL_TRANSLATE_NOOP("TestParser", "число пишется так: 12, -0,75, 1.5e3 или \"*\" для любого другого числа");
constexpr CTextId kNoteTolerance = KVIL_TRANSLATE_NOOP("TestParser", "допуск — число не меньше нуля: @ANSWER 1 0,01 \"0,75\"");

// The characters that look like a minus but are not one: en dash, em dash, minus sign, figure dash.
constexpr std::string_view kDashes[] = {"\u2013", "\u2014", "\u2212", "\u2012"};

// Numbers of "@CASE" and "@ITEM" are looked for from here on: right after the command word.
constexpr std::size_t kNumberStart = 5;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

[[gnu::always_inline]] inline std::string_view TrimBlanks(std::string_view s) {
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

// The position of the first digit at or after `from`, or npos.
std::size_t FindDigit(std::string_view line, std::size_t from) {
    for (std::size_t i = from; i < line.size(); ++i)
        if (IsDigit(line[i]))
            return i;
    return std::string_view::npos;
}

// atoi at `at`: an optional '-', then digits up to the first other character; saturates at the
// limits of int.
// `end`, when given, receives the position after the number.
int ReadNumber(std::string_view line, std::size_t at, std::size_t* end = nullptr) {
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
    if (end)
        *end = at;
    if (negative)
        return static_cast<int>(-value);  // -kLimit is INT_MIN
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// What the parse of a line looks for, found in one pass: its first '#' (the line ends there), and
// the double quotes before it.
struct CLineMarks {
    std::size_t hash = std::string_view::npos;
    std::size_t firstQuote = std::string_view::npos;
    std::size_t lastQuote = std::string_view::npos;
    std::size_t quotes = 0;  // counted up to three

    // The text strictly between the first and the last quote, or nothing with fewer than two.
    std::optional<std::string_view> Quoted(std::string_view line) const {
        if (quotes < 2)
            return std::nullopt;
        return line.substr(firstQuote + 1, lastQuote - firstQuote - 1);
    }
};

// Adds the quotes at the bits of `quotes`, bit 0 standing at `at`.
[[gnu::always_inline]] inline void MarkQuotes(CLineMarks& marks, std::size_t at, unsigned quotes) {
    if (quotes == 0)
        return;
    if (marks.quotes == 0)
        marks.firstQuote = at + static_cast<std::size_t>(__builtin_ctz(quotes));
    marks.lastQuote = at + 31 - static_cast<std::size_t>(__builtin_clz(quotes));
    // Counted up to three, all that the parse tells apart, without a population count (which the
    // baseline processor lacks).
    const unsigned second = quotes & (quotes - 1);
    marks.quotes = std::min<std::size_t>(3, marks.quotes + 1 + (second != 0) + ((second & (second - 1)) != 0));
}

#if defined(__SSE2__)
// The marks of one block of 16 bytes whose bit 0 stands at `at`, the bits of `valid` alone; true
// once the '#' is found.
[[gnu::always_inline]] inline bool MarkBlock(CLineMarks& marks, std::size_t at, __m128i block, unsigned valid) {
    auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')))) & valid;
    if (const auto hashes =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('#')))) & valid) {
        const unsigned first = static_cast<unsigned>(__builtin_ctz(hashes));
        MarkQuotes(marks, at, quotes & ((1u << first) - 1));
        marks.hash = at + first;
        return true;
    }
    MarkQuotes(marks, at, quotes);
    return false;
}
#endif

[[gnu::always_inline]] inline CLineMarks FindMarks(std::string_view line) {
    CLineMarks marks;
    const std::size_t size = line.size();
#if defined(__SSE2__)
    // 16 bytes at a time: lines are short, and three searches of each would cost more.
    std::size_t at = 0;
    for (; size - at >= 16; at += 16) {
        if (MarkBlock(marks, at, _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at)), 0xFFFF))
            return marks;
    }
    if (at == size)
        return marks;
    if (size >= 16) {
        // The last 16 bytes of the line, those already looked at left out.
        const std::size_t start = size - 16;
        MarkBlock(marks, start, _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + start)),
                  0xFFFFu & ~((1u << (at - start)) - 1));
    } else {
        // A short line, copied so that no byte past its end is read; the zeros mark nothing.
        alignas(16) char copy[16] = {};
        std::memcpy(copy, line.data(), size);
        MarkBlock(marks, 0, _mm_load_si128(reinterpret_cast<const __m128i*>(copy)), 0xFFFF);
    }
#else
    for (std::size_t at = 0; at < size; ++at) {
        if (line[at] == '#') {
            marks.hash = at;
            break;
        }
        if (line[at] == '"') {
            if (marks.quotes == 0)
                marks.firstQuote = at;
            marks.quotes = std::min<std::size_t>(3, marks.quotes + 1);
            marks.lastQuote = at;
        }
    }
#endif
    return marks;
}

// The text strictly between the first and the last double quote, or nothing with fewer than two.
[[gnu::always_inline]] inline std::optional<std::string_view> QuotedText(std::string_view work) {
    const std::size_t first = work.find('"');
    const std::size_t last = work.rfind('"');
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    return work.substr(first + 1, last - first - 1);
}

// Whether the command word that begins `work` may be followed directly by letters: by a Latin
// letter or by a non-ASCII byte (which may be a letter once decoded).
bool LetterMayFollow(std::string_view work, std::string_view command) {
    return work.size() > command.size() &&
        (IsAsciiLetter(work[command.size()]) || static_cast<unsigned char>(work[command.size()]) >= 0x80);
}

// Whether the number at `at` may need a warning: a non-ASCII character before it (perhaps a dash,
// blanks between), or a decimal comma or point and a digit after its digits.
// Whether the rest of a "@QUESTION" line after its command word is other than " RADIO" or
// " CHECK" in any letter case, blanks around.
[[gnu::always_inline]] inline bool QuestionWordMayWarn(std::string_view rest) {
    std::size_t first = 0;
    while (first < rest.size() && IsBlank(rest[first]))
        ++first;
    std::size_t last = rest.size();
    while (last > first && (IsBlank(rest[last - 1]) || rest[last - 1] == '\r'))
        --last;
    const std::string_view word = rest.substr(first, last - first);
    return !word.empty() &&
        !(word.size() == 5 && (StartsWithCommand(word, "RADIO") || StartsWithCommand(word, "CHECK")));
}

// `end` is where the number ends.
[[gnu::always_inline]] inline bool NumberMayWarn(std::string_view line, std::size_t at, std::size_t end) {
    if (end + 1 < line.size() && (line[end] == ',' || line[end] == '.') && IsDigit(line[end + 1]))
        return true;
    std::size_t before = at;
    while (before > kNumberStart && IsBlank(line[before - 1]))
        --before;
    return line[at] != '-' && before > kNumberStart && static_cast<unsigned char>(line[before - 1]) >= 0x80;
}

// Whether a '#' cut the line inside a quoted text: a quote before the first '#' and one after it.
bool HashInQuotes(std::string_view line) {
    const std::size_t hash = line.find('#');
    if (hash == std::string_view::npos)
        return false;
    return line.substr(0, hash).find('"') != std::string_view::npos &&
        line.find('"', hash) != std::string_view::npos;
}

// The bytes of the letters (Latin or Cyrillic) at the start of UTF-8 `text`.
std::size_t LeadingLetters(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const CUtf8Step step = ScanUtf8(s + i, text.size() - i);
        const bool letter = step.valid &&
            (step.codePoint < 0x80 ? IsAsciiLetter(static_cast<char>(step.codePoint))
                                   : step.codePoint >= 0x0400 && step.codePoint <= 0x04FF);
        if (!letter)
            break;
        i += step.length;
    }
    return i;
}

// Whether a word may stand between the command word and the text: a letter there (ASCII, or a
// byte that may be one once decoded) after a blank.
bool WordMayStandBefore(std::string_view line, std::size_t open) {
    for (std::size_t i = kNumberStart + 1; i < open && i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((IsAsciiLetter(line[i]) || c >= 0x80) && IsBlank(line[i - 1]))
            return true;
    }
    return false;
}

// The digits after a text that a warning quotes, at most.
constexpr std::size_t kLongestDigits = 20;

// Numbers written as words, in capitals, with the value each stands for.
constexpr std::pair<std::string_view, int> kNumberWords[] = {
    {"НОЛЬ", 0}, {"НУЛЬ", 0}, {"ОДИН", 1}, {"ОДНА", 1}, {"ДВА", 2}, {"ДВЕ", 2}, {"ТРИ", 3},
    {"ЧЕТЫРЕ", 4}, {"ПЯТЬ", 5}, {"ШЕСТЬ", 6}, {"СЕМЬ", 7}, {"ВОСЕМЬ", 8}, {"ДЕВЯТЬ", 9},
    {"ДЕСЯТЬ", 10}, {"МИНУС", -1}, {"ZERO", 0}, {"ONE", 1}, {"TWO", 2}, {"THREE", 3}, {"FOUR", 4},
    {"FIVE", 5}, {"MINUS", -1},
};


}  // namespace

CMessage CParseError::Text() const {
    return CMessage(KVIL_TRANSLATE_NOOP("TestParser", "%1 ,строка %2"), {message, CMessage::Value(std::to_string(line))});
}

CTestParser::CTestParser(CQuestionList& questions, CWarnings& warnings)
    : m_questions(questions), m_candidates{{CEncoding::Utf8, &warnings}}, m_texts(CTexts::Utf8Lines) {}

CTestParser::CTestParser(CQuestionList& questions, std::vector<CParseCandidate> candidates, bool keepTexts)
    : m_questions(questions), m_candidates(std::move(candidates)),
      m_texts(keepTexts ? CTexts::AsWritten : CTexts::None) {}

void CTestParser::SetCandidates(std::vector<CParseCandidate> candidates) { m_candidates = std::move(candidates); }

bool CTestParser::ParseLine(std::string_view line) { return Parse(line); }

bool CTestParser::ParseRawLine(std::string_view line) { return Parse(line); }

void StoreText(std::string_view written, CEncoding encoding, std::string& out, std::vector<char>& scratch,
               bool upper) {
    if (encoding == CEncoding::Utf8) {
        out.clear();
        AppendUtf8Sanitized(written, out);
        if (upper)
            UpperCp1251InPlace(out);
        return;
    }
    if (!upper) {
        out.clear();
        AppendDecodedLine(written, encoding, out);
        return;
    }
    const auto writeUpper = encoding == CEncoding::Cp1251 ? WriteCp1251AsUpperUtf8 : WriteCp866AsUpperUtf8;
    // Decoded into a reused buffer first, so that the text gets a string of its own size.
    if (scratch.size() < written.size() * 3 + 1)
        scratch.resize(written.size() * 3 + 1);
    char* end = writeUpper(written, scratch.data());
    out.assign(scratch.data(), end);
}

void StoreTexts(CQuestion& question, CEncoding encoding, bool upper, std::vector<char>& scratch) {
    question.RewriteTexts([&](std::string_view written, std::string& out) { StoreText(written, encoding, out, scratch, upper); });
}

namespace {

// The bytes of UTF-8 that each byte of a code page decodes to.
std::array<std::uint8_t, 256> DecodedLengths(CEncoding encoding) {
    std::array<std::uint8_t, 256> lengths{};
    std::string out;
    for (int byte = 0; byte < 256; ++byte) {
        out.clear();
        AppendDecodedLine(std::string_view(std::string(1, static_cast<char>(byte))), encoding, out);
        lengths[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(out.size());
    }
    return lengths;
}

}  // namespace

std::size_t CTestParser::DecodedRoom(const CQuestion& items) {
    static const std::array<std::uint8_t, 256> kCp866Lengths = DecodedLengths(CEncoding::Cp866);
    static const std::array<std::uint8_t, 256> kCp1251Lengths = DecodedLengths(CEncoding::Cp1251);
    bool utf8 = false, cp866 = false, cp1251 = false;
    for (const CParseCandidate& candidate : m_candidates) {
        switch (candidate.encoding) {
        case CEncoding::Utf8:
            utf8 = true;
            break;
        case CEncoding::Cp866:
            cp866 = true;
            break;
        case CEncoding::Cp1251:
            cp1251 = true;
            break;
        }
    }
    std::size_t utf8Bytes = 0, cp866Bytes = 0, cp1251Bytes = 0;
    for (std::size_t i = 0; i < items.ItemCount(); ++i) {
        const std::string_view text = items.Text(i);
        bool ascii = true;
        std::size_t bytes866 = 0, bytes1251 = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            ascii &= byte < 0x80;
            bytes866 += kCp866Lengths[byte];
            bytes1251 += kCp1251Lengths[byte];
        }
        cp866Bytes += bytes866;
        cp1251Bytes += bytes1251;
        if (utf8 && !ascii) {
            m_room.clear();
            AppendUtf8Sanitized(text, m_room);
            utf8Bytes += m_room.size();
        } else {
            utf8Bytes += text.size();
        }
    }
    return std::max({utf8 ? utf8Bytes : 0, cp866 ? cp866Bytes : 0, cp1251 ? cp1251Bytes : 0});
}

std::string CTestParser::StoredAs(std::string_view written, CEncoding encoding) {
    std::string out;
    if (m_texts == CTexts::Utf8Lines) {
        out.assign(written);
        UpperCp1251InPlace(out);
    } else {
        StoreText(written, encoding, out, m_decoded);
    }
    return out;
}

void CTestParser::Warn(long long line, CTextId text, std::initializer_list<std::string_view> values) {
    for (const CParseCandidate& candidate : m_candidates)
        candidate.warnings->Add(line, text, values);
}

// Everything that carries syntax is ASCII, and upper-casing changes no ASCII byte but a-z, so the
// parse works alike on UTF-8 and on undecoded lines; ill-formed UTF-8 never hides an ASCII byte.
// What depends on the encoding (the texts kept, and the warnings that quote or weigh decoded
// bytes) is worked out for each encoding the loader may still decide on, each into its warnings.
bool CTestParser::Parse(std::string_view line) {
    if (m_error)
        return false;
    ++m_lineIndex;
    if (m_stopAt && m_stopAt->line == m_lineIndex) {
        m_error = std::move(m_stopAt);
        return false;
    }
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return true;
    const std::string_view uncut = trimmed;
    const CLineMarks marks = FindMarks(trimmed);
    trimmed = trimmed.substr(0, marks.hash);
    if (trimmed.front() != '@')
        return Fail(kBadLine, kNoteBadLine);

    // The working copy is the line in capitals. Upper-casing keeps every byte in its place, so
    // only the parts that are compared or kept are upper-cased: the command word (compared
    // without regard to case), a "@QUESTION" line, and the texts as they are stored.
    if (StartsWithCommand(trimmed, "@QUESTION")) {
        // The usual line, in any letter case, needs no working copy.
        constexpr std::size_t kPlainQuestion = 15;
        if (trimmed.size() == kPlainQuestion) {
            if (StartsWithCommand(trimmed, "@QUESTION RADIO")) {
                BeginQuestion(CQuestionType::Radio);
                return true;
            }
            if (StartsWithCommand(trimmed, "@QUESTION CHECK")) {
                BeginQuestion(CQuestionType::Check);
                return true;
            }
        }
        m_work.assign(trimmed);
        UpperCp1251InPlace(m_work);
        const std::string_view work = m_work;
        const bool radio = work.find("RADIO", 1) != std::string_view::npos;
        const bool check = work.find("CHECK", 1) != std::string_view::npos;
        if (!radio && !check) {
            // The typed questions' words stand alone after the command word.
            std::string_view word = TrimBlanks(work.substr(9));
            while (!word.empty() && word.back() == '\r')
                word.remove_suffix(1);
            if (word == "WORD" || word == "NUMBER") {
                BeginQuestion(word == "WORD" ? CQuestionType::Word : CQuestionType::Number);
                return true;
            }
            return Fail(kBadQuestion, kNoteBadQuestion);
        }
        constexpr std::string_view kQuestion = "@QUESTION";
        const bool letters = LetterMayFollow(trimmed, kQuestion);
        if (letters || QuestionWordMayWarn(trimmed.substr(kQuestion.size()))) {
            for (const CParseCandidate& candidate : m_candidates) {
                const CShow show{candidate.encoding};
                const std::size_t wordEnd =
                    letters ? WarnOfLettersAfter(trimmed, kQuestion, show, *candidate.warnings) : kQuestion.size();
                if (QuestionWordMayWarn(trimmed.substr(wordEnd)))
                    WarnOfQuestionWord(TrimBlanks(trimmed.substr(wordEnd)), radio, check, show,
                                       *candidate.warnings);
            }
        }
        if (radio)
            BeginQuestion(CQuestionType::Radio);
        if (check)
            BeginQuestion(CQuestionType::Check);
        return true;
    }
    if (StartsWithCommand(trimmed, "@TEXT")) {
        const auto text = marks.Quoted(trimmed);
        if (!text)
            return Fail(kBadText, HashInQuotes(uncut) ? kNoteHashInQuotes : kNoteBadText);
        if (LetterMayFollow(trimmed, "@TEXT")) {
            for (const CParseCandidate& candidate : m_candidates)
                WarnOfLettersAfter(trimmed, "@TEXT", CShow{candidate.encoding}, *candidate.warnings);
        }
        if (marks.quotes > 2)
            WarnOfQuotes(*text);
        return AddItem(*text, CItemKind::Text, 0, 0);
    }
    if (StartsWithCommand(trimmed, "@PICTURE")) {
        return ParsePicture(trimmed, HashInQuotes(uncut));
    }
    if (StartsWithCommand(trimmed, "@ANSWER"))
        return ParseAnswer(trimmed);
    const bool isCase = StartsWithCommand(trimmed, "@CASE");
    if (isCase || StartsWithCommand(trimmed, "@ITEM")) {
        if (m_inProgress && IsTypedQuestion(m_type))
            return FailAt(m_lineIndex, FormatWarning(kChoiceInTyped, {isCase ? "CASE" : "ITEM"}), CMessage(kNoteChoiceInTyped));
        const auto text = marks.Quoted(trimmed);
        if (!text)
            return Fail(kBadCase,
                        HashInQuotes(uncut) ? kNoteHashInQuotes
                            : isCase        ? kNoteCaseForm
                                            : kNoteItemForm);
        // The numbers come from the line as stored: untrimmed, with its comment and its case.
        const std::size_t first = FindNumber(line, kNumberStart);
        if (first == std::string_view::npos)
            return Fail(kBadCase, isCase ? kNoteCaseNumber : kNoteItemNumbers);
        std::size_t firstEnd = first;
        const int pointsChecked = ReadNumber(line, first, &firstEnd);
        std::size_t second = std::string_view::npos;
        std::size_t secondEnd = 0;
        int pointsUnchecked = 0;
        if (!isCase) {
            std::size_t afterFirst = firstEnd;
            while (afterFirst < line.size() && IsNumberChar(line[afterFirst]))
                ++afterFirst;
            second = FindNumber(line, afterFirst);
            if (second == std::string_view::npos)
                return Fail(kBadCase, kNoteItemNumbers);
            pointsUnchecked = ReadNumber(line, second, &secondEnd);
        }
        const std::string_view command = isCase ? "@CASE" : "@ITEM";
        const bool letters = LetterMayFollow(trimmed, command);
        const bool firstMayWarn = NumberMayWarn(line, first, firstEnd);
        const bool secondMayWarn = second != std::string_view::npos && NumberMayWarn(line, second, secondEnd);
        if (letters || firstMayWarn || secondMayWarn) {
            for (const CParseCandidate& candidate : m_candidates) {
                const CShow show{candidate.encoding};
                if (letters)
                    WarnOfLettersAfter(trimmed, command, show, *candidate.warnings);
                if (firstMayWarn)
                    WarnOfNumber(line, first, second, show, *candidate.warnings);
                if (secondMayWarn)
                    WarnOfNumber(line, second, std::string_view::npos, show, *candidate.warnings);
            }
        }
        if (marks.quotes > 2)
            WarnOfQuotes(*text);
        // Where the text stands in the stored line: the numbers belong before it.
        const std::size_t open = static_cast<std::size_t>(text->data() - line.data()) - 1;
        const std::size_t close = open + 1 + text->size();
        const std::size_t cutEnd = static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size();
        if (first > open || (second != std::string_view::npos && second > open) ||
            FindDigit(line.substr(0, cutEnd), close + 1) != std::string_view::npos ||
            WordMayStandBefore(line, open))
            WarnOfKey(line, isCase, {first, second}, {pointsChecked, pointsUnchecked}, open, close, cutEnd);
        if (m_inProgress && (isCase ? m_type == CQuestionType::Check : m_type == CQuestionType::Radio))
            Warn(m_lineIndex, isCase ? WarningText::CaseInCheck : WarningText::ItemInRadio);
        return AddItem(*text, isCase ? CItemKind::Radio : CItemKind::Check, pointsChecked, pointsUnchecked);
    }
    return Fail(kUnknownCommand, kNoteUnknownCommand);
}

bool CTestParser::ParsePicture(std::string_view trimmed, bool hashCut) {
    const CTextId note = hashCut ? kNoteHashInQuotes : kNotePictureForm;
    // @PICTURE "FILE" ["ALTERNATIVE TEXT"]: the file between the first two quotes, the text from
    // the next quote to the last.
    const std::size_t open = trimmed.find('"');
    const std::size_t close = open == std::string_view::npos ? open : trimmed.find('"', open + 1);
    if (close == std::string_view::npos || close == open + 1)
        return Fail(kBadPicture, note);
    const std::string_view file = trimmed.substr(open + 1, close - open - 1);
    std::string_view alternative;
    const std::string_view rest = trimmed.substr(close + 1);
    if (const std::size_t first = rest.find('"'); first != std::string_view::npos) {
        const std::size_t last = rest.rfind('"');
        if (last == first || !TrimBlanks(rest.substr(0, first)).empty())
            return Fail(kBadPicture, note);
        alternative = rest.substr(first + 1, last - first - 1);
    } else if (!TrimBlanks(rest).empty() && TrimBlanks(rest) != "\r") {
        return Fail(kBadPicture, note);
    }
    if (!AddItem(alternative, CItemKind::Picture, 0, 0))
        return false;
    CPicture picture;
    picture.item = m_items.ItemCount() - 1;
    if (m_texts == CTexts::Utf8Lines)
        AppendUtf8Sanitized(file, picture.file);
    else
        picture.file.assign(file);
    m_items.m_pictures.push_back(std::move(picture));
    m_pictures.push_back({m_lineIndex, std::string(file)});
    return true;
}

bool CTestParser::ParseAnswer(std::string_view trimmed) {
    if (!m_inProgress || !IsTypedQuestion(m_type))
        return Fail(kAnswerOutside, kNoteAnswerOutside);
    const bool number = m_type == CQuestionType::Number;
    const CTextId form = number ? kNoteNumberAnswerForm : kNoteWordAnswerForm;
    const auto text = QuotedText(trimmed);
    if (!text)
        return Fail(kBadAnswer, form);
    // The points, and a NUMBER answer's tolerance, stand between the command word and the quote.
    constexpr std::size_t kCommand = 7;  // "@ANSWER"
    std::string_view numbers = trimmed.substr(kCommand, trimmed.find('"') - kCommand);
    std::string_view words[3];
    std::size_t count = 0;
    for (numbers = TrimBlanks(numbers); !numbers.empty() && count < 3; numbers = TrimBlanks(numbers)) {
        std::size_t end = 0;
        while (end < numbers.size() && !IsBlank(numbers[end]))
            ++end;
        words[count++] = numbers.substr(0, end);
        numbers.remove_prefix(end);
    }
    if (count == 0 || count > (number ? 2u : 1u))
        return Fail(kBadAnswer, form);
    const std::string_view points = words[0];
    const std::size_t digits = points.front() == '-' ? 1 : 0;
    if (points.size() == digits || !std::all_of(points.begin() + digits, points.end(), IsDigit))
        return Fail(kBadAnswer, form);
    double tolerance = 0;
    if (count == 2) {
        const std::optional<double> read = ReadTypedNumber(words[1]);
        if (!read)
            return Fail(kBadValue, kNoteNumber);
        if (*read < 0)
            return Fail(kNegativeTolerance, kNoteTolerance);
        tolerance = *read;
    }
    if (number && TrimBlanks(*text) != kAnyAnswer && !ReadTypedNumber(*text))
        return Fail(kBadValue, kNoteNumber);
    const int value = ReadNumber(points, 0);
    if (!AddItem(*text, CItemKind::Answer, value, 0))
        return false;
    if (number)
        m_items.m_tolerances.back() = tolerance;
    m_answerLines.push_back(m_lineIndex);
    m_typedPoints |= value > 0;
    return true;
}

void CTestParser::WarnOfTypedQuestion() {
    if (m_answerLines.empty()) {
        Warn(m_questionLine, WarningText::NoTypedAnswers, {QuestionTypeName(m_type)});
        return;
    }
    if (!m_typedPoints)
        Warn(m_questionLine, WarningText::NoTypedPoints);
    std::vector<std::size_t> answers;
    for (std::size_t i = 0; i < m_items.ItemCount(); ++i)
        if (m_items.Kind(i) == CItemKind::Answer)
            answers.push_back(i);
    const auto tolerance = [&](std::size_t i) {
        return i < m_items.m_tolerances.size() ? m_items.m_tolerances[i] : 0.0;
    };
    // Only texts of letters depend on the encoding; each is compared as that encoding decodes it.
    for (const CParseCandidate& candidate : m_candidates) {
        std::vector<std::string> texts;
        for (const std::size_t i : answers)
            texts.push_back(m_texts == CTexts::Utf8Lines ? std::string(m_items.Text(i))
                                                         : StoredAs(m_items.Text(i), candidate.encoding));
        for (std::size_t later = 1; later < answers.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                if (AnswerCovers(m_type, texts[earlier], tolerance(answers[earlier]), texts[later],
                                 tolerance(answers[later]))) {
                    candidate.warnings->Add(m_answerLines[later], WarningText::SameAnswers,
                                            {std::to_string(m_answerLines[earlier])});
                    break;
                }
            }
        }
    }
}

std::size_t CTestParser::WarnOfLettersAfter(std::string_view work, std::string_view command, const CShow& show,
                                            CWarnings& warnings) {
    std::size_t end = command.size();
    while (end < work.size() && (IsAsciiLetter(work[end]) || static_cast<unsigned char>(work[end]) >= 0x80))
        ++end;
    if (end == command.size())
        return end;
    // Non-ASCII bytes are letters only when they decode to letters.
    const std::string tail = show(work.substr(command.size(), end - command.size()));
    const std::size_t letters = LeadingLetters(tail);
    if (letters > 0) {
        warnings.Add(m_lineIndex, WarningText::LettersAfterCommand,
                       {show(work.substr(0, command.size())) + tail.substr(0, letters), command});
    }
    return letters == tail.size() ? end : command.size();
}

void CTestParser::WarnOfQuestionWord(std::string_view rest, bool radio, bool check, const CShow& show,
                                     CWarnings& warnings) {
    while (!rest.empty() && rest.back() == '\r')
        rest.remove_suffix(1);
    if (rest.empty() ||
        (rest.size() == 5 && (StartsWithCommand(rest, "RADIO") || StartsWithCommand(rest, "CHECK"))))
        return;
    const std::string word = show(rest);
    if (radio && check)
        warnings.Add(m_lineIndex, WarningText::TwoQuestions, {word});
    else
        warnings.Add(m_lineIndex, WarningText::QuestionWord, {word, radio ? "RADIO" : "CHECK"});
}

void CTestParser::WarnOfNumber(std::string_view line, std::size_t at, std::size_t next, const CShow& show,
                               CWarnings& warnings) {
    const int value = ReadNumber(line, at);
    std::size_t end = at + (line[at] == '-');
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    // A dash-like character before the digits, perhaps with blanks between, is taken for no sign.
    std::size_t before = at;
    while (before > kNumberStart && IsBlank(line[before - 1]))
        --before;
    if (line[at] != '-' && before > kNumberStart && static_cast<unsigned char>(line[before - 1]) >= 0x80) {
        const std::string written = show(line.substr(kNumberStart, before - kNumberStart));
        for (const std::string_view dash : kDashes) {
            if (std::string_view(written).ends_with(dash)) {
                const std::string digits = std::to_string(value);
                warnings.Add(m_lineIndex, WarningText::DashBeforeNumber, {dash, digits, digits});
                break;
            }
        }
    }
    // A decimal comma or point: the digits after it are no part of this number.
    if (end + 1 < line.size() && (line[end] == ',' || line[end] == '.') && IsDigit(line[end + 1])) {
        std::size_t fraction = end + 1;
        while (fraction < line.size() && IsDigit(line[fraction]))
            ++fraction;
        const std::string_view written = line.substr(at, fraction - at);
        if (next == end + 1) {
            warnings.Add(m_lineIndex, WarningText::DecimalAsTwoNumbers,
                           {written, std::to_string(value), std::to_string(ReadNumber(line, next))});
        } else {
            warnings.Add(m_lineIndex, WarningText::DecimalNumber, {written, std::to_string(value)});
        }
    }
}

void CTestParser::WarnOfKey(std::string_view line, bool isCase, std::array<std::size_t, 2> at,
                            std::array<int, 2> points, std::size_t open, std::size_t close, std::size_t cutEnd) {
    const CMessage form(isCase ? WarningText::CaseForm : WarningText::ItemForm);
    const auto warn = [&](const CMessage& message) {
        for (const CParseCandidate& candidate : m_candidates)
            candidate.warnings->Add(m_lineIndex, message);
    };
    const std::size_t numbers = isCase ? 1 : 2;
    for (std::size_t n = 0; n < numbers; ++n) {
        if (at[n] <= open)
            continue;
        warn(CMessage(at[n] < close ? WarningText::NumberInText : WarningText::NumberAfterText,
                      {CMessage(n == 0 ? WarningText::NumberFirst : WarningText::NumberSecond),
                       CMessage::Value(std::to_string(points[n])), form}));
        break;  // the second number of a line whose first is misplaced says nothing new
    }
    if (at[0] < open && (numbers == 1 || at[1] < open)) {
        if (const std::size_t stray = FindDigit(line.substr(0, cutEnd), close + 1); stray != std::string_view::npos) {
            std::size_t end = stray;
            while (end < cutEnd && IsDigit(line[end]))
                ++end;
            const CMessage first = CMessage::Value(std::to_string(points[0]));
            const CMessage read = isCase
                ? first
                : CMessage(WarningText::ReadTwo, {first, CMessage::Value(std::to_string(points[1]))});
            warn(CMessage(WarningText::StrayNumberAfterText,
                          {CMessage::Value(std::string(line.substr(stray, std::min<std::size_t>(end - stray, kLongestDigits)))),
                           read, form}));
        }
    }
    // A number word before the text, decoded as each encoding would show it.
    if (!WordMayStandBefore(line, open))
        return;
    for (const CParseCandidate& candidate : m_candidates) {
        const std::string before = CShow{candidate.encoding}(line.substr(kNumberStart, open - kNumberStart));
        std::string upper = before;
        UpperCp1251InPlace(upper);
        std::size_t i = 0;
        while (i < upper.size()) {
            const std::size_t start = i;
            const std::size_t letters = LeadingLetters(std::string_view(upper).substr(i));
            if (letters == 0) {
                ++i;
                continue;
            }
            i += letters;
            const std::string_view word = std::string_view(upper).substr(start, letters);
            for (const auto& [written, value] : kNumberWords) {
                if (word != written)
                    continue;
                const CMessage number = CMessage::Value(std::to_string(points[0]));
                const CMessage read = at[0] <= open ? number : CMessage(WarningText::ReadFromText, {number});
                candidate.warnings->Add(
                    m_lineIndex, CMessage(WarningText::NumberAsWord,
                                          {CMessage::Value(before.substr(start, letters)), read, form}));
                break;
            }
        }
    }
}

void CTestParser::WarnOfQuotes(std::string_view written) {
    for (const CParseCandidate& candidate : m_candidates)
        candidate.warnings->Add(m_lineIndex, WarningText::ManyQuotes, {StoredAs(written, candidate.encoding)});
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
            Warn(1, WarningText::NoQuestions);
    }
    return m_error;
}

void CTestParser::AppendInProgress(bool complete) {
    if (!m_inProgress)
        return;
    m_inProgress = false;
    if (complete) {
        if (m_items.ItemCount() > kManyQuestionRows)
            Warn(m_questionLine, WarningText::ManyRows, {std::to_string(m_items.ItemCount()), std::to_string(kManyQuestionRows)});
        if (IsTypedQuestion(m_type))
            WarnOfTypedQuestion();
        else if ((m_kindsSeen & ~(KindBit(CItemKind::Text) | KindBit(CItemKind::Picture))) == 0)
            Warn(m_questionLine, WarningText::NoAnswers);
        else if ((m_kindsSeen & KindBit(CItemKind::Radio)) != 0 && !m_radioPoints)
            Warn(m_questionLine, WarningText::NoRadioPoints);
        else
            WarnOfBest();
    }
    if (m_handOut) {
        m_items.m_type = m_type;
        m_items.m_line = m_questionLine;
        // Answers were kept only to be compared for warnings: without texts, a question has none.
        if (m_texts == CTexts::None)
            m_items.ClearTexts();
        m_handOut(m_items);
        ClearItems();
        return;
    }
    // The items gather in a reused question; each question gets a block of its exact size, with
    // room for its texts as any encoding still possible decodes them (StoreTexts decodes them there).
    auto question = std::make_unique<CQuestion>(m_type);
    question->m_line = m_questionLine;
    const std::size_t count = m_items.ItemCount();
    // Answers were kept only to be compared for warnings: without texts, a question has none.
    const bool texts = m_texts != CTexts::None;
    question->Reserve(count, !texts ? 0 : m_texts == CTexts::AsWritten ? DecodedRoom(m_items) : m_items.TextBytes());
    for (std::size_t i = 0; i < count; ++i)
        question->AddItem(texts ? m_items.Text(i) : std::string_view(), m_items.Kind(i), m_items.PointsChecked(i),
                          m_items.PointsUnchecked(i));
    question->m_pictures = std::move(m_items.m_pictures);
    question->m_tolerances.assign(m_items.m_tolerances.begin(), m_items.m_tolerances.end());
    ClearItems();
    m_questions.push_back(std::move(question));
}

void CTestParser::ClearItems() {
    m_items.m_pictures.clear();
    m_items.m_tolerances.clear();
    m_items.ClearItems();
}

void CTestParser::WarnOfBest() {
    CTestSummary best;
    AddToSummary(best, m_items);
    if (best.maxPoints <= 0) {
        Warn(m_questionLine, WarningText::BestNotPositive, {std::to_string(best.maxPoints)});
        return;
    }
    if (m_type != CQuestionType::Radio)
        return;
    int top = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_items.ItemCount(); ++i) {
        if (m_items.Kind(i) != CItemKind::Radio)
            continue;
        const int points = m_items.PointsChecked(i);
        if (count == 0 || points > top) {
            top = points;
            count = 1;
        } else if (points == top) {
            ++count;
        }
    }
    if (count > 1 && top > 0)
        Warn(m_questionLine, WarningText::ManyBestRadio, {std::to_string(count), std::to_string(top)});
}

void CTestParser::BeginQuestion(CQuestionType type) {
    AppendInProgress(true);
    m_type = type;
    m_inProgress = true;
    m_kindsSeen = 0;
    m_radioPoints = false;
    m_typedPoints = false;
    m_answerLines.clear();
    m_questionLine = m_lineIndex;
    ++m_questionCount;
}

bool CTestParser::AddItem(std::string_view written, CItemKind kind, int pointsChecked, int pointsUnchecked) {
    if (!m_inProgress)
        return Fail(kNoQuestion, kNoteNoQuestion);
    // Beyond this the question would be taller than a form can be; its rows past the form could
    // be answered unseen.
    if (m_items.ItemCount() >= kMaxQuestionRows) {
        const std::string limit = std::to_string(kMaxQuestionRows);
        return FailAt(m_questionLine, FormatWarning(kTooManyRows, {limit}), FormatWarning(kNoteTooManyRows, {limit}));
    }
    // No encoding makes more characters than bytes.
    if (written.size() > kMaxShownCharacters) {
        for (const CParseCandidate& candidate : m_candidates) {
            const std::size_t characters = CountCharacters(StoredAs(written, candidate.encoding));
            if (characters > kMaxShownCharacters) {
                const std::string limit = std::to_string(kMaxShownCharacters);
                candidate.warnings->Add(m_lineIndex, WarningText::TextTooLong,
                                        {limit, std::to_string(characters), limit});
            }
        }
    }
    std::string stored;
    std::string_view text;
    if (m_texts == CTexts::Utf8Lines) {
        stored = StoredAs(written, CEncoding::Utf8);
        text = stored;
    } else if (m_texts == CTexts::AsWritten || kind == CItemKind::Answer) {  // answers are compared for warnings
        text = written;
    }
    m_items.AddItem(text, kind, pointsChecked, pointsUnchecked);
    if (m_type == CQuestionType::Number)
        m_items.m_tolerances.push_back(0);
    m_kindsSeen |= KindBit(kind);
    m_radioPoints |= kind == CItemKind::Radio && pointsChecked > 0;
    return true;
}

bool CTestParser::Fail(CTextId message, CTextId note) {
    return FailAt(m_lineIndex, message, note);
}

bool CTestParser::FailAt(long long line, CMessage message, CMessage note) {
    m_error = CParseError{line, std::move(message), std::move(note)};
    return false;
}

std::optional<CParseError> ParseTest(const std::vector<std::string>& lines, CQuestionList& questions,
                                     CWarnings* warnings) {
    CWarnings ignored;
    CTestParser parser(questions, warnings ? *warnings : ignored);
    for (const std::string& line : lines)
        if (!parser.ParseLine(line))
            break;
    return parser.Finish();
}

