// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Hints.h"
#include "Warnings.h"

TEST(Hints, MessageWithAdviceGetsItAndPlainValuesGetNone) {
    EXPECT_EQ(HintFor(CMessage(WarningText::NoQuestions)).Russian(),
              "начните вопрос строкой @QUESTION RADIO или @QUESTION CHECK");
    EXPECT_TRUE(HintFor(CMessage::Value(WarningText::NoQuestions.source)).Empty());
    EXPECT_TRUE(HintFor(CMessage()).Empty());
}
