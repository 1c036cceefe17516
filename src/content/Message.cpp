// SPDX-License-Identifier: GPL-3.0-or-later
#include "Message.h"

#include <ostream>
#include <utility>

CMessage::CMessage(CTextId id, std::vector<CMessage> values)
    : m_context(id.context), m_source(id.source), m_values(std::move(values)) {}

CMessage CMessage::Value(std::string text) { return CMessage(std::move(text)); }

std::string CMessage::Russian() const {
    if (IsValue())
        return m_source;
    std::vector<std::string> values;
    values.reserve(m_values.size());
    for (const CMessage& value : m_values)
        values.push_back(value.Russian());
    return FillPlaceholders(m_source, values);
}

std::string Say(const CTranslate& translate, const CMessage& message) {
    return translate ? translate(message) : message.Russian();
}

std::ostream& operator<<(std::ostream& out, const CMessage& message) { return out << message.Russian(); }

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < values.size()) {
            out += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += '%';
        }
    }
    return out;
}
