// libFuzzer target over the reader, the parser and the scoring. Beyond "no crash, no read past an
// end" it checks what must hold for every input, and traps when it does not:
// - every way of loading gives the same questions and the same error: from decoded lines, from raw
//   lines, from a source that hands out its bytes in odd small pieces, one question at a time, and
//   the parse of all lines read at once (which stops at the same line);
// - raw lines decoded one by one equal the decoded lines;
// - every item is well formed, every decoded line is valid UTF-8 without a line end;
// - the scoring stays within the checker's lowest and highest totals.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Question.h"
#include "TestParser.h"
#include "TestReader.h"
#include "TestSummary.h"

namespace {

#define KVIL_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            __builtin_trap();                                                                                \
    } while (0)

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

class CFixedControl : public CItemControl {
public:
    explicit CFixedControl(int state) : m_state(state) {}
    int GetState() const override { return m_state; }
private:
    int m_state;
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
        if (a[q]->m_kinds != b[q]->m_kinds || a[q]->m_texts != b[q]->m_texts ||
            a[q]->m_pointsChecked != b[q]->m_pointsChecked ||
            a[q]->m_pointsUnchecked != b[q]->m_pointsUnchecked)
            return false;
    }
    return true;
}

bool SameError(const std::optional<CParseError>& a, const std::optional<CParseError>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->line == b->line && a->message == b->message && a->Text() == b->Text());
}

void CheckQuestion(CQuestion& question, std::uint64_t& states) {
    const int count = question.GetItemCount();
    KVIL_CHECK(count >= 0);
    const auto size = static_cast<std::size_t>(count);
    KVIL_CHECK(question.m_kinds.size() == size && question.m_pointsChecked.size() == size &&
               question.m_pointsUnchecked.size() == size && question.m_texts.size() == size);
    KVIL_CHECK(question.m_controls.empty());
    for (std::size_t i = 0; i < size; ++i) {
        const int kind = question.m_kinds[i];
        KVIL_CHECK(kind == ITEM_TEXT || kind == ITEM_RADIO || kind == ITEM_CHECK);
        if (kind != ITEM_CHECK)
            KVIL_CHECK(question.m_pointsUnchecked[i] == 0);
        if (kind == ITEM_TEXT)
            KVIL_CHECK(question.m_pointsChecked[i] == 0);
        CheckLine(question.m_texts[i]);
        // Every state a button can report, indeterminate (2) and stray bits included.
        question.m_controls.push_back(std::make_unique<CFixedControl>(static_cast<int>(states & 7u)));
        states = states * 6364136223846793005ull + 1442695040888963407ull;
        states ^= states >> 29;
    }
}

// Scores every question with its controls' states as given: each question's points lie within its
// own lowest and highest total, and the figures added one question at a time equal the test's.
void CheckScoring(const CQuestionList& questions, const CTestSummary& summary) {
    CTestSummary sum;
    for (const auto& question : questions) {
        CTestSummary figures;
        AddToSummary(figures, *question);
        AddToSummary(sum, *question);

        int radiosChecked = 0;
        for (int i = 0; i < question->GetItemCount(); ++i)
            if (question->m_kinds[i] == ITEM_RADIO && (question->m_controls[i]->GetState() & 3))
                ++radiosChecked;
        const CScore score = question->CountPoints();
        const int points = score.points;
        KVIL_CHECK(question->CountPoints().points == points);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    for (const CEncoding encoding : {CEncoding::Cp866, CEncoding::Utf8}) {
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

    CQuestionList questions;
    CStringSource source(bytes);
    std::vector<std::string> lines;
    const CLoadResult result = LoadTest(source, questions, &lines);

    auto same = [&](const CLoadResult& other, const CQuestionList& otherQuestions) {
        KVIL_CHECK(other.encoding == result.encoding);
        KVIL_CHECK(SameError(other.error, result.error));
        KVIL_CHECK(SameQuestions(otherQuestions, questions));
        KVIL_CHECK(other.directives.settings == result.directives.settings);
        KVIL_CHECK(other.directives.understood == result.directives.understood);
        KVIL_CHECK(other.warnings == result.warnings);
    };
    {
        CQuestionList raw;
        CStringSource again(bytes);
        same(LoadTest(again, raw), raw);
    }
    {
        CQuestionList piecewise;
        CPiecewiseSource pieces(bytes);
        same(LoadTest(pieces, piecewise), piecewise);
    }
    {
        CQuestionList streamed;
        CStringSource again(bytes);
        const CLoadResult streamedResult = LoadTest(again, [&](const CQuestion& question) {
            auto copy = std::make_unique<CQuestion>();
            for (int i = 0; i < question.GetItemCount(); ++i)
                copy->AddItem(question.m_texts[i], question.m_kinds[i], question.m_pointsChecked[i],
                              question.m_pointsUnchecked[i]);
            streamed.push_back(std::move(copy));
        });
        same(streamedResult, streamed);
    }

    CEncoding encoding = CEncoding::Cp866;
    const std::vector<std::string> allLines = ReadAllLines(bytes, &encoding);
    KVIL_CHECK(encoding == result.encoding);
    CQuestionList parsed;
    const auto parsedError = ParseTest(allLines, parsed);
    KVIL_CHECK(SameError(parsedError, result.error));
    KVIL_CHECK(SameQuestions(parsed, questions));
    KVIL_CHECK(lines.size() <= allLines.size());
    // The directives of the lines read are the ones read beside the parser.
    KVIL_CHECK(ReadDirectives(lines).understood == result.directives.understood);
    if (result.error) {
        // Reading stops at the faulty line: it is the last one read.
        KVIL_CHECK(result.error->line >= 1 && static_cast<std::size_t>(result.error->line) == lines.size());
        KVIL_CHECK(result.error->Text().size() > result.error->message.size());
    } else {
        KVIL_CHECK(lines == allLines);
    }

    std::uint64_t states = size;
    for (const auto& question : questions)
        CheckQuestion(*question, states);
    const CTestSummary summary = Summarize(questions);
    KVIL_CHECK(summary.questions == static_cast<std::int64_t>(questions.size()));
    KVIL_CHECK(summary.minPoints <= summary.maxPoints);
    CheckScoring(questions, summary);
    return 0;
}
