// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of advice for the teacher under a message of the checker (a warning or an error): what to
// change in the file. The preview shows it under the message; the messages themselves stay as they are.
#include <vector>

#include "Message.h"

// The advice for `message`, found by its id (context and source text), or else the advice of the
// first message among its values that has one; empty for a message that has none or for a plain value.
CMessage HintFor(const CMessage& message);

// Every message that has a row of advice of its own.
std::vector<CTextId> HintedMessages();
