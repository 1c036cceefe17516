// SPDX-License-Identifier: GPL-3.0-or-later
#include "HtmlText.h"

#include <algorithm>
#include <cstdint>

#include "Codepage.h"

namespace {

struct CNamedReference {
    std::string_view name;
    std::string_view text;
};

constexpr CNamedReference kNamed[] = {
    {"amp", "&"},        {"lt", "<"},          {"gt", ">"},          {"quot", "\""},     {"apos", "'"},
    {"nbsp", " "},       {"laquo", "\u00AB"},  {"raquo", "\u00BB"},  {"mdash", "\u2014"}, {"ndash", "\u2013"},
    {"hellip", "\u2026"}, {"minus", "\u2212"}, {"times", "\u00D7"},  {"divide", "\u00F7"}, {"deg", "\u00B0"},
    {"plusmn", "\u00B1"}, {"le", "\u2264"},    {"ge", "\u2265"},     {"ne", "\u2260"},    {"copy", "\u00A9"},
    {"sup2", "\u00B2"},  {"sup3", "\u00B3"},   {"frac12", "\u00BD"}, {"middot", "\u00B7"}, {"bull", "\u2022"},
    {"rsquo", "\u2019"}, {"lsquo", "\u2018"},  {"rdquo", "\u201D"},  {"ldquo", "\u201C"}, {"bdquo", "\u201E"},
};


// The reference `name` (between "&" and ";") appended to `out`; false when it is none.
bool AppendReference(std::string_view name, std::string& out) {
    if (!name.empty() && name.front() == '#') {
        name.remove_prefix(1);
        int base = 10;
        if (!name.empty() && (name.front() == 'x' || name.front() == 'X')) {
            base = 16;
            name.remove_prefix(1);
        }
        if (name.empty() || name.size() > 8)
            return false;
        std::uint32_t value = 0;
        for (const char c : name) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        AppendUtf8(value, out);
        return true;
    }
    for (const CNamedReference& reference : kNamed) {
        if (reference.name == name) {
            out += reference.text;
            return true;
        }
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The value of attribute `name` in the inside of a tag (after its name), decoded; empty if none.
std::string Attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r' || tag[i] == '/'))
            ++i;
        const std::size_t start = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != ' ' && tag[i] != '\t' && tag[i] != '\n' && tag[i] != '/')
            ++i;
        const std::string key = Lower(tag.substr(start, i - start));
        if (i == start) {
            ++i;
            continue;
        }
        std::string_view value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const std::size_t end = std::min(tag.find(quote, i), tag.size());
                value = tag.substr(i, end - i);
                i = end + 1;
            } else {
                const std::size_t begin = i;
                while (i < tag.size() && tag[i] != ' ' && tag[i] != '\t' && tag[i] != '\n')
                    ++i;
                value = tag.substr(begin, i - begin);
            }
        }
        if (key == name)
            return DecodeReferences(value);
    }
    return {};
}

bool IsRowTag(std::string_view name) {
    static constexpr std::string_view kRows[] = {"p", "br", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5",
                                                 "h6", "blockquote", "pre", "ul", "ol", "table", "hr", "dt", "dd"};
    return std::find(std::begin(kRows), std::end(kRows), name) != std::end(kRows);
}

}  // namespace

std::string DecodeReferences(std::string_view text, bool* known) {
    if (known)
        *known = true;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i + 1);
        if (end != std::string_view::npos && end - i <= 12 && AppendReference(text.substr(i + 1, end - i - 1), out)) {
            i = end;
            continue;
        }
        if (known)
            *known = false;
        out += '&';
    }
    return out;
}

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::vector<CBankPart> HtmlToParts(std::string_view html) {
    std::vector<CBankPart> parts;
    std::string row;
    auto endRow = [&] {
        std::string text = NormalizeText(DecodeReferences(row));
        if (!text.empty())
            parts.push_back({false, std::move(text), {}, {}});
        row.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] != '<') {
            row += html[i++];
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t end = html.find('>', i + 1);
        if (end == std::string_view::npos) {
            row += html.substr(i);
            break;
        }
        std::string_view tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && tag[nameEnd] != ' ' && tag[nameEnd] != '\t' && tag[nameEnd] != '\n' &&
               tag[nameEnd] != '/' && tag[nameEnd] != '\r')
            ++nameEnd;
        const std::string name = Lower(tag.substr(0, nameEnd));
        if (!closing && (name == "script" || name == "style")) {
            const std::size_t close = Lower(html.substr(i)).find("</" + name);
            i = close == std::string::npos ? html.size() : i + close;
            continue;
        }
        if (name == "img" && !closing) {
            endRow();
            parts.push_back({true, Attribute(tag.substr(nameEnd), "src"),
                             NormalizeText(Attribute(tag.substr(nameEnd), "alt")), {}});
            continue;
        }
        if (IsRowTag(name))
            endRow();
        else if (name == "td" || name == "th")
            row += ' ';
    }
    endRow();
    return parts;
}

std::string HtmlToText(std::string_view html) {
    std::string out;
    for (const CBankPart& part : HtmlToParts(html)) {
        if (part.picture)
            continue;
        if (!out.empty())
            out += ' ';
        out += part.text;
    }
    return out;
}
