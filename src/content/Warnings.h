#pragma once
// Warnings about a test file: what the loading accepts but the teacher almost surely did not mean.
// A warning never changes what is loaded; the checker shows them, the testing screen does not.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct CWarning {
    std::int64_t line = 0;  // 1-based; a warning about the whole file points at line 1
    std::string message;  // UTF-8, e.g. "в файле нет ни одного вопроса"
    bool operator==(const CWarning&) const = default;
};

// The text of every warning, in one place. Each "{}" stands for a value given where the warning is
// made, in order. To add a warning: one line here, and a call of CWarnings::Add where it is found.
namespace WarningText {
inline constexpr std::string_view NoQuestions = "в файле нет ни одного вопроса";
inline constexpr std::string_view NoAnswers = "у вопроса нет ни одного ответа: ученику нечего выбрать";
}  // namespace WarningText

// The warnings of one load, gathered as they are found (not always in line order: a question's
// warnings are known only when it ends).
class CWarnings {
public:
    // Adds the warning `text` for `line`, each "{}" replaced by the next of `values`.
    void Add(std::int64_t line, std::string_view text, std::initializer_list<std::string_view> values = {});
    // Every warning in line order (those of one line in the order they were found); leaves none.
    std::vector<CWarning> TakeInLineOrder();
    bool Empty() const { return m_warnings.empty(); }

private:
    std::vector<CWarning> m_warnings;
};

// `text` with each "{}" replaced by the next of `values` (a "{}" beyond them stays as it is).
std::string FormatWarning(std::string_view text, std::initializer_list<std::string_view> values);
