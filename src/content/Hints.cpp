// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hints.h"

#include "PictureSource.h"
#include "SealedTest.h"
#include "Warnings.h"

namespace {

struct CHintRow {
    CTextId message;
    CTextId hint;
};

// A message whose text its table keeps to itself (the parser's errors and notes, the directive
// table, the pools) is named by its context and source text, as the message carries them; the
// coverage test fails on a row that names no message.
constexpr CTextId Parser(const char* source) { return {"TestParser", source}; }
constexpr CTextId Directive(const char* source) { return {"Directives", source}; }

// One row per message that has advice; the hint's %1.. are the message's own values.
constexpr CHintRow kHints[] = {
    // Warnings.
    {WarningText::NoQuestions, KVIL_TRANSLATE_NOOP("Hints", "начните вопрос строкой @QUESTION RADIO или @QUESTION CHECK")},
    {WarningText::Omitted, KVIL_TRANSLATE_NOOP("Hints", "исправьте то, о чём сказано выше, и проверьте файл снова: покажутся остальные")},
    {WarningText::NoAnswers, KVIL_TRANSLATE_NOOP("Hints", "добавьте под вопрос ответы: @CASE, если верен один, @ITEM, если несколько")},
    {WarningText::NoRadioPoints, KVIL_TRANSLATE_NOOP("Hints", "поставьте верному ответу число больше нуля: @CASE 1 \"…\"")},
    {WarningText::NoTypedAnswers, KVIL_TRANSLATE_NOOP("Hints", "добавьте под вопрос строку @ANSWER 1 \"верный ответ\"")},
    {WarningText::NoTypedPoints, KVIL_TRANSLATE_NOOP("Hints", "дайте верному ответу число баллов больше нуля")},
    {WarningText::SameAnswers, KVIL_TRANSLATE_NOOP("Hints", "удалите эту строку или поставьте её выше строки %1, если она точнее")},
    {WarningText::ManyRows, KVIL_TRANSLATE_NOOP("Hints", "разделите вопрос на два или сократите его, чтобы строк было не больше %2")},
    {WarningText::DashBeforeNumber, KVIL_TRANSLATE_NOOP("Hints", "замените «%1» обычным дефисом с клавиатуры: -%3")},
    {WarningText::DecimalNumber, KVIL_TRANSLATE_NOOP("Hints", "запишите вместо «%1» целое число; для долей балла умножьте все баллы теста на 10")},
    {WarningText::DecimalAsTwoNumbers, KVIL_TRANSLATE_NOOP("Hints", "запишите вместо «%1» целое число; для долей балла умножьте все баллы теста на 10")},
    {WarningText::ManyQuotes, KVIL_TRANSLATE_NOOP("Hints", "кавычки внутри текста замените «ёлочками», если их не должно быть видно как \"")},
    {WarningText::LettersAfterCommand, KVIL_TRANSLATE_NOOP("Hints", "поставьте пробел после %2 или исправьте слово команды")},
    {WarningText::QuestionWord, KVIL_TRANSLATE_NOOP("Hints", "оставьте после @QUESTION одно слово: RADIO, CHECK, WORD или NUMBER")},
    {WarningText::TwoQuestions, KVIL_TRANSLATE_NOOP("Hints", "оставьте одно из слов RADIO и CHECK: первый из двух вопросов остался бы пустым")},
    {WarningText::UnknownCoding, KVIL_TRANSLATE_NOOP("Hints", "исправьте имя в объявлении: # coding: cp866, # coding: utf-8 или # coding: cp1251")},
    {WarningText::BoxDrawing, KVIL_TRANSLATE_NOOP("Hints", "посмотрите в редакторе, в какой кодировке сохранён файл, и назовите её в первой строке")},
    {WarningText::TextTooLong, KVIL_TRANSLATE_NOOP("Hints", "сократите текст или разбейте его на несколько строк @TEXT")},
    {WarningText::NumberInText, KVIL_TRANSLATE_NOOP("Hints", "поставьте баллы между командой и открывающей кавычкой: %3")},
    {WarningText::NumberAfterText, KVIL_TRANSLATE_NOOP("Hints", "перенесите число из конца строки в её начало, за команду: %3")},
    {WarningText::StrayNumberAfterText, KVIL_TRANSLATE_NOOP("Hints", "удалите число %1 после текста или внесите его в кавычки, если оно часть ответа")},
    {WarningText::NumberAsWord, KVIL_TRANSLATE_NOOP("Hints", "замените «%1» числом из цифр")},
    {WarningText::ManyBestRadio, KVIL_TRANSLATE_NOOP("Hints", "оставьте наибольшее число одному ответу или сделайте вопрос CHECK")},
    {WarningText::ItemInRadio, KVIL_TRANSLATE_NOOP("Hints", "замените @ITEM на @CASE с одним числом или начните вопрос @QUESTION CHECK")},
    {WarningText::CaseInCheck, KVIL_TRANSLATE_NOOP("Hints", "замените @CASE на @ITEM с двумя числами или начните вопрос @QUESTION RADIO")},
    {WarningText::BestNotPositive, KVIL_TRANSLATE_NOOP("Hints", "дайте хотя бы одному верному ответу число баллов больше нуля")},
    {WarningText::GradeAboveMaximum, KVIL_TRANSLATE_NOOP("Hints", "уменьшите наименьший балл оценки «%3» до %2 или меньше")},
    {WarningText::GradeMarkRepeated, KVIL_TRANSLATE_NOOP("Hints", "удалите одну из строк GRADE с оценкой «%1»")},
    {WarningText::ShortDetection, KVIL_TRANSLATE_NOOP("Hints", "откройте тест в Kvil: если русские буквы искажены, объявите кодировку в первой строке")},
    {WarningText::UnknownDirective, KVIL_TRANSLATE_NOOP("Hints", "проверьте слово: JOURNAL, GRADE, NAVIGATION, SHUFFLE, TIME, KEEP, DRAW или PUPILS; для комментария уберите «!»")},
    {WarningText::DirectiveUnclosedQuote, KVIL_TRANSLATE_NOOP("Hints", "допишите вторую кавычку после текста аргумента")},
    {WarningText::DirectiveBadArgument, KVIL_TRANSLATE_NOOP("Hints", "исправьте «%1»: аргумент — целое число, слово латиницей или текст в кавычках")},
    {WarningText::DirectiveRepeated, KVIL_TRANSLATE_NOOP("Hints", "удалите эту строку или строку %1: действует только одна")},
    // The parser's errors.
    {Parser("Ошибка в файле описания теста"), KVIL_TRANSLATE_NOOP("Hints", "начните строку с @ и команды или с # для комментария; текст вопроса пишется @TEXT \"…\"")},
    {Parser("Команда не опознана"), KVIL_TRANSLATE_NOOP("Hints", "исправьте слово после @: вероятно, в нём опечатка")},
    {Parser("Неверный параметр команды 'QUESTION'"), KVIL_TRANSLATE_NOOP("Hints", "допишите тип вопроса, например @QUESTION RADIO")},
    {Parser("Неверный параметр команды 'TEXT'"), KVIL_TRANSLATE_NOOP("Hints", "заключите текст в пару прямых двойных кавычек")},
    {Parser("Неверный параметр команды 'CASE'"), KVIL_TRANSLATE_NOOP("Hints", "проверьте пару кавычек вокруг текста и числа баллов перед ним")},
    {Parser("Перед этой строкой нет команды 'QUESTION'"), KVIL_TRANSLATE_NOOP("Hints", "вставьте выше строку @QUESTION с типом вопроса")},
    {Parser("В вопросе больше %1 строк"), KVIL_TRANSLATE_NOOP("Hints", "разбейте вопрос на несколько, в каждом до %1 строк")},
    {Parser("Неверный параметр команды 'PICTURE'"), KVIL_TRANSLATE_NOOP("Hints", "напишите имя файла картинки в кавычках: @PICTURE \"рисунок.png\"")},
    {Parser("Неверный параметр команды 'ANSWER'"), KVIL_TRANSLATE_NOOP("Hints", "проверьте целое число баллов и текст ответа в кавычках")},
    {Parser("Команда 'ANSWER' допустима только в вопросе WORD или NUMBER"), KVIL_TRANSLATE_NOOP("Hints", "начните вопрос @QUESTION WORD или @QUESTION NUMBER либо пишите ответы @CASE и @ITEM")},
    {Parser("Команда '%1' недопустима в вопросе WORD или NUMBER"), KVIL_TRANSLATE_NOOP("Hints", "замените @%1 на @ANSWER с баллами и ответом в кавычках")},
    {Parser("Неверное число в команде 'ANSWER'"), KVIL_TRANSLATE_NOOP("Hints", "запишите число цифрами, без букв, единиц и пробелов, например \"0,75\"")},
    {Parser("Отрицательный допуск в команде 'ANSWER'"), KVIL_TRANSLATE_NOOP("Hints", "уберите минус перед допуском")},
    // The notes under them.
    {Parser("строка должна быть пустой, комментарием (#…) или командой (@…)"), KVIL_TRANSLATE_NOOP("Hints", "если это продолжение текста, сделайте из него отдельную строку @TEXT")},
    {Parser("команды: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE и @ANSWER"), KVIL_TRANSLATE_NOOP("Hints", "сравните слово команды с этим списком")},
    {Parser("после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER"), KVIL_TRANSLATE_NOOP("Hints", "RADIO — верен один ответ, CHECK — несколько, WORD — ответ словом, NUMBER — числом")},
    {Parser("знак # начинает комментарий даже внутри кавычек"), KVIL_TRANSLATE_NOOP("Hints", "замените # в тексте другим знаком, например №")},
    {Parser("текст пишется в двойных кавычках: @TEXT \"текст\""), KVIL_TRANSLATE_NOOP("Hints", "проверьте, что кавычек две и что они прямые (\"), а не «ёлочки»")},
    {Parser("ответ пишется так: @CASE баллы \"текст\""), KVIL_TRANSLATE_NOOP("Hints", "например: @CASE 1 \"Париж\"")},
    {Parser("ответ пишется так: @ITEM баллы-если-отмечен баллы-если-нет \"текст\""), KVIL_TRANSLATE_NOOP("Hints", "например: @ITEM 1 0 \"Волга\"")},
    {Parser("перед текстом нужно целое число: баллы за выбор этого ответа"), KVIL_TRANSLATE_NOOP("Hints", "поставьте перед кавычкой 1 для верного ответа или 0 для неверного")},
    {Parser("у @ITEM два целых числа: баллы, когда ответ отмечен, и когда не отмечен"), KVIL_TRANSLATE_NOOP("Hints", "поставьте перед кавычкой два числа: 1 0 для верного ответа, -1 0 для неверного")},
    {Parser("вопрос показывается целиком, если в нём не больше %1 строк @TEXT, @CASE и @ITEM; разделите его"), KVIL_TRANSLATE_NOOP("Hints", "перенесите часть строк в новый вопрос со своей строкой @QUESTION")},
    {Parser("вопрос начинается строкой @QUESTION RADIO или @QUESTION CHECK"), KVIL_TRANSLATE_NOOP("Hints", "если строка @QUESTION выше есть, проверьте, что она не стала комментарием")},
    {Parser("картинка пишется так: @PICTURE \"файл\" или @PICTURE \"файл\" \"описание\""), KVIL_TRANSLATE_NOOP("Hints", "имя файла и описание — каждое в своей паре кавычек")},
    {Parser("ответ пишется так: @ANSWER баллы \"текст\""), KVIL_TRANSLATE_NOOP("Hints", "например: @ANSWER 1 \"Париж\"")},
    {Parser("ответ пишется так: @ANSWER баллы \"число\" или @ANSWER баллы допуск \"число\""), KVIL_TRANSLATE_NOOP("Hints", "например: @ANSWER 1 \"9\" или @ANSWER 1 0,5 \"9\"")},
    {Parser("ответы @ANSWER бывают у вопросов @QUESTION WORD и @QUESTION NUMBER"), KVIL_TRANSLATE_NOOP("Hints", "смените тип в строке @QUESTION этого вопроса на WORD или NUMBER")},
    {Parser("в вопросе WORD или NUMBER ответы пишутся командой @ANSWER"), KVIL_TRANSLATE_NOOP("Hints", "или смените тип вопроса на RADIO или CHECK")},
    {Parser("число пишется так: 12, -0,75, 1.5e3 или \"*\" для любого другого числа"), KVIL_TRANSLATE_NOOP("Hints", "уберите из числа буквы, единицы измерения и пробелы")},
    {Parser("допуск — число не меньше нуля: @ANSWER 1 0,01 \"0,75\""), KVIL_TRANSLATE_NOOP("Hints", "запишите допуск без знака минус")},
    // Directive lines that do not act: the middle of "директива WORD: ...; ...".
    {Directive("нужна одна папка в кавычках, например #! JOURNAL \"results\""), KVIL_TRANSLATE_NOOP("Hints", "напишите после JOURNAL имя папки для результатов в кавычках")},
    {Directive("папка должна лежать внутри папки теста: без / в начале, без .. и без \\"), KVIL_TRANSLATE_NOOP("Hints", "укажите папку рядом с тестом, например \"results\"")},
    {Directive("нужны оценка и наименьший балл, например #! GRADE 5 35"), KVIL_TRANSLATE_NOOP("Hints", "напишите после GRADE оценку и число баллов через пробел")},
    {Directive("наименьший балл уже задан в строке %1"), KVIL_TRANSLATE_NOOP("Hints", "задайте этой оценке другой наименьший балл или удалите строку %1")},
    {Directive("пишется без аргументов"), KVIL_TRANSLATE_NOOP("Hints", "удалите всё, что стоит после слова директивы")},
    {Directive("после слова может стоять только QUESTIONS"), KVIL_TRANSLATE_NOOP("Hints", "напишите #! SHUFFLE или #! SHUFFLE QUESTIONS")},
    {Directive("нужно целое число минут от 1 до %1, например #! TIME 20"), KVIL_TRANSLATE_NOOP("Hints", "напишите после TIME одно число минут, не больше %1")},
    {Directive("пишется так: #! KEEP CASE"), KVIL_TRANSLATE_NOOP("Hints", "допишите после KEEP слово CASE")},
    {Directive("нужно целое число вопросов больше 0, например #! DRAW 20"), KVIL_TRANSLATE_NOOP("Hints", "напишите после DRAW, сколько вопросов выбрать, или ничего, чтобы закончить группу")},
    {Directive("нужен файл списка класса в кавычках, например #! PUPILS \"5а.txt\""), KVIL_TRANSLATE_NOOP("Hints", "напишите после PUPILS имя файла со списком класса в кавычках")},
    {Directive("файл должен лежать внутри папки теста: без / в начале, без .. и без \\"), KVIL_TRANSLATE_NOOP("Hints", "положите список класса рядом с тестом и укажите путь от папки теста")},
    {{"Pools", "директива DRAW: в группе вопросов %1, выбрать %2 нельзя; даются все"}, KVIL_TRANSLATE_NOOP("Hints", "уменьшите число после DRAW до %1 или добавьте в группу вопросов")},
    // Pictures: the reason of "Картинка \"FILE\": REASON".
    {PictureText::Absolute, KVIL_TRANSLATE_NOOP("Hints", "уберите / в начале: путь пишется от папки теста, например \"pictures/map.png\"")},
    {PictureText::Outside, KVIL_TRANSLATE_NOOP("Hints", "положите картинку в папку теста или глубже и уберите .. из пути")},
    {PictureText::LinkOutside, KVIL_TRANSLATE_NOOP("Hints", "скопируйте саму картинку в папку теста вместо ссылки на неё")},
    {PictureText::Missing, KVIL_TRANSLATE_NOOP("Hints", "проверьте имя файла, большие и малые буквы в нём, и папку, где он лежит")},
    {PictureText::NotRegular, KVIL_TRANSLATE_NOOP("Hints", "укажите сам файл картинки, а не папку")},
    {PictureText::TooLarge, KVIL_TRANSLATE_NOOP("Hints", "уменьшите картинку или сохраните её в сжатом виде, например в JPEG")},
    {PictureText::Unreadable, KVIL_TRANSLATE_NOOP("Hints", "проверьте, что файл можно открыть и прочитать этому пользователю")},
    {PictureText::NotPicture, KVIL_TRANSLATE_NOOP("Hints", "сохраните картинку в PNG, JPEG или SVG")},
    {PictureText::TooManyPixels, KVIL_TRANSLATE_NOOP("Hints", "уменьшите картинку в графическом редакторе")},
    {PictureText::NoSource, KVIL_TRANSLATE_NOOP("Hints", "откройте тест из файла: картинки ищутся в его папке")},
    // Sealed tests.
    {kNotSealedText, KVIL_TRANSLATE_NOOP("Hints", "проверьте, тот ли файл выбран: запечатанный тест делает kvil --seal")},
    {kWrongPasswordText, KVIL_TRANSLATE_NOOP("Hints", "проверьте раскладку клавиатуры и Caps Lock; если пароль верен, запечатайте тест заново")},
    {kNoPasswordText, KVIL_TRANSLATE_NOOP("Hints", "дайте пароль ключом --password-file ФАЙЛ")},
};

bool Same(const CTextId& id, const CMessage& message) {
    return message.Context() == id.context && message.Source() == id.source;
}

}  // namespace

CMessage HintFor(const CMessage& message) {
    if (message.IsValue())
        return {};
    for (const CHintRow& row : kHints)
        if (Same(row.message, message))
            return CMessage(row.hint, message.Values());
    // A message that frames another ("директива WORD: TEXT; ...", "Картинка \"FILE\": REASON", an
    // error with its line) takes the advice of the first message inside it that has one.
    for (const CMessage& value : message.Values())
        if (CMessage hint = HintFor(value); !hint.Empty())
            return hint;
    return {};
}

std::vector<CTextId> HintedMessages() {
    std::vector<CTextId> messages;
    for (const CHintRow& row : kHints)
        messages.push_back(row.message);
    return messages;
}
