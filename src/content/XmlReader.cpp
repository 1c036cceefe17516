// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlReader.h"

#include "HtmlText.h"
#include "QuestionBank.h"

const CXmlElement* CXmlElement::Child(std::string_view wanted) const {
    for (const CXmlElement& child : children)
        if (child.name == wanted)
            return &child;
    return nullptr;
}

std::string CXmlElement::ChildText(std::string_view wanted) const {
    const CXmlElement* child = Child(wanted);
    return child ? child->text : std::string();
}

std::string CXmlElement::Attribute(std::string_view wanted) const {
    for (const auto& [key, value] : attributes)
        if (key == wanted)
            return value;
    return {};
}

namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
        static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class CXmlParser {
public:
    explicit CXmlParser(std::string_view bytes) : m_text(bytes) {}
    CXmlDocument Parse();

private:
    long long LineAt(std::size_t pos) {
        for (; m_counted < pos && m_counted < m_text.size(); ++m_counted)
            m_line += m_text[m_counted] == '\n';
        return m_line;
    }
    bool Fail(std::size_t pos, CMessage message) {
        m_document.fault = CXmlFault{LineAt(pos), std::move(message)};
        return false;
    }
    bool Decode(std::size_t pos, std::string_view raw, std::string& out) {
        bool known = true;
        out += DecodeReferences(raw, &known);
        if (known)
            return true;
        // The fault is named on the line of the reference that is not understood.
        for (std::size_t at = raw.find('&'); at != std::string_view::npos; at = raw.find('&', at + 1)) {
            const std::size_t end = raw.find(';', at);
            DecodeReferences(raw.substr(at, end == std::string_view::npos ? 1 : end - at + 1), &known);
            if (!known)
                return Fail(pos + at, CMessage(XmlText::BadReference));
        }
        return Fail(pos, CMessage(XmlText::BadReference));
    }
    std::string_view Name(std::size_t& i) {
        const std::size_t start = i;
        if (i < m_text.size() && IsNameStart(m_text[i]))
            while (i < m_text.size() && IsNameChar(m_text[i]))
                ++i;
        return m_text.substr(start, i - start);
    }
    bool Skip(std::size_t& i, std::string_view open, std::string_view close) {
        const std::size_t end = m_text.find(close, i + open.size());
        if (end == std::string_view::npos)
            return Fail(i, CMessage(XmlText::Unterminated, {std::string(open)}));
        i = end + close.size();
        return true;
    }
    bool StartTag(std::size_t& i);
    bool EndTag(std::size_t& i);

    std::string_view m_text;
    CXmlDocument m_document;
    std::vector<CXmlElement*> m_open;
    bool m_rootSeen = false;
    long long m_line = 1;
    std::size_t m_counted = 0;
};

bool CXmlParser::StartTag(std::size_t& i) {
    const std::size_t begin = i++;
    const std::string_view name = Name(i);
    if (name.empty())
        return Fail(begin, CMessage(XmlText::BadTag));
    if (m_open.size() == 1) {
        if (m_rootSeen)
            return Fail(begin, CMessage(XmlText::TwoRoots));
        m_rootSeen = true;
    }
    if (m_open.size() > kMaxXmlDepth)
        return Fail(begin, CMessage(XmlText::TooDeep, {std::to_string(kMaxXmlDepth)}));
    CXmlElement element;
    element.name = std::string(name);
    element.line = LineAt(begin);
    for (;;) {
        const std::size_t before = i;
        while (i < m_text.size() && IsSpace(m_text[i]))
            ++i;
        if (i >= m_text.size())
            return Fail(begin, CMessage(XmlText::BadTag));
        if (m_text[i] == '>' || m_text.substr(i, 2) == "/>")
            break;
        if (i == before)
            return Fail(i, CMessage(XmlText::BadTag));
        const std::string_view key = Name(i);
        while (i < m_text.size() && IsSpace(m_text[i]))
            ++i;
        if (key.empty() || i >= m_text.size() || m_text[i] != '=')
            return Fail(i, CMessage(XmlText::BadTag));
        ++i;
        while (i < m_text.size() && IsSpace(m_text[i]))
            ++i;
        if (i >= m_text.size() || (m_text[i] != '"' && m_text[i] != '\''))
            return Fail(i, CMessage(XmlText::BadTag));
        const char quote = m_text[i++];
        const std::size_t end = m_text.find(quote, i);
        if (end == std::string_view::npos)
            return Fail(begin, CMessage(XmlText::BadTag));
        const std::string_view raw = m_text.substr(i, end - i);
        if (raw.find('<') != std::string_view::npos)
            return Fail(i, CMessage(XmlText::BadTag));
        std::string value;
        if (!Decode(i, raw, value))
            return false;
        element.attributes.emplace_back(std::string(key), std::move(value));
        i = end + 1;
    }
    const bool empty = m_text[i] == '/';
    i += empty ? 2 : 1;
    element.closed = empty;
    m_open.back()->children.push_back(std::move(element));
    if (!empty)
        m_open.push_back(&m_open.back()->children.back());
    return true;
}

