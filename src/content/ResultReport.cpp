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

}  // namespace

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points) {
    return BuildResultReport(surname, firstName, classIndex, letterIndex, moment, points, std::nullopt, {});
}

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade) {
    return BuildResultReport(surname, firstName, classIndex, letterIndex, moment, points, grade, {});
}

std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade, const std::vector<std::size_t>& numbers) {
    std::string report;
    report.reserve(256 + surname.size() + firstName.size() + points.size() * 48);
    report += "РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:\r\n";
    report += "\r\n";
    report += "Тестирование проводилось ";
    report += DateText(moment);
    report += "\r\n";
    report += "\r\n";
    report += "    Фамилия: ";
    report += surname;
    report += "\r\n";
    report += "    Имя:     ";
    report += firstName;
    report += "\r\n";
    // A list left without a choice prints nothing rather than a class or a letter nobody chose.
    report += "    Класс:   ";
    if (classIndex != kNoClassChoice)
        AppendFormatted(report, "%d", ClassNumber(classIndex));
    report += "-'";
    if (letterIndex != kNoClassChoice)
        report += ClassLetter(letterIndex);
    report += "' класс\r\n";
    report += "\r\n";
    report += "-----\r\n";
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t number = i < numbers.size() ? numbers[i] : i + 1;
        AppendFormatted(report, "Вопрос %2zu, получено баллов %5d\r\n", number, points[i]);
        total += static_cast<std::uint32_t>(points[i]);
    }
    report += "-----\r\n";
    AppendFormatted(report, "ИТОГО ПО ВСЕМ ВОПРОСАМ: %d\r\n", static_cast<int>(total));
    if (grade) {
        AppendFormatted(report, "МАКСИМУМ: %lld\r\n", static_cast<long long>(grade->maximum));
        report += "ОЦЕНКА: ";
        report += grade->grade;
        report += "\r\n";
    }
    return report;
}
