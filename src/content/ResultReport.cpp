// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultReport.h"

#include <cstdio>
#include <ctime>
#include <locale.h>

#include "SchoolClasses.h"

namespace {

// The moment in local time as "%d %B %Y  (%H:%M" in the "C" locale, whatever the process locale
// is; empty when the moment has no local time or the text would not fit 127 characters.
std::string DateText(std::int64_t moment) {
    const auto time = static_cast<std::time_t>(moment);
    if (static_cast<std::int64_t>(time) != moment)
        return {};
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &time) != 0)
        return {};
    static const _locale_t c = _create_locale(LC_ALL, "C");
    char buffer[128];
    const std::size_t length = _strftime_l(buffer, sizeof buffer, "%d %B %Y  (%H:%M", &local, c);
#else
    if (localtime_r(&time, &local) == nullptr)
        return {};
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c == static_cast<locale_t>(0))
        return {};
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, "%d %B %Y  (%H:%M", &local, c);
#endif
    return std::string(buffer, length);
}

// printf formatting appended to `out`, however long the result (a question line with a wide
// number and the widest points takes more than 63 bytes).
template <typename... Args> void AppendFormatted(std::string& out, const char* format, Args... args) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    if (length <= 0)
        return;
    if (static_cast<std::size_t>(length) < sizeof buffer) {
        out.append(buffer, static_cast<std::size_t>(length));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, args...);
    out.resize(start + static_cast<std::size_t>(length));
}

// The report's words, each line's text with its values.
namespace Words {
constexpr CTextId kTitle = KVIL_TRANSLATE_NOOP("ResultReport", "РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:");
constexpr CTextId kHeld = KVIL_TRANSLATE_NOOP("ResultReport", "Тестирование проводилось %1");
constexpr CTextId kSurname = KVIL_TRANSLATE_NOOP("ResultReport", "    Фамилия: %1");
constexpr CTextId kFirstName = KVIL_TRANSLATE_NOOP("ResultReport", "    Имя:     %1");
constexpr CTextId kClass = KVIL_TRANSLATE_NOOP("ResultReport", "    Класс:   %1-'%2' класс");
constexpr CTextId kQuestion = KVIL_TRANSLATE_NOOP("ResultReport", "Вопрос %1, получено баллов %2");
constexpr CTextId kTotal = KVIL_TRANSLATE_NOOP("ResultReport", "ИТОГО ПО ВСЕМ ВОПРОСАМ: %1");
constexpr CTextId kMaximum = KVIL_TRANSLATE_NOOP("ResultReport", "МАКСИМУМ: %1");
constexpr CTextId kGrade = KVIL_TRANSLATE_NOOP("ResultReport", "ОЦЕНКА: %1");
}  // namespace Words

// One line of the report: `text` with `values`, said through `translate`.
void AppendLine(std::string& out, const CTranslate& translate, CTextId text, std::vector<std::string> values = {}) {
    std::vector<CMessage> shown;
    for (std::string& value : values)
        shown.push_back(CMessage::Value(std::move(value)));
    out += Say(translate, CMessage(text, std::move(shown)));
    out += "\r\n";
}

// printf formatting of one value.
template <typename... Args> std::string Formatted(const char* format, Args... args) {
    std::string out;
    AppendFormatted(out, format, args...);
    return out;
}

}  // namespace

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const CTranslate& translate) {
    return BuildResultReport(surname, firstName, classIndex, letterIndex, moment, points, std::nullopt, {}, translate);
}

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade, const CTranslate& translate) {
    return BuildResultReport(surname, firstName, classIndex, letterIndex, moment, points, grade, {}, translate);
}

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade, const std::vector<std::size_t>& numbers,
                              const CTranslate& translate) {
    std::string report;
    report.reserve(256 + surname.size() + firstName.size() + points.size() * 48);
    AppendLine(report, translate, Words::kTitle);
    report += "\r\n";
    AppendLine(report, translate, Words::kHeld, {DateText(moment)});
    report += "\r\n";
    AppendLine(report, translate, Words::kSurname, {surname});
    AppendLine(report, translate, Words::kFirstName, {firstName});
    // A list left without a choice prints nothing rather than a class or a letter nobody chose.
    AppendLine(report, translate, Words::kClass,
               {classIndex != kNoClassChoice ? Formatted("%d", ClassNumber(classIndex)) : std::string(),
                letterIndex != kNoClassChoice ? ClassLetter(letterIndex) : std::string()});
    report += "\r\n";
    report += "-----\r\n";
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t number = i < numbers.size() ? numbers[i] : i + 1;
        AppendLine(report, translate, Words::kQuestion, {Formatted("%2zu", number), Formatted("%5d", points[i])});
        total += static_cast<std::uint32_t>(points[i]);
    }
    report += "-----\r\n";
    AppendLine(report, translate, Words::kTotal, {Formatted("%d", static_cast<int>(total))});
    if (grade) {
        AppendLine(report, translate, Words::kMaximum, {Formatted("%lld", static_cast<long long>(grade->maximum))});
        AppendLine(report, translate, Words::kGrade, {grade->grade});
    }
    return report;
}
