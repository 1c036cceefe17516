// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include <QCoreApplication>

#include <vector>

std::string MessageUtf8(const CMessage& message) {
    if (message.IsValue())
        return message.Source();
    std::vector<std::string> values;
    values.reserve(message.Values().size());
    for (const CMessage& value : message.Values())
        values.push_back(MessageUtf8(value));
    const QString text = QCoreApplication::translate(message.Context().c_str(), message.Source().c_str());
    // Filled by the content layer's one rule, so every language fills a message alike.
    return FillPlaceholders(text.toStdString(), values);
}

QString MessageText(const CMessage& message) { return QString::fromStdString(MessageUtf8(message)); }
