#include "Warnings.h"

#include <algorithm>
#include <utility>

std::string FormatWarning(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    auto value = values.begin();
    std::size_t from = 0;
    for (std::size_t at = text.find("{}"); at != std::string_view::npos && value != values.end();
         at = text.find("{}", from)) {
        out.append(text.substr(from, at - from));
        out.append(*value++);
        from = at + 2;
    }
    out.append(text.substr(from));
    return out;
}

void CWarnings::Add(std::int64_t line, std::string_view text,
                    std::initializer_list<std::string_view> values) {
    m_warnings.push_back(CWarning{line, FormatWarning(text, values)});
}

std::vector<CWarning> CWarnings::TakeInLineOrder() {
    std::stable_sort(m_warnings.begin(), m_warnings.end(),
                     [](const CWarning& a, const CWarning& b) { return a.line < b.line; });
    return std::exchange(m_warnings, {});
}
