// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8Check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Codepage.h"

namespace {

// The rule one sequence at a time, as plainly as it reads.
bool ModelClean(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const CUtf8Step step = ScanUtf8(s + i, bytes.size() - i);
        if (!step.valid || (step.codePoint >= 0x80 && step.codePoint <= 0x9F))
            return false;
        i += step.length;
    }
    return true;
}

// Fed whole, and in two pieces split at every place.
void ExpectEveryWay(std::string_view bytes, bool clean) {
    EXPECT_EQ(IsCleanUtf8(bytes), clean) << testing::PrintToString(std::string(bytes));
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        CUtf8Check check;
        check.Feed(bytes.substr(0, split));
        check.Feed(bytes.substr(split));
        EXPECT_EQ(check.Finish(), clean) << "split at " << split;
    }
}

// Each case at the start, in the middle and at the end of a block, and across two blocks.
TEST(Utf8CheckTest, SequencesAtEveryPlaceOfABlock) {
    const struct {
        std::string_view bytes;
        bool clean;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"\xD0\x9F\xD1\x80\xD0\xB8", true},  // Приветствие's first letters
        {"\xE2\x80\x94", true},  // em dash
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xC2\xA0", true},  // no-break space
        {"\xC2\x80", false},  // C1 control U+0080
        {"\xC2\x9F", false},  // C1 control U+009F
        {"\xC0\xAF", false},  // overlong
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},  // overlong three bytes
        {"\xF0\x8F\xBF\xBF", false},  // overlong four bytes
        {"\xED\xA0\x80", false},  // surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\x80", false},  // a lone continuation
        {"\xD0", false},  // ends inside a sequence
        {"\xE2\x80", false},
        {"\xF0\x9F\x98", false},
        {"\xD0\xD0\x9F", false},  // a lead where a continuation belongs
        {"\xD0\x9F\x9F", false},  // one continuation too many
        {"\xE2\x80\x94\x94", false},
    };
    for (const auto& c : cases) {
        for (const std::size_t before : {std::size_t{0}, std::size_t{13}, std::size_t{29}, std::size_t{31},
                                         std::size_t{62}}) {
            for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
                const std::string bytes = std::string(before, 'a') + std::string(c.bytes) + std::string(after, 'b');
                ASSERT_EQ(ModelClean(bytes), c.clean) << "the model disagrees on its own case";
                ExpectEveryWay(bytes, c.clean);
            }
        }
    }
}

// Random texts of Cyrillic, ASCII and stray bytes, each against the plain rule.
TEST(Utf8CheckTest, AgreesWithTheRuleOnMixedTexts) {
    std::uint64_t state = 28;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(state >> 33);
    };
    const std::string_view pieces[] = {"a", " ", "\xD0\xB0", "\xD1\x8F", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
                                       "\xC2\xA0", "\r\n"};
    int faulty = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const unsigned length = next() % 200;
        while (bytes.size() < length)
            bytes += pieces[next() % std::size(pieces)];
        // One stray byte in most texts, anywhere.
        if (next() % 4 != 0 && !bytes.empty())
            bytes[next() % bytes.size()] = static_cast<char>(0x80 + next() % 0x80);
        const bool clean = ModelClean(bytes);
        faulty += !clean;
        EXPECT_EQ(IsCleanUtf8(bytes), clean) << testing::PrintToString(bytes);
        CUtf8Check pieced;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t size = 1 + next() % 45;
            pieced.Feed(std::string_view(bytes).substr(at, size));
            at += size;
        }
        EXPECT_EQ(pieced.Finish(), clean) << testing::PrintToString(bytes);
    }
    EXPECT_GT(faulty, 500);  // both outcomes are tried often
    EXPECT_LT(faulty, 2900);
}

}  // namespace
