// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "ByteSources.h"

using namespace std::string_literals;

namespace {

using CLines = std::vector<std::string>;

CLines CollectLines(CByteSource& source, CEncoding encoding) {
    CLines lines;
    ReadLines(source, encoding, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

// Each case runs over a source that hands out all bytes at once and over one that hands out one
// byte per read, so that every line crosses reads.
template <typename Check> void ForEachSource(const std::string& bytes, Check check) {
    {
        SCOPED_TRACE("whole");
        CStringSource source(bytes);
        check(source);
    }
    {
        SCOPED_TRACE("one byte per read");
        COneByteSource source(bytes);
        check(source);
    }
}

struct CLinesCase {
    const char* name;
    std::string bytes;
    CLines expected;
};

TEST(ReadLinesTest, SplitsCp866Lines) {
    const CLinesCase cases[] = {
        {"empty file", ""s, {}},
        {"one line without end", "abc"s, {"abc"}},
        {"one line with end", "abc\n"s, {"abc"}},
        {"empty line after", "abc\n\n"s, {"abc", ""}},
        {"only a line end", "\n"s, {""}},
        {"CR LF", "a\r\nb\r\n"s, {"a", "b"}},
        {"only CR LF", "\r\n"s, {""}},
        {"CR inside a line stays", "a\rb\n"s, {"a\rb"}},
        {"only the last CR before LF goes", "a\r\r\n"s, {"a\r"}},
        {"CR at the end of the file stays", "a\r"s, {"a\r"}},
        {"CR before 0x1A stays", "a\r\x1A"s, {"a\r"}},
        {"0x1A ends the file",
         "a\n\x1A"
         "b\n"s,
         {"a"}},
        {"0x1A inside a line",
         "ab\x1A"
         "cd\n"s,
         {"ab"}},
        {"0x1A first",
         "\x1A"
         "abc"s,
         {}},
        {"NUL is an ordinary byte", "a\0b\n"s, {"a\0b"s}},
        {"blank lines between", "a\n\n\nb"s, {"a", "", "", "b"}},
        {"cp866 decoded", "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xB3\xC4\n"s, {"Привет", "│─"}},
        {"a byte order mark is cp866 text",
         "\xEF\xBB\xBF"
         "a"s,
         {"я╗┐a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachSource(c.bytes, [&](CByteSource& source) {
            EXPECT_EQ(CollectLines(source, CEncoding::Cp866), c.expected);
        });
    }
}

TEST(ReadLinesTest, DecodesUtf8Lines) {
    const CLinesCase cases[] = {
        {"plain", "Привет\r\nмир"s, {"Привет", "мир"}},
        {"leading byte order mark dropped",
         "\xEF\xBB\xBF"
         "Да\n"s,
         {"Да"}},
        {"only a byte order mark", "\xEF\xBB\xBF"s, {}},
        {"byte order mark and an empty line", "\xEF\xBB\xBF\n"s, {""}},
        {"a later byte order mark stays",
         "a\n\xEF\xBB\xBF"
         "b"s,
         {"a",
          "\uFEFF"
          "b"}},
        {"invalid bytes become U+FFFD",
         "\xEF\xBB\xBF\xFF"
         "a\xD0\n\xE2\x80\n"s,
         {"\uFFFDa\uFFFD", "\uFFFD"}},
        {"a sequence cut by 0x1A", "\xD0\x9F\xD0\x1A\x9F"s, {"П\uFFFD"}},
        {"a sequence cut by the line end", "\xE2\x80\n\x94"s, {"\uFFFD", "\uFFFD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachSource(c.bytes, [&](CByteSource& source) {
            EXPECT_EQ(CollectLines(source, CEncoding::Utf8), c.expected);
        });
    }
}

TEST(ReadRawLinesTest, SplitsWithoutDecoding) {
    struct CCase {
        const char* name;
        std::string bytes;
        CEncoding encoding;
        CLines expected;
    };
    const CCase cases[] = {
        {"cp866", "\x8F\xE0\r\n\xFF\r\x1A\n"s, CEncoding::Cp866, {"\x8F\xE0", "\xFF\r"}},
        {"cp866 keeps a byte order mark",
         "\xEF\xBB\xBF"
         "a"s,
         CEncoding::Cp866,
         {"\xEF\xBB\xBF"
          "a"}},
        {"UTF-8 drops the byte order mark only",
         "\xEF\xBB\xBF\xFF\n\xD0"s,
         CEncoding::Utf8,
         {"\xFF", "\xD0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachSource(c.bytes, [&](CByteSource& source) {
            CLines lines;
            ReadRawLines(source, c.encoding, [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            });
            EXPECT_EQ(lines, c.expected);
        });
    }
    std::string decoded = ">";
    AppendDecodedLine("\x8F\xE0", CEncoding::Cp866, decoded);
    AppendDecodedLine("\xD0\x9F\xFF", CEncoding::Utf8, decoded);
    EXPECT_EQ(decoded, ">ПрП\uFFFD");
}

TEST(ReadLinesTest, ReadsLinesLongerThanAReadBuffer) {
    const std::string longLine(5u << 20, '\xA0');  // cp866 'а', two bytes in UTF-8
    CStringSource source(longLine + "\r\nb\n" + longLine);
    const CLines lines = CollectLines(source, CEncoding::Cp866);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), longLine.size() * 2);
    EXPECT_EQ(lines[0].substr(0, 4), "аа");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "а");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], lines[0]);
}

