// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchoolClasses.h"

#include <cstdint>

#include "Codepage.h"

namespace {

constexpr CTextId kClassEntries[kClassCount] = {
    KVIL_TRANSLATE_NOOP("SchoolClasses", "1 (первый класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "2 (второй класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "3 (третий класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "4 (четвертый класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "5 (пятый класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "6 (шестой класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "7 (седьмой класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "8 (восьмой класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "9 (девятый класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "10 (десятый класс)"),
    KVIL_TRANSLATE_NOOP("SchoolClasses", "11 (одиннадцатый класс)"),
};

}  // namespace

CMessage ClassEntry(int index) {
    return index >= 0 && index < kClassCount ? CMessage(kClassEntries[index]) : CMessage();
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
