// SPDX-License-Identifier: GPL-3.0-or-later
// The compact store of a file's lines: each line back as it was read, decoded, however many.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LineStore.h"
#include "TestParser.h"

namespace {

TEST(LineStoreTest, GivesBackEveryLineDecoded) {
    const struct {
        const char* name;
        CEncoding encoding;
        std::vector<std::string> raw;
        std::vector<std::string> decoded;
    } cases[] = {
        {"none", CEncoding::Cp866, {}, {}},
        {"empty lines", CEncoding::Utf8, {"", "", "a"}, {"", "", "a"}},
        {"cp866", CEncoding::Cp866, {"@TEXT \"\x8F\xE0\xA8\xA2\xA5\xE2\"", "\r"}, {"@TEXT \"Привет\"", "\r"}},
        {"cp1251", CEncoding::Cp1251, {"\xC4\xE0"}, {"Да"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLineStore store;
        store.Reset(c.encoding);
        for (const auto& line : c.raw)
            store.Append(line);
        ASSERT_EQ(store.size(), c.decoded.size());
        EXPECT_EQ(store.empty(), c.decoded.empty());
        for (std::size_t i = 0; i < c.decoded.size(); ++i)
            EXPECT_EQ(store[i], c.decoded[i]) << i;
        EXPECT_THROW(store[c.decoded.size()], std::out_of_range);
    }
}

// Lines on both sides of the places where the store keeps an offset, found from the one before.
TEST(LineStoreTest, ManyLinesOfEveryLength) {
    CLineStore store;
    store.Reset(CEncoding::Utf8);
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back(std::string(static_cast<std::size_t>(i % 7 == 0 ? 0 : i % 130), 'a' + i % 26));
    for (const auto& line : lines)
        store.Append(line);
    ASSERT_EQ(store.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(store[i], lines[i]) << i;
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_THROW(store[0], std::out_of_range);
}

// Loading into the store keeps the same lines as loading into a list, up to the faulty one.
TEST(LineStoreTest, LoadKeepsTheLinesRead) {
    const std::string file = "# t\r\n@QUESTION RADIO\r\n@CASE 1 \"\x80\"\r\n\r\nplain\r\n@TEXT \"never\"\r\n";
    CStringSource listSource(file), storeSource(file);
    CQuestionList listed, stored;
    std::vector<std::string> list;
    CLineStore store;
    const CLoadResult a = LoadTest(listSource, listed, &list);
    const CLoadResult b = LoadTest(storeSource, stored, store);
    EXPECT_EQ(a.error, b.error);
    ASSERT_EQ(store.size(), list.size());
    ASSERT_EQ(list.size(), 5u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(store[i], list[i]) << i;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Texts(), listed[0]->Texts());
}

}  // namespace