TEST(ReadLinesTest, ManyLinesAcrossReadBuffers) {
    std::string bytes;
    CLines expected;
    for (int i = 0; i < 200000; ++i) {
        expected.push_back("строка " + std::to_string(i));
        bytes += "\xE1\xE2\xE0\xAE\xAA\xA0 " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    }
    CStringSource source(bytes);
    EXPECT_EQ(CollectLines(source, CEncoding::Cp866), expected);
}

TEST(ReadLinesTest, StopsReadingWhenTheCallerStops) {
    CHugeSource source("first\nsecond\n", std::uint64_t{1} << 30, 'x');
    int calls = 0;
    ReadLines(source, CEncoding::Cp866, [&](std::string_view line) {
        ++calls;
        EXPECT_EQ(line, "first");
        return false;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_LE(source.Served(), std::uint64_t{2} << 20);
}

TEST(ReadLinesTest, StopsReadingAtTheEndOfFileMark) {
    CHugeSource source("a\nb\x1A", std::uint64_t{1} << 30, '\n');
    EXPECT_EQ(CollectLines(source, CEncoding::Cp866), (CLines{"a", "b"}));
    EXPECT_LE(source.Served(), std::uint64_t{2} << 20);
}

struct CEncodingCase {
    const char* name;
    std::string bytes;
    CEncoding expected;
};

TEST(DetectEncodingTest, DecidesFromTheContent) {
    const CEncodingCase cases[] = {
        {"empty", ""s, CEncoding::Cp866},
        {"ASCII only", "@QUESTION RADIO\n@CASE 1 \"Paris\"\n"s, CEncoding::Cp866},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "@TEXT \"a\""s,
         CEncoding::Utf8},
        {"byte order mark before invalid bytes", "\xEF\xBB\xBF\xFF\xFE"s, CEncoding::Utf8},
        {"only a byte order mark", "\xEF\xBB\xBF"s, CEncoding::Utf8},
        {"part of a byte order mark", "\xEF\xBB"s, CEncoding::Cp866},
        {"Cyrillic UTF-8", "@TEXT \"Какой город?\"\n"s, CEncoding::Utf8},
        {"Ukrainian and Serbian letters", "Ґґ Її Єє Ђђ Ѣѣ Ӏ"s, CEncoding::Utf8},
        {"typographic marks", "«Да» — нет – … № ‘a’ “b” „c\u00A0d"s, CEncoding::Utf8},
        {"typographic marks alone", "\u2014"s, CEncoding::Utf8},
        {"Latin-1 letter", "caf\xC3\xA9"s, CEncoding::Utf8},
        {"Cyrillic with a check mark", "Да \u2713"s, CEncoding::Utf8},
        {"Cyrillic with an emoji", "Да \xF0\x9F\x98\x80"s, CEncoding::Utf8},
        {"Cyrillic with a Latin-1 sign", "Да \u00A9"s, CEncoding::Utf8},
        {"cp866 Cyrillic", "@TEXT \"\x8A\xA0\xAA\xAE\xA9\"\n"s, CEncoding::Cp866},
        {"cp866 box drawing", "\xC9\xCD\xBB"s, CEncoding::Cp866},
        {"truncated at the end", "Пр\xD0"s, CEncoding::Cp866},
        {"overlong form of a Cyrillic letter", "\xE0\x90\x80"s, CEncoding::Cp866},
        {"overlong form of a quote", "\xC0\xA2"s, CEncoding::Cp866},
        {"surrogate", "Да\xED\xA0\x80"s, CEncoding::Cp866},
        {"valid, then a bad byte far on", "Да\n" + std::string(3u << 20, 'a') + "\xFF"s, CEncoding::Cp866},
        {"judged before 0x1A", "Да\x1A\xFF\xFE"s, CEncoding::Utf8},
        {"a sequence cut by 0x1A", "Д\xD0\x1A\x94"s, CEncoding::Cp866},
        {"ASCII before 0x1A", "abc\x1AДа"s, CEncoding::Cp866},
        {"byte order mark after 0x1A", "\x1A\xEF\xBB\xBF"s, CEncoding::Cp866},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachSource(c.bytes, [&](CByteSource& source) {
            EXPECT_EQ(DetectEncoding(source), c.expected);
            // The source is rewound: the first byte is handed out again.
            char first = 0;
            EXPECT_EQ(source.Read(&first, 1), c.bytes.empty() ? 0u : 1u);
            if (!c.bytes.empty()) {
                EXPECT_EQ(first, c.bytes[0]);
            }
        });
    }
}

struct CDetectionCase {
    const char* name;
    std::string bytes;
    CEncoding expected;
    std::vector<CWarning> warnings;
};

// "Привет, мир — «тест»!" in cp1251: 16 non-ASCII bytes, all letters and marks.
const std::string kCp1251Greeting = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \x97 \xAB\xF2\xE5\xF1\xF2\xBB!";
// "Привет, мир" in cp866.
const std::string kCp866Greeting = "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0";
constexpr const char* kBoxDrawing =
    "знаков псевдографики больше, чем букв: файл, видимо, не в cp866; объявите его кодировку первой "
    "строкой, например «# coding: utf-8» или «# coding: cp1251»";
// Fewer than 16 non-ASCII bytes leave cp866 a guess.
std::string ShortDetection(int bytes) {
    return "кодировка определена по " + std::to_string(bytes) +
        " байтам: cp866; если файл в Windows-1251, добавьте первой строкой # coding: cp1251";
}
std::string UnknownCoding(const std::string& name) {
    return "кодировка «" + name + "» неизвестна, объявление не учтено; известны cp866, utf-8 и cp1251";
}

// Each rule with the bytes that decide it, in the order the rules are tried.
TEST(DetectEncodingTest, FollowsTheRulesInOrder) {
    const CDetectionCase cases[] = {
        // 1. The byte order mark.
        {"the mark wins over a declaration",
         "\xEF\xBB\xBF# coding: cp1251\n" + kCp1251Greeting,
         CEncoding::Utf8,
         {}},
        // 2. A declaration in line 1 or 2.
        {"cp1251 declared", "# coding: cp1251\n\xC4\xE0", CEncoding::Cp1251, {}},
        {"Emacs form", "# -*- coding: windows-1251 -*-\n\xC4\xE0", CEncoding::Cp1251, {}},
        {"in line 2", "# Тест\n#coding=1251\n", CEncoding::Cp1251, {}},
        {"vim's form matches too",
         "#\n# vim: set fileencoding=cp866 :\nДа",
         CEncoding::Cp866,
         {{1, kBoxDrawing}}},
        {"names in any case", "# coding: UTF8\n" + kCp866Greeting, CEncoding::Utf8, {}},
        {"ibm866", "  \t\f# coding: IBM866\nДа\n", CEncoding::Cp866, {{1, kBoxDrawing}}},
        {"866", "# coding: 866\n" + kCp1251Greeting, CEncoding::Cp866, {}},
        {"utf-8 declared over invalid bytes", "# coding: utf-8\r\n\xFF\xFE", CEncoding::Utf8, {}},
        {"the name ends the declaration", "# coding:cp1251, rest\n", CEncoding::Cp1251, {}},
        {"the first match counts",
         "# coding: latin-1 coding: cp1251\nДа",
         CEncoding::Utf8,
         {{1, UnknownCoding("latin-1")}}},
        {"a word cut short is looked for again",
         "# codingcoding: cp1251\n" + kCp866Greeting,
         CEncoding::Cp1251,
         {}},
        {"no name after the separator, then one", "# coding: «x» coding=cp1251\n", CEncoding::Cp1251, {}},
        {"unknown name: the content decides",
         "# coding: koi8-r\nДа",
         CEncoding::Utf8,
         {{1, UnknownCoding("koi8-r")}}},
        {"unknown name in line 2",
         "\n# coding: x\n" + kCp866Greeting,
         CEncoding::Cp866,
         {{1, ShortDetection(9)}, {2, UnknownCoding("x")}}},
        {"declaration in line 3 is ignored", "#\n#\n# coding: cp1251\nДа", CEncoding::Utf8, {}},
        {"not in a comment", "@TEXT \"coding: cp1251\"\nДа", CEncoding::Utf8, {}},
        {"a separator is needed", "# coding cp1251\nДа", CEncoding::Utf8, {}},
        {"the word in capitals is no declaration", "# CODING: cp1251\nДа", CEncoding::Utf8, {}},
        {"after 0x1A it is not read", "\x1A# coding: cp1251", CEncoding::Cp866, {}},
        // 3. Valid UTF-8 without C1 controls.
        {"one degree sign", "@TEXT \"20 \xC2\xB0\"", CEncoding::Utf8, {}},
        {"a letter of another script", "caf\xC3\xA9", CEncoding::Utf8, {}},
        {"cp866 that is valid UTF-8 with a C1 control",
         "@TEXT \"\xC2\x80\"",
         CEncoding::Cp866,
         {{1, ShortDetection(2)}}},
        // 4. Clearly cp1251.
        {"cp1251 at the threshold", kCp1251Greeting, CEncoding::Cp1251, {}},
        {"cp1251 one byte short", kCp1251Greeting.substr(1), CEncoding::Cp866, {{1, ShortDetection(15)}}},
        {"Ё and ё",
         "\xA8\xE6 \xE8 \xB8\xEB\xEA\xE0 \xA8\xE6 \xE8 \xB8\xEB\xEA\xE0 \xA8\xE6",
         CEncoding::Cp1251,
         {}},
        {"95 % letters", std::string(19, '\xE0') + "\x98", CEncoding::Cp1251, {}},
        {"90 % letters", std::string(18, '\xE0') + "\x98\x80", CEncoding::Cp866, {}},
        // 5. cp866, with a warning when box drawing outnumbers the letters.
        {"cp866 Russian, too short to be sure", kCp866Greeting, CEncoding::Cp866, {{1, ShortDetection(9)}}},
        {"cp866 of 18 non-ASCII bytes", kCp866Greeting + kCp866Greeting, CEncoding::Cp866, {}},
        {"a declared cp866 is never in doubt", "# coding: cp866\n" + kCp866Greeting, CEncoding::Cp866, {}},
        {"ASCII only", "@QUESTION RADIO\n", CEncoding::Cp866, {}},
        {"UTF-8 Russian with one bad byte", "Привет, мир\xFF", CEncoding::Cp866, {{1, kBoxDrawing}}},
        {"as many box drawing characters as letters",
         "\xC9\xCD\x80\x81",
         CEncoding::Cp866,
         {{1, ShortDetection(4)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachSource(c.bytes, [&](CByteSource& source) {
            CWarnings warnings;
            EXPECT_EQ(EncodingName(DetectEncoding(source, &warnings)), std::string(EncodingName(c.expected)));
            EXPECT_EQ(warnings.TakeInLineOrder(), c.warnings);
        });
    }
}

TEST(DetectEncodingTest, WeighsEveryByteAlikeInShortAndLongRuns) {
    // A run of one byte, at lengths that take the plain, the 16-byte and the 32-byte counting.
    const std::string_view cp1251Marks = "\x84\x85\x91\x92\x93\x94\x96\x97\xA0\xA8\xAB\xB8\xB9\xBB";
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const bool cp1251 = b >= 0xC0 || cp1251Marks.find(byte) != std::string_view::npos;
        const bool box = b >= 0xB0 && b <= 0xDF;
        for (const std::size_t length : {16u, 17u, 40u, 100u, 1000u}) {
            SCOPED_TRACE(testing::Message() << std::hex << b << std::dec << " x " << length);
            CStringSource source(std::string(length, byte));
            CWarnings warnings;
            EXPECT_EQ(DetectEncoding(source, &warnings), cp1251 ? CEncoding::Cp1251 : CEncoding::Cp866);
            EXPECT_EQ(warnings.TakeInLineOrder().size(), !cp1251 && box ? 1u : 0u);
        }
    }
}

TEST(DetectEncodingTest, KnowsTheNames) {
    for (const char* name : {"cp866", "CP866", "ibm866", "Ibm866", "866"})
        EXPECT_EQ(EncodingByName(name), CEncoding::Cp866) << name;
    for (const char* name : {"utf-8", "UTF-8", "utf8", "Utf8"})
        EXPECT_EQ(EncodingByName(name), CEncoding::Utf8) << name;
    for (const char* name : {"cp1251", "CP1251", "windows-1251", "Windows-1251", "1251"})
        EXPECT_EQ(EncodingByName(name), CEncoding::Cp1251) << name;
    for (const char* name : {"", "utf", "utf-16", "koi8-r", "cp-866", "windows1251", "cp8666"})
        EXPECT_EQ(EncodingByName(name), std::nullopt) << name;
}

TEST(DetectEncodingTest, WeighsEveryByteOfAHugeFile) {
    // A cp1251 text of 64 MB, read in chunks, is recognised after a first byte that would not be.
    CHugeSource source("\x98", std::uint64_t{64} << 20, 0xE0);
    EXPECT_EQ(DetectEncoding(source), CEncoding::Cp1251);
    EXPECT_EQ(source.Served(), std::uint64_t{64} << 20);
}

TEST(DetectEncodingTest, StopsAtTheFirstDeclaration) {
    CHugeSource source("# coding: cp1251\n", std::uint64_t{1} << 30);
    EXPECT_EQ(DetectEncoding(source), CEncoding::Cp1251);
    EXPECT_LE(source.Served(), std::uint64_t{1} << 20);
}

TEST(DetectEncodingTest, StopsAtTheEndOfFileMark) {
    CHugeSource source("Да\x1A", std::uint64_t{1} << 30, 'a');
    EXPECT_EQ(DetectEncoding(source), CEncoding::Utf8);
    EXPECT_LE(source.Served(), std::uint64_t{1} << 20);
}

TEST(ReadAllLinesTest, DetectsThenCollects) {
    CEncoding encoding = CEncoding::Cp866;
    EXPECT_EQ(ReadAllLines("Да\r\nнет\n", &encoding), (CLines{"Да", "нет"}));
    EXPECT_EQ(encoding, CEncoding::Utf8);
    EXPECT_EQ(ReadAllLines("\x84\xA0\r\n\xAD\xA5\xE2\n", &encoding), (CLines{"Да", "нет"}));
    EXPECT_EQ(encoding, CEncoding::Cp866);
    CWarnings warnings;
    EXPECT_EQ(ReadAllLines("# coding: cp1251\n\xC4\xE0\r\n\xED\xE5\xF2 \x98\n", &encoding, &warnings),
              (CLines{"# coding: cp1251", "Да", "нет \uFFFD"}));
    EXPECT_EQ(encoding, CEncoding::Cp1251);
    EXPECT_EQ(warnings.TakeInLineOrder(), std::vector<CWarning>{});
    EXPECT_EQ(ReadAllLines("# coding: x\n", &encoding, &warnings), (CLines{"# coding: x"}));
    EXPECT_EQ(warnings.TakeInLineOrder(), (std::vector<CWarning>{{1, UnknownCoding("x")}}));
    EXPECT_STREQ(EncodingName(CEncoding::Cp866), "cp866");
    EXPECT_STREQ(EncodingName(CEncoding::Utf8), "utf-8");
    EXPECT_STREQ(EncodingName(CEncoding::Cp1251), "cp1251");
}

class CFileSourceTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        m_paths.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& path : m_paths)
            ::unlink(path.c_str());
    }
    std::vector<std::string> m_paths;
};

