// SPDX-License-Identifier: GPL-3.0-or-later
// Messages as ids with their values: the one rule that fills them in, in every language.
#include <gtest/gtest.h>

#include "Message.h"

namespace {

TEST(FillPlaceholdersTest, EachPlaceholderTakesItsValueOnce) {
    const struct {
        const char* text;
        std::vector<std::string> values;
        std::string filled;
    } cases[] = {
        {"%1 из %2", {"3", "25"}, "3 из 25"},
        {"%2, %1", {"a", "b"}, "b, a"},
        {"%1", {"%2"}, "%2"},  // a value is never filled in again
        {"%1 и %3", {"a"}, "a и %3"},  // a placeholder without its value stays
        {"100%% и %", {}, "100% и %"},
        {"%0 %a", {"x"}, "%0 %a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.filled);
    }
}

TEST(MessageTest, NestedMessagesReadInTheSourcesLanguage) {
    const CMessage inner(KVIL_TRANSLATE_NOOP("T", "непонятный аргумент «%1»"), {CMessage::Value("%1")});
    const CMessage outer(KVIL_TRANSLATE_NOOP("T", "директива %1: %2"), {CMessage::Value("TIME"), inner});
    EXPECT_EQ(outer.Russian(), "директива TIME: непонятный аргумент «%1»");
    EXPECT_FALSE(outer.IsValue());
    EXPECT_EQ(outer.Context(), "T");
    EXPECT_TRUE(CMessage().Empty());
    EXPECT_FALSE(CMessage::Value("x").Empty());
}

}  // namespace
