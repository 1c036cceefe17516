// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader of the XML that question banks are written in (Moodle XML): elements,
// attributes, character data, CDATA, comments and processing instructions; the predefined and
// numeric character references. A document type (and so every entity of one) is refused. The
// reading is bounded in depth and stops at the first fault, keeping what was read before it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Message.h"

struct CXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // decoded, in the order written
    std::vector<CXmlElement> children;
    std::string text;  // the character data directly inside, decoded, CDATA included
    long long line = 0;  // of its start tag
    bool closed = false;  // its end tag was read (an element cut short by a fault is not)

    // The first child named `name`, or nullptr.
    const CXmlElement* Child(std::string_view name) const;
    // The text of the child `name`, or empty.
    std::string ChildText(std::string_view name) const;
    // The attribute `name`, or empty.
    std::string Attribute(std::string_view name) const;
};

struct CXmlFault {
    long long line = 0;
    CMessage message;
};

struct CXmlDocument {
    CXmlElement root;  // holds the document's element as its one child
    std::optional<CXmlFault> fault;
};

// The deepest nesting read.
constexpr std::size_t kMaxXmlDepth = 256;

CXmlDocument ReadXml(std::string_view bytes);

namespace XmlText {
inline constexpr CTextId Unclosed = KVIL_TRANSLATE_NOOP("XmlReader", "XML: нет закрывающего тега </%1>");
inline constexpr CTextId Mismatch = KVIL_TRANSLATE_NOOP("XmlReader", "XML: </%1> закрывает <%2>");
inline constexpr CTextId StrayClose = KVIL_TRANSLATE_NOOP("XmlReader", "XML: </%1> без открывающего тега");
inline constexpr CTextId BadTag = KVIL_TRANSLATE_NOOP("XmlReader", "XML: неверный тег");
inline constexpr CTextId BadReference = KVIL_TRANSLATE_NOOP("XmlReader", "XML: неизвестная ссылка на символ");
inline constexpr CTextId DocumentType = KVIL_TRANSLATE_NOOP("XmlReader", "XML: объявления <!DOCTYPE> не поддерживаются");
inline constexpr CTextId Unterminated = KVIL_TRANSLATE_NOOP("XmlReader", "XML: не закрыт «%1»");
inline constexpr CTextId TooDeep = KVIL_TRANSLATE_NOOP("XmlReader", "XML: вложенность глубже %1");
inline constexpr CTextId TextOutside = KVIL_TRANSLATE_NOOP("XmlReader", "XML: текст вне элемента документа");
inline constexpr CTextId TwoRoots = KVIL_TRANSLATE_NOOP("XmlReader", "XML: второй элемент документа");
}  // namespace XmlText
