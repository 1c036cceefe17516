// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text the content layer gives the user, as a message id with its values: the Qt side translates
// it (MessageText in src/print), the Russian of the sources is Russian(). Source texts are marked
// with KVIL_TRANSLATE_NOOP, which lupdate reads as Qt's QT_TRANSLATE_NOOP (-tr-function-alias).
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A source text: the context it is translated in and the Russian text, its values written %1..%9.
struct CTextId {
    const char* context;
    const char* source;
};

// Marks `text` as a source text of `context` for lupdate and makes it a CTextId.
#define KVIL_TRANSLATE_NOOP(context, text) CTextId{context, text}

class CMessage {
public:
    CMessage() = default;
    // The text `id` with `values` for its %1, %2, ...; a value may be a message itself.
    CMessage(CTextId id, std::vector<CMessage> values = {});
    // A value shown as it is in every language: a number, a name from a file, the system's text.
    static CMessage Value(std::string text);
    // A plain text is such a value too.
    CMessage(std::string text) : m_source(std::move(text)) {}
    CMessage(const char* text) : m_source(text) {}

    bool IsValue() const { return m_context.empty(); }
    const std::string& Context() const { return m_context; }
    // The source text of an id, the text itself of a value.
    const std::string& Source() const { return m_source; }
    const std::vector<CMessage>& Values() const { return m_values; }
    bool Empty() const { return IsValue() && m_source.empty(); }

    // The message in the sources' language.
    std::string Russian() const;

    // Two messages are equal when they read alike in the sources' language.
    bool operator==(const CMessage& other) const { return Russian() == other.Russian(); }

private:
    std::string m_context;
    std::string m_source;
    std::vector<CMessage> m_values;
};

// What turns a message into the words of one language; an empty one speaks Russian.
using CTranslate = std::function<std::string(const CMessage&)>;
// `message` through `translate`, or its Russian when `translate` is empty.
std::string Say(const CTranslate& translate, const CMessage& message);

std::ostream& operator<<(std::ostream& out, const CMessage& message);

// `text` with each %1..%9 replaced by `values[N - 1]` (a placeholder without its value stays) and
// "%%" by "%": the one rule by which every language fills in a message.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);
