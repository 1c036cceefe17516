// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ByteSources.h"
#include "Codepage.h"
#include "Cp866Encoder.h"
#include "TempFolder.h"
#include "TestDigest.h"

namespace {

// Counts the reads a load makes and the bytes they give.
class CCountingSource : public CByteSource {
public:
    explicit CCountingSource(std::string bytes) : m_inner(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = m_inner.Read(buffer, size);
        m_served += count;
        return count;
    }
    void Rewind() override {
        ++m_rewinds;
        m_inner.Rewind();
    }
    std::size_t m_served = 0;
    int m_rewinds = 0;
private:
    CStringSource m_inner;
};

const std::string kBase = "@QUESTION RADIO\n"
                          "@TEXT \"Столица Франции?\"\n"
                          "@CASE 1 \"Париж\"\n"
                          "@CASE 0 \"Лион\"\n"
                          "@QUESTION CHECK\n"
                          "@ITEM 1 0 \"Волга\"\n"
                          "@ITEM -1 0 \"Днепр\"\n";

std::string DigestOf(const std::string& bytes) {
    CStringSource source(bytes);
    const CLoadedTest test = LoadTestFrom(source);
    EXPECT_FALSE(test.error) << bytes;
    return test.digest;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(TestDigestTest, NamesWhatIsShownAndScoredAndNothingElse) {
    const std::string base = DigestOf(ToCp866(kBase));
    ASSERT_EQ(base.size(), 64u);
    EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        bool changes;
    };
    const Case cases[] = {
        // The same test written otherwise.
        {"the same bytes again", ToCp866(kBase), false},
        {"in UTF-8", kBase, false},
        {"in UTF-8 with a byte order mark", "\xEF\xBB\xBF" + kBase, false},
        {"in cp866, declared", ToCp866("# coding: cp866\n" + kBase), false},
        {"CR LF line ends", ToCp866(Replace(Replace(kBase, "RADIO\n", "RADIO\r\n"), "CHECK\n", "CHECK\r\n")), false},
        {"comments and blank lines", ToCp866("# тест\n\n" + Replace(kBase, "@CASE 0", "  # да\n@CASE 0")), false},
        {"a comment after a command", ToCp866(Replace(kBase, "\"Лион\"", "\"Лион\"   # нет")), false},
        {"blanks around a command", ToCp866(Replace(kBase, "@CASE 0 \"Лион\"", "\t @case 0   \"Лион\"  ")), false},
        {"texts in small letters or capitals", ToCp866(Replace(kBase, "Париж", "ПАРИЖ")), false},
        {"a journal folder", ToCp866("#! JOURNAL \"итоги\"\n" + kBase), false},
        {"a directive not understood", ToCp866("#! TIMER 20\n" + kBase), false},
        // What the pupil is shown or how it is scored.
        {"a text", ToCp866(Replace(kBase, "Лион", "Марсель")), true},
        {"points if checked", ToCp866(Replace(kBase, "@CASE 0", "@CASE 2")), true},
        {"points if not checked", ToCp866(Replace(kBase, "@ITEM 1 0", "@ITEM 1 1")), true},
        {"a kind", ToCp866(Replace(kBase, "@CASE 0 \"Лион\"", "@ITEM 0 0 \"Лион\"")), true},
        {"the order of answers",
         ToCp866(Replace(kBase, "@CASE 1 \"Париж\"\n@CASE 0 \"Лион\"", "@CASE 0 \"Лион\"\n@CASE 1 \"Париж\"")),
         true},
        {"where a question ends", ToCp866(Replace(kBase, "@CASE 0 \"Лион\"\n", "@CASE 0 \"Лион\"\n@QUESTION RADIO\n")),
         true},
        {"one item's text split into two", ToCp866(Replace(kBase, "@CASE 0 \"Лион\"", "@CASE 0 \"Ли\"\n@CASE 0 \"он\"")),
         true},
        {"a grade scale", ToCp866("#! GRADE 5 1\n" + kBase), true},
        {"a grade's mark", ToCp866("#! GRADE 4 1\n" + kBase), true},
        {"navigation", ToCp866("#! NAVIGATION\n" + kBase), true},
        {"shuffled answers", ToCp866("#! SHUFFLE\n" + kBase), true},
        {"shuffled questions", ToCp866("#! SHUFFLE QUESTIONS\n" + kBase), true},
        {"a time limit", ToCp866("#! TIME 20\n" + kBase), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DigestOf(c.bytes) != base, c.changes);
    }
    EXPECT_NE(DigestOf(ToCp866("#! TIME 20\n" + kBase)), DigestOf(ToCp866("#! TIME 21\n" + kBase)));
    EXPECT_NE(DigestOf(ToCp866("#! GRADE 5 1\n" + kBase)), DigestOf(ToCp866("#! GRADE 5 2\n" + kBase)));
}

TEST(TestDigestTest, FieldsCannotRunIntoEachOther) {
    // The same bytes in a row, cut differently between texts, questions and points.
    const std::string pairs[][2] = {
        {"@QUESTION RADIO\n@CASE 1 \"AB\"\n@CASE 1 \"C\"\n", "@QUESTION RADIO\n@CASE 1 \"A\"\n@CASE 1 \"BC\"\n"},
        {"@QUESTION RADIO\n@CASE 1 \"A\"\n@QUESTION RADIO\n@CASE 1 \"B\"\n",
         "@QUESTION RADIO\n@CASE 1 \"A\"\n@CASE 1 \"B\"\n"},
        {"@QUESTION RADIO\n@TEXT \"A\"\n@CASE 1 \"B\"\n", "@QUESTION RADIO\n@CASE 0 \"A\"\n@CASE 1 \"B\"\n"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        EXPECT_NE(DigestOf(pair[0]), DigestOf(pair[1]));
    }
}

TEST(TestLoaderTest, ReadsEveryByteOnceWithoutRewinding) {
    // Undeclared cp866: the encoding is known only at the end, and still nothing is read twice.
    const std::string bytes = ToCp866(kBase);
    CCountingSource source(bytes);
    const CLoadedTest test = LoadTestFrom(source);
    EXPECT_EQ(source.m_served, bytes.size());
    EXPECT_EQ(source.m_rewinds, 0);
    EXPECT_EQ(test.encoding, CEncoding::Cp866);
    ASSERT_EQ(test.questions.size(), 2u);
    EXPECT_EQ(test.questions[0]->Text(1), "ПАРИЖ");
}

TEST(TestLoaderTest, AnErrorEndsTheParseButTheEncodingWeighsTheWholeFile) {
    // Before the faulty line only ASCII; after it, cp1251 letters, which make the file cp1251.
    const std::string tail(64, '\xE0');  // "а" in cp1251
    const std::string bytes = "@QUESTION RADIO\n@CASE 1 \"a\"\nfaulty\n# " + tail + "\n";
    CCountingSource source(bytes);
    std::vector<std::string> lines;
    CLoadHooks hooks;
    hooks.line = [&](std::string_view line) { lines.emplace_back(line); };
    const CLoadedTest test = LoadTestFrom(source, hooks);
    ASSERT_TRUE(test.error);
    EXPECT_EQ(test.error->line, 3);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(test.encoding, CEncoding::Cp1251);
    EXPECT_EQ(source.m_served, bytes.size());
    ASSERT_EQ(test.questions.size(), 1u);
}

TEST(TestLoaderTest, StreamingHandsOutQuestionsWithoutTextsAndKeepsNone) {
    const std::string bytes = ToCp866(kBase);
    CStringSource whole(bytes);
    const CLoadedTest loaded = LoadTestFrom(whole);
    CStringSource source(bytes);
    std::vector<std::vector<CItemKind>> kinds;
    const CLoadedTest streamed = StreamTest(source, [&](const CQuestion& question) {
        kinds.push_back(question.Kinds());
        for (const std::string& text : question.Texts())
            EXPECT_EQ(text, "");
    });
    ASSERT_EQ(kinds.size(), loaded.questions.size());
    for (std::size_t q = 0; q < kinds.size(); ++q)
        EXPECT_EQ(kinds[q], loaded.questions[q]->Kinds());
    EXPECT_TRUE(streamed.questions.empty());
    EXPECT_EQ(streamed.digest, "");
    EXPECT_EQ(streamed.warnings, loaded.warnings);
    EXPECT_EQ(streamed.encoding, loaded.encoding);
}

// Every picture a small one, whatever its name: a test's pictures never stop either load.
class CAnyPicture : public CPictureSource, public CPictureChecker {
public:
    CPictureBytes Read(std::string_view) const override { return {"picture", {}}; }
    CPictureCheck Check(std::string_view) const override {
        CPictureCheck check;
        check.verdict = CPictureCheck::CVerdict::Picture;
        check.width = check.height = 10;
        return check;
    }
};

// The test files of the project: the examples, the fuzz corpus and the tests' banks.
std::vector<std::filesystem::path> ProjectTestFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"examples", "fuzz/corpus", "tests/data/banks"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KVIL_SOURCE_DIR) / folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The checker's load (StreamTest, no texts, nothing kept) and the full load of the window and
// --dump agree on everything the checker reports: encoding, warnings, error, directives, and
// each question's kind, items and points, on every test file of the project as written and
// decoded from cp866 to UTF-8 (so that each takes the UTF-8 paths too).
TEST(TestLoaderTest, TheCheckersLoadAgreesWithTheFullLoadOnEveryProjectFile) {
    const auto pictures = std::make_shared<CAnyPicture>();
    CLoadHooks hooks;
    hooks.pictures = {pictures, pictures.get()};
    const std::vector<std::filesystem::path> files = ProjectTestFiles();
    ASSERT_GT(files.size(), 40u);
    std::size_t withQuestions = 0;
    for (const auto& path : files) {
        const std::string written = ReadBytes(path);
        for (const std::string& bytes : {written, Cp866ToUtf8(written)}) {
            SCOPED_TRACE(path.filename().string() + (&bytes == &written ? "" : " in UTF-8"));
            if (LooksSealed(bytes))
                continue;
            CStringSource whole(bytes);
            const CLoadedTest loaded = LoadTestFrom(whole, hooks);
            COneByteSource pieces(bytes);
            std::vector<std::unique_ptr<CQuestion>> streamed;
            const CLoadedTest checked = StreamTest(
                pieces,
                [&](const CQuestion& question) {
                    auto copy = std::make_unique<CQuestion>(question.m_type);
                    copy->m_line = question.m_line;
                    for (std::size_t i = 0; i < question.ItemCount(); ++i) {
                        EXPECT_EQ(question.Text(i), "");
                        copy->AddItem({}, question.Kind(i), question.PointsChecked(i), question.PointsUnchecked(i));
                    }
                    streamed.push_back(std::move(copy));
                },
                hooks);
            EXPECT_EQ(checked.encoding, loaded.encoding);
            EXPECT_EQ(checked.error, loaded.error);
            EXPECT_EQ(checked.warnings, loaded.warnings);
            EXPECT_EQ(checked.directives.understood, loaded.directives.understood);
            EXPECT_TRUE(checked.directives.settings == loaded.directives.settings);
            EXPECT_TRUE(checked.questions.empty());
            ASSERT_EQ(streamed.size(), loaded.questions.size());
            for (std::size_t q = 0; q < streamed.size(); ++q) {
                const CQuestion& full = *loaded.questions[q];
                EXPECT_EQ(streamed[q]->m_type, full.m_type) << "question " << q;
                EXPECT_EQ(streamed[q]->m_line, full.m_line) << "question " << q;
                EXPECT_EQ(streamed[q]->Kinds(), full.Kinds()) << "question " << q;
                EXPECT_EQ(streamed[q]->CheckedPoints(), full.CheckedPoints()) << "question " << q;
                EXPECT_EQ(streamed[q]->UncheckedPoints(), full.UncheckedPoints()) << "question " << q;
            }
            withQuestions += !streamed.empty();
        }
    }
    EXPECT_GT(withQuestions, files.size());  // most files, in both forms, have questions to compare
}

TEST(TestLoaderTest, AFileThatCannotBeReadThrowsWithTheSystemsReason) {
    CTempFolder folder;
    try {
        LoadTestFile(folder.Path("missing.kvil"));
        FAIL() << "no CReadError";
    } catch (const CReadError& error) {
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
    EXPECT_THROW(LoadTestFile(folder.Path("")), CReadError);
}

}  // namespace
