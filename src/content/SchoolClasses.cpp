#include "SchoolClasses.h"

#include <cstdint>

#include "Codepage.h"

namespace {

constexpr std::string_view kClassEntries[kClassCount] = {
    "1 (первый класс)",  "2 (второй класс)",   "3 (третий класс)",        "4 (четвертый класс)",
    "5 (пятый класс)",   "6 (шестой класс)",   "7 (седьмой класс)",       "8 (восьмой класс)",
    "9 (девятый класс)", "10 (десятый класс)", "11 (одиннадцатый класс)",
};

}  // namespace

std::string_view ClassEntry(int index) {
    return index >= 0 && index < kClassCount ? kClassEntries[index] : std::string_view();
}

int ClassNumber(int index) { return static_cast<int>(static_cast<unsigned>(index) + 1u); }

std::string ClassLetter(int index) {
    return Cp1251CharToUtf8(static_cast<std::uint8_t>(static_cast<unsigned>(index) - 64u));
}

std::string RecordedClass(int index) {
    return index >= 0 && index < kClassCount ? std::to_string(ClassNumber(index)) : std::string();
}

std::string RecordedLetter(int index) {
    return index >= 0 && index < kClassLetterCount ? ClassLetter(index) : std::string();
}
