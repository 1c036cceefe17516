// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hints.h"

#include <cstring>

#include "Warnings.h"

namespace {

struct CHintRow {
    CTextId message;
    CTextId hint;
};

// One row per message that has advice; the hint's %1.. are the message's own values.
constexpr CHintRow kHints[] = {
    {WarningText::NoQuestions,
     KVIL_TRANSLATE_NOOP("Hints", "начните вопрос строкой @QUESTION RADIO или @QUESTION CHECK")},
};

bool Same(const CTextId& id, const CMessage& message) {
    return message.Context() == id.context && message.Source() == id.source;
}

}  // namespace

CMessage HintFor(const CMessage& message) {
    if (message.IsValue())
        return {};
    for (const CHintRow& row : kHints)
        if (Same(row.message, message))
            return CMessage(row.hint, message.Values());
    return {};
}