bool CXmlParser::EndTag(std::size_t& i) {
    const std::size_t begin = i;
    i += 2;
    const std::string name(Name(i));
    while (i < m_text.size() && IsSpace(m_text[i]))
        ++i;
    if (name.empty() || i >= m_text.size() || m_text[i] != '>')
        return Fail(begin, CMessage(XmlText::BadTag));
    ++i;
    if (m_open.size() == 1)
        return Fail(begin, CMessage(XmlText::StrayClose, {name}));
    if (m_open.back()->name != name)
        return Fail(begin, CMessage(XmlText::Mismatch, {name, m_open.back()->name}));
    m_open.back()->closed = true;
    m_open.pop_back();
    return true;
}

CXmlDocument CXmlParser::Parse() {
    m_open.push_back(&m_document.root);
    std::size_t i = m_text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    bool ok = true;
    while (ok && i < m_text.size()) {
        if (m_text[i] != '<') {
            const std::size_t end = std::min(m_text.find('<', i), m_text.size());
            const std::string_view raw = m_text.substr(i, end - i);
            if (m_open.size() == 1) {
                for (const char c : raw)
                    if (!IsSpace(c)) {
                        ok = Fail(i, CMessage(XmlText::TextOutside));
                        break;
                    }
            } else {
                ok = Decode(i, raw, m_open.back()->text);
            }
            i = end;
        } else if (m_text.compare(i, 2, "<?") == 0) {
            ok = Skip(i, "<?", "?>");
        } else if (m_text.compare(i, 4, "<!--") == 0) {
            ok = Skip(i, "<!--", "-->");
        } else if (m_text.compare(i, 9, "<![CDATA[") == 0) {
            const std::size_t start = i + 9;
            const std::size_t end = m_text.find("]]>", start);
            if (m_open.size() == 1)
                ok = Fail(i, CMessage(XmlText::TextOutside));
            else if (end == std::string_view::npos)
                ok = Fail(i, CMessage(XmlText::Unterminated, {"<![CDATA["}));
            else {
                m_open.back()->text.append(m_text.substr(start, end - start));
                i = end + 3;
            }
        } else if (m_text.compare(i, 2, "<!") == 0) {
            ok = Fail(i, CMessage(XmlText::DocumentType));
        } else if (m_text.compare(i, 2, "</") == 0) {
            ok = EndTag(i);
        } else {
            ok = StartTag(i);
        }
    }
    if (ok && m_open.size() > 1)
        Fail(m_text.size(), CMessage(XmlText::Unclosed, {m_open.back()->name}));
    m_document.root.closed = !m_document.fault;
    return std::move(m_document);
}

}  // namespace

CXmlDocument ReadXml(std::string_view bytes) { return CXmlParser(bytes).Parse(); }
