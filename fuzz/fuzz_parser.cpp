// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the reader, the parser and the scoring. Beyond "no crash, no read past an
// end" it checks what must hold for every input, and traps when it does not:
// - every way of loading gives the same questions, error, warnings and digest: the loader from
//   whole bytes, from a source that hands out its bytes in odd small pieces, one question at a time
//   (without texts: the checker's load, which keeps nothing per question), and the parse of all
//   lines decoded first (which stops at the same line);
// - raw lines decoded one by one equal the decoded lines;
// - every item is well formed, every decoded line is valid UTF-8 without a line end;
// - the scoring stays within the checker's lowest and highest totals;
// - the encoding is the one that a plain model of the rules gives, with the same warnings, and the
//   UTF-8 check of many bytes at a time agrees with the plain rule, fed whole and in pieces;
// - warnings are valid UTF-8 lines, at most a hundred and one, and point within the lines read;
// - pictures are read and checked through a fake source and checker (any name, any verdict), and a
//   picture refused ends the reading at its line in every way of loading; typed answers score
//   within the figures whatever is typed.
#include <cmath>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "Question.h"
#include "QuestionCopy.h"
#include "SealedTest.h"
#include "TestLoader.h"
#include "TestParser.h"
#include "TestReader.h"
#include "TestSummary.h"
#include "Utf8Check.h"
#include "Codepage.h"
#include "PictureSource.h"

namespace {

// Pictures made up from their names: a name starting "no" has no file, else the bytes are the
// name, and the checker's verdict and size follow from their length.
class CFakePictures : public CPictureSource, public CPictureChecker {
public:
    CPictureBytes Read(std::string_view name) const override {
        if (name.substr(0, 2) == "no")
            return {{}, "файла нет"};
        return {std::string(name), {}};
    }
    CPictureCheck Check(std::string_view bytes) const override {
        CPictureCheck check;
        check.width = 1 + static_cast<int>(bytes.size() * 13 % 4000);
        check.height = 1 + static_cast<int>(bytes.size() * 7 % 3000);
        check.verdict = bytes.size() % 3 == 0 ? CPictureCheck::CVerdict::NotPicture
            : bytes.size() % 3 == 1          ? CPictureCheck::CVerdict::Picture
                                             : CPictureCheck::CVerdict::TooManyPixels;
        return check;
    }
};

CPictureAccess FakeAccess() {
    static const auto pictures = std::make_shared<const CFakePictures>();
    return {pictures, pictures.get()};
}

// Gives out its bytes in pieces of 1..7 bytes, so that every line end, CR LF pair, 0x1A and UTF-8
// sequence falls across a piece boundary somewhere.
class CPiecewiseSource : public CByteSource {
public:
    explicit CPiecewiseSource(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t piece = 1 + (m_calls++ * 5 + m_position) % 7;
        const std::size_t count = std::min({size, piece, m_bytes.size() - m_position});
        std::copy_n(m_bytes.data() + m_position, count, buffer);
        m_position += count;
        return count;
    }
    void Rewind() override { m_position = 0; }
private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    std::size_t m_calls = 0;
};

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void CheckLine(std::string_view line) {
    KVIL_CHECK(IsValidUtf8(line));
    KVIL_CHECK(line.find('\n') == std::string_view::npos);
    KVIL_CHECK(line.find('\x1a') == std::string_view::npos);
}

bool SameQuestions(const CQuestionList& a, const CQuestionList& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t q = 0; q < a.size(); ++q) {
        if (a[q]->Kinds() != b[q]->Kinds() || a[q]->Texts() != b[q]->Texts() ||
            a[q]->CheckedPoints() != b[q]->CheckedPoints() ||
            a[q]->UncheckedPoints() != b[q]->UncheckedPoints() || a[q]->m_type != b[q]->m_type ||
            a[q]->m_pictures != b[q]->m_pictures || a[q]->m_tolerances != b[q]->m_tolerances)
            return false;
    }
    return true;
}

bool SameError(const std::optional<CParseError>& a, const std::optional<CParseError>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->line == b->line && a->message == b->message && a->Text() == b->Text());
}