TEST_F(CFileSourceTest, ReadsAndRewindsAFile) {
    CFileSource source(Write("kvil_reader.kvil", "\xEF\xBB\xBFДа\nнет"));
    EXPECT_EQ(DetectEncoding(source), CEncoding::Utf8);
    EXPECT_EQ(CollectLines(source, CEncoding::Utf8), (CLines{"Да", "нет"}));
    source.Rewind();
    EXPECT_EQ(CollectLines(source, CEncoding::Utf8), (CLines{"Да", "нет"}));
}

TEST_F(CFileSourceTest, ReportsTheSystemsReason) {
    struct CCase {
        std::string path;
        const char* reason;
    };
    const CCase cases[] = {
        {::testing::TempDir() + "kvil_no_such_file.kvil", "No such file or directory"},
        {::testing::TempDir(), "Is a directory"},
        {Write("kvil_not_a_dir", "x") + "/test.kvil", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            CFileSource source(c.path);
            ADD_FAILURE() << "opened";
        } catch (const CReadError& error) {
            EXPECT_STREQ(error.what(), c.reason);
        }
    }
}

TEST_F(CFileSourceTest, DoesNotLeakItsDescriptor) {
    const std::string path = Write("kvil_fd.kvil", "a");
    const int before = ::open("/dev/null", O_RDONLY);
    ::close(before);
    {
        CFileSource source(path);
        EXPECT_THROW(CFileSource{::testing::TempDir()}, CReadError);
    }
    const int after = ::open("/dev/null", O_RDONLY);
    ::close(after);
    EXPECT_EQ(after, before);
}

}  // namespace
