// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The content layer's messages in the language Kvil speaks: each source text through Qt's
// translations (its context and Russian text), its values filled in after.
#include <QString>

#include <string>

#include "Message.h"

// `message` translated, its %1, %2, ... filled with its values (translated too when they are
// messages).
QString MessageText(const CMessage& message);
// The same as UTF-8, for the content layer's CTranslate (the report, the console).
std::string MessageUtf8(const CMessage& message);