// Checks what the parser stored and gives the question an answer of made-up states.
CAnswer CheckQuestion(const CQuestion& question, std::uint64_t& states) {
    const int count = question.GetItemCount();
    KVIL_CHECK(count >= 0);
    const auto size = static_cast<std::size_t>(count);
    KVIL_CHECK(question.ItemCount() == size && question.CheckedPoints().size() == size &&
               question.UncheckedPoints().size() == size && question.Texts().size() == size);
    KVIL_CHECK(question.m_tolerances.empty() || question.m_tolerances.size() == size);
    for (const double tolerance : question.m_tolerances)
        KVIL_CHECK(tolerance >= 0 && std::isfinite(tolerance));
    std::size_t pictures = 0;
    CAnswer answer;
    // A typed text: nothing, a number written with a comma, anything, or one of the answers.
    const std::string_view typed[] = {"", "0,75", "  ПаРиЖ ", "-1e3"};
    answer.typed = typed[states % 4];
    if (states % 5 == 4)
        for (std::size_t i = 0; i < size; ++i)
            if (question.Kind(i) == ITEM_ANSWER)
                answer.typed = question.Text(i);
    for (std::size_t i = 0; i < size; ++i) {
        const CItemKind kind = question.Kind(i);
        KVIL_CHECK(ItemKindName(kind) != nullptr);
        if (kind != ITEM_CHECK)
            KVIL_CHECK(question.PointsUnchecked(i) == 0);
        if (kind == ITEM_TEXT || kind == ITEM_PICTURE)
            KVIL_CHECK(question.PointsChecked(i) == 0);
        KVIL_CHECK((kind == ITEM_PICTURE) == (question.PictureAt(i) != nullptr));
        KVIL_CHECK((kind == ITEM_ANSWER) <= IsTypedQuestion(question.m_type));
        KVIL_CHECK((kind == ITEM_RADIO || kind == ITEM_CHECK) <= !IsTypedQuestion(question.m_type));
        if (const CPicture* picture = question.PictureAt(i)) {
            ++pictures;
            CheckLine(picture->file);
            KVIL_CHECK(picture->width > 0 && picture->height > 0);
        }
        CheckLine(question.Text(i));
        // Every state a button can report, indeterminate (2) and stray bits included.
        answer.items.push_back({static_cast<std::uint8_t>(states & 7u)});
        states = states * 6364136223846793005ull + 1442695040888963407ull;
        states ^= states >> 29;
    }
    KVIL_CHECK(pictures == question.m_pictures.size());
    return answer;
}

// Scores every question with the answers' states as given: each question's points lie within its
// own lowest and highest total, and the figures added one question at a time equal the test's.
void CheckScoring(const CQuestionList& questions, const std::vector<CAnswer>& answers, const CTestSummary& summary) {
    CTestSummary sum;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const auto& question = questions[q];
        const CAnswer& answer = answers[q];
        CTestSummary figures;
        AddToSummary(figures, *question);
        AddToSummary(sum, *question);

        int radiosChecked = 0;
        for (int i = 0; i < question->GetItemCount(); ++i)
            if (question->Kind(i) == ITEM_RADIO && answer.IsChecked(static_cast<std::size_t>(i)))
                ++radiosChecked;
        const CScore score = question->CountPoints(answer);
        const int points = score.points;
        KVIL_CHECK(question->CountPoints(answer).points == points);
        // The parser stores no kind that the scoring does not know.
        KVIL_CHECK(score.faults.empty());
        // Two radio answers reported checked both count, beyond the figures; a total beyond the
        // range of int wraps.
        if (radiosChecked <= 1 && figures.minPoints >= INT32_MIN && figures.maxPoints <= INT32_MAX)
            KVIL_CHECK(figures.minPoints <= points && points <= figures.maxPoints);
    }
    KVIL_CHECK(sum.questions == summary.questions && sum.answers == summary.answers &&
               sum.minPoints == summary.minPoints && sum.maxPoints == summary.maxPoints);
}

// The encoding rules written as plainly as they read, byte by byte, against the reader's chunked
// and vectorised pass. Adds the warnings that the detection gives to `warnings`.
CEncoding ModelEncoding(std::string_view bytes, CWarnings& warnings) {
    const std::string_view text = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        return CEncoding::Utf8;
    auto isName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.';
    };
    // ^[ \t\f]*#.*?coding[:=][ \t]*([-_.a-zA-Z0-9]+) in line 1, else in line 2.
    std::optional<std::string> name;
    long long nameLine = 0;
    std::size_t lineStart = 0;
    for (long long lineNumber = 1; lineNumber <= 2 && !name && lineStart <= text.size(); ++lineNumber) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const std::size_t hash = line.find_first_not_of(" \t\f");
        if (hash == std::string_view::npos || line[hash] != '#')
            continue;
        for (std::size_t p = hash + 1; p < line.size() && !name; ++p) {
            if (!line.substr(p).starts_with("coding") || p + 6 >= line.size() ||
                (line[p + 6] != ':' && line[p + 6] != '='))
                continue;
            std::size_t q = p + 7;
            while (q < line.size() && (line[q] == ' ' || line[q] == '\t'))
                ++q;
            std::size_t end = q;
            while (end < line.size() && isName(line[end]))
                ++end;
            if (end > q) {
                name = std::string(line.substr(q, std::min<std::size_t>(end - q, 64)));
                nameLine = lineNumber;
            }
        }
    }
    std::optional<CEncoding> declared;
    if (name) {
        declared = EncodingByName(*name);
        if (!declared)
            warnings.Add(nameLine, WarningText::UnknownCoding, {*name});
    }
    if (declared && *declared != CEncoding::Cp866)
        return *declared;

    std::size_t nonAscii = 0, cp1251Text = 0, box = 0, letters = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            continue;
        ++nonAscii;
        const std::string_view marks = "\x84\x85\x91\x92\x93\x94\x96\x97\xA0\xA8\xAB\xB8\xB9\xBB";
        if (b >= 0xC0 || marks.find(c) != std::string_view::npos)
            ++cp1251Text;
        if (b >= 0xB0 && b <= 0xDF)
            ++box;
        else if (b <= 0xAF || (b >= 0xE0 && b <= 0xF7))
            ++letters;
    }
    CEncoding encoding = CEncoding::Cp866;
    bool clean = IsValidUtf8(text);
    for (std::size_t i = 0; clean && i + 1 < text.size(); ++i) {
        // U+0080..U+009F is C2 80..C2 9F; a C2 byte in valid UTF-8 always leads a sequence.
        if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            clean = false;
    }
    // The check of many bytes at a time, whole and in pieces, against the plain rule.
    KVIL_CHECK(IsCleanUtf8(text) == clean);
    {
        CUtf8Check pieces;
        for (std::size_t at = 0; at < text.size(); at += 1 + at % 37)
            pieces.Feed(text.substr(at, 1 + at % 37));
        KVIL_CHECK(pieces.Finish() == clean);
    }
    const bool utf8 = clean && nonAscii > 0;
    if (declared)
        encoding = *declared;
    else if (utf8)
        encoding = CEncoding::Utf8;
    else if (nonAscii >= 16 && cp1251Text * 20 >= nonAscii * 19)
        encoding = CEncoding::Cp1251;
    if (encoding == CEncoding::Cp866 && box > letters)
        warnings.Add(1, WarningText::BoxDrawing);
    if (encoding == CEncoding::Cp866 && !declared && nonAscii > 0 && nonAscii < 16)
        warnings.Add(1, WarningText::ShortDetection, {std::to_string(nonAscii)});
    return encoding;
}

bool SameWarnings(const std::vector<CWarning>& a, const std::vector<CWarning>& b) { return a == b; }

// Warnings are lines of text within the file: at most 100 and the count of the rest, each at a
// line that was read (an empty file has its line 1).
void CheckWarnings(const std::vector<CWarning>& warnings, std::size_t linesRead) {
    KVIL_CHECK(warnings.size() <= 101);
    std::int64_t previous = 1;
    for (const CWarning& warning : warnings) {
        KVIL_CHECK(warning.line >= previous);
        KVIL_CHECK(warning.line <= static_cast<std::int64_t>(std::max<std::size_t>(linesRead, 1)));
        KVIL_CHECK(!warning.message.Empty());
        CheckLine(warning.message.Russian());
        previous = warning.line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Bytes with the sealed test's mark go to the sealed reader (its own target, fuzz_sealed), which
    // refuses them without a password: the text reader and parser are what this target checks.
    if (LooksSealed(bytes)) {
        CStringSource sealed(bytes);
        bool refused = false;
        try {
            LoadTestFrom(sealed);
        } catch (const CSealError&) {
            refused = true;
        }
        KVIL_CHECK(refused);
        return 0;
    }

    for (const CEncoding encoding : {CEncoding::Cp866, CEncoding::Utf8, CEncoding::Cp1251}) {
        std::vector<std::string> decoded;
        CStringSource source(bytes);
        ReadLines(source, encoding, [&](std::string_view line) {
            CheckLine(line);
            decoded.emplace_back(line);
            return true;
        });
        KVIL_CHECK(decoded.size() <=
                   static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        std::size_t index = 0;
        CPiecewiseSource pieces(bytes);
        ReadRawLines(pieces, encoding, [&](std::string_view raw) {
            std::string line;
            AppendDecodedLine(raw, encoding, line);
            KVIL_CHECK(index < decoded.size() && decoded[index] == line);
            ++index;
            return true;
        });
        KVIL_CHECK(index == decoded.size());
    }

    CStringSource source(bytes);
    std::vector<std::string> lines;  // decoded once the encoding is known
    std::vector<std::string> rawLines;
    CLoadHooks hooks;
    hooks.line = [&](std::string_view raw) { rawLines.emplace_back(raw); };
    hooks.restart = [&] { rawLines.clear(); };
    hooks.pictures = FakeAccess();
    const CLoadedTest result = LoadTestFrom(source, hooks);
    const CQuestionList& questions = result.questions;
    for (const std::string& raw : rawLines) {
        lines.emplace_back();
        AppendDecodedLine(raw, result.encoding, lines.back());
    }
    KVIL_CHECK(result.digest.size() == 64);

    // A picture refused ends the reading at its line, which the parse of decoded lines (that
    // checks no picture) reads past.
    const bool pictureFault = result.error && result.error->message.Russian().starts_with("Картинка \"");
    auto same = [&](const CLoadedTest& other, const CQuestionList& otherQuestions, const CQuestionList& expected) {
        KVIL_CHECK(other.encoding == result.encoding);
        KVIL_CHECK(SameError(other.error, result.error));
        KVIL_CHECK(SameWarnings(other.warnings, result.warnings));
        KVIL_CHECK(SameQuestions(otherQuestions, expected));
        KVIL_CHECK(other.directives.settings == result.directives.settings);
        KVIL_CHECK(other.directives.understood == result.directives.understood);
    };
    {
        CPiecewiseSource pieces(bytes);
        CLoadHooks piecewiseHooks;
        piecewiseHooks.pictures = FakeAccess();
        const CLoadedTest piecewise = LoadTestFrom(pieces, piecewiseHooks);
        same(piecewise, piecewise.questions, questions);
        KVIL_CHECK(piecewise.digest == result.digest);
    }
    {
        CQuestionList streamed;
        CStringSource again(bytes);
        const CLoadedTest streamedResult =
            StreamTest(again, [&](const CQuestion& question) { streamed.push_back(CopyItems(question)); },
                       [] {
                           CLoadHooks hooks;
                           hooks.pictures = FakeAccess();
                           return hooks;
                       }());
        // After a picture refused, the questions handed out may go on past its line.
        if (!pictureFault)
            same(streamedResult, streamed, CopyWithoutTexts(questions));
        KVIL_CHECK(SameError(streamedResult.error, result.error));
    }

    {
        CWarnings modelWarnings, detected;
        KVIL_CHECK(ModelEncoding(bytes, modelWarnings) == result.encoding);
        CPiecewiseSource pieces(bytes);
        KVIL_CHECK(DetectEncoding(pieces, &detected) == result.encoding);
        KVIL_CHECK(SameWarnings(detected.TakeInLineOrder(), modelWarnings.TakeInLineOrder()));
    }

    CEncoding encoding = CEncoding::Cp866;
    const std::vector<std::string> allLines = ReadAllLines(bytes, &encoding);
    KVIL_CHECK(encoding == result.encoding);
    CheckWarnings(result.warnings, allLines.size());
    CQuestionList parsed;
    CWarnings parsedWarnings;
    const auto parsedError = ParseTest(allLines, parsed, &parsedWarnings);
    CheckWarnings(parsedWarnings.TakeInLineOrder(), allLines.size());
    if (pictureFault) {
        KVIL_CHECK(!parsedError || parsedError->line > result.error->line);
    } else {
        KVIL_CHECK(SameError(parsedError, result.error));
        // The parse of decoded lines reads no directive: it keeps texts in capitals, and checks no
        // picture, so their sizes are not known.
        CQuestionList expected;
        for (const auto& question : questions) {
            auto copy = CopyItems(*question);
            copy->m_type = question->m_type;
            copy->m_tolerances = question->m_tolerances;
            for (std::size_t i = 0; i < copy->ItemCount(); ++i) {
                std::string text(copy->Text(i));
                UpperCp1251InPlace(text);
                copy->SetText(i, text);
            }
            for (CPicture picture : question->m_pictures) {
                picture.width = picture.height = 0;
                copy->m_pictures.push_back(picture);
            }
            expected.push_back(std::move(copy));
        }
        KVIL_CHECK(SameQuestions(parsed, expected));
    }
    KVIL_CHECK(lines.size() <= allLines.size());
    // The directives of the lines read are the ones read beside the parser.
    KVIL_CHECK(ReadDirectives(lines).understood == result.directives.understood);
    if (result.error) {
        // Reading stops at the faulty line: it is the last one read.
        KVIL_CHECK(result.error->line >= 1 && static_cast<std::size_t>(result.error->line) == lines.size());
        KVIL_CHECK(result.error->Text().Russian().size() > result.error->message.Russian().size());
    } else {
        KVIL_CHECK(lines == allLines);
    }

    std::uint64_t states = size;
    std::vector<CAnswer> answers;
    for (const auto& question : questions)
        answers.push_back(CheckQuestion(*question, states));
    const CTestSummary summary = Summarize(questions);
    KVIL_CHECK(summary.questions == static_cast<std::int64_t>(questions.size()));
    KVIL_CHECK(summary.minPoints <= summary.maxPoints);
    CheckScoring(questions, answers, summary);
    return 0;
}
