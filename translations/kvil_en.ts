<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>CConsoleTexts</name>
    <message>
        <source>Использование: kvil [ФАЙЛ]
               kvil --results [ПАПКА]
               kvil --check ФАЙЛ...
               kvil --dump ФАЙЛ
               kvil --journal ПАПКА [--csv] [--tries best|first|last|all]
               kvil --help | --version
</source>
        <translation>Usage: kvil [FILE]
       kvil --results [FOLDER]
       kvil --check FILE...
       kvil --dump FILE
       kvil --journal FOLDER [--csv] [--tries best|first|last|all]
       kvil --help | --version
</translation>
    </message>
    <message>
        <source>Kvil проверяет знания учащихся: kvil ФАЙЛ открывает тест ФАЙЛ (.kvil) в окне.
kvil --results ПАПКА открывает окно результатов на папке журнала и следит
за результатами по мере их появления; без ПАПКИ спрашивает папку, начиная
с последней.

  --check ФАЙЛ...  проверить каждый файл теста: его предупреждения, затем одна
                   строка с его цифрами (вопросы, ответы, наименьшая и
                   наибольшая сумма, кодировка) или ФАЙЛ:СТРОКА: ОШИБКА
  --dump ФАЙЛ      напечатать разобранный тест одним документом JSON (с его дайджестом)
  --journal ПАПКА  напечатать таблицу класса по файлам результатов в ПАПКЕ
                   (папке #! JOURNAL теста), по блоку на тест; с --csv она
                   печатается в CSV для электронной таблицы (UTF-8, &apos;;&apos; между
                   ячейками); попытки ученика пронумерованы, а в итогах
                   считается одна на ученика: с --tries best (так и без
                   ключа) лучшая, first первая, last последняя, all все
  --help           показать эту справку и выйти
  --version        показать версию и выйти
  --               конец ключей: дальше ФАЙЛ, даже если он начинается с -

Код возврата --check и --dump: 0, когда все файлы в порядке, 1, когда в файле
ошибка, 2, когда файл не читается. Код возврата --journal: 0, или 2, когда
папка не читается; пропущенные файлы названы в стандартном потоке ошибок.
Неизвестный ключ, который не называет и файла, завершает работу с кодом 2.
См. kvil(1).
</source>
        <translation>Kvil checks school pupils&apos; knowledge: kvil FILE opens the test FILE (.kvil) in the window.
kvil --results FOLDER opens the results window on a journal folder, which follows the results
as they land; without FOLDER it asks for one, starting in the last one used.

  --check FILE...  check each test file: its warnings, then one line with its figures
                   (questions, answers, the lowest and highest total, the encoding)
                   or FILE:LINE: ERROR
  --dump FILE      print the parsed test as one JSON document (with its digest)
  --journal FOLDER print the class table of the result files in FOLDER (a test&apos;s
                   #! JOURNAL folder), one block per test; --csv prints it as CSV
                   for a spreadsheet (UTF-8, &apos;;&apos; between cells); a pupil&apos;s
                   tries are numbered, and the figures count one per pupil:
                   with --tries best (also without the switch) the best, first
                   the first, last the last, all every try
  --help           show this help and exit
  --version        show the version and exit
  --               end the switches: what follows is a FILE even when it starts with -

Exit status of --check and --dump: 0 when every file is good, 1 when a file has an error,
2 when a file cannot be read. Exit status of --journal: 0, or 2 when the folder cannot be
read; files that are skipped are named on standard error.
An unknown switch that names no file either ends with status 2. See kvil(1).
</translation>
    </message>
    <message>
        <source>Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней &lt;https://gnu.org/licenses/gpl.html&gt;.
Это свободная программа: её можно изменять и распространять.
НИКАКИХ ГАРАНТИЙ в пределах, допустимых законом.
</source>
        <translation>License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>для --check нужен хотя бы один файл</source>
        <translation>--check needs at least one file</translation>
    </message>
    <message>
        <source>для --dump нужен ровно один файл</source>
        <translation>--dump needs exactly one file</translation>
    </message>
    <message>
        <source>для --journal нужна ровно одна папка</source>
        <translation>--journal needs exactly one folder</translation>
    </message>
    <message>
        <source>после --tries нужно одно из слов best, first, last или all</source>
        <translation>--tries needs one of the words best, first, last or all</translation>
    </message>
    <message>
        <source>%1: нет такого ключа или файла</source>
        <translation>%1: no such switch or file</translation>
    </message>
</context>
<context>
    <name>CFioIdentDlg</name>
    <message>
        <source>Впишите свою фамилию: без неё результат не попадёт в журнал.</source>
        <translation>Enter your surname: without it the result cannot go into the journal.</translation>
    </message>
    <message>
        <source>Впишите своё имя: без него результат не попадёт в журнал.</source>
        <translation>Enter your first name: without it the result cannot go into the journal.</translation>
    </message>
</context>
<context>
    <name>CJournalModel</name>
    <message>
        <source> · в итогах: %1</source>
        <translation> · the figures count: %1</translation>
    </message>
</context>
<context>
    <name>CResultsWindow</name>
    <message>
        <source>Не писали</source>
        <translation>Did not write</translation>
    </message>
    <message>
        <source>не писали: %1</source>
        <translation>did not write: %1</translation>
    </message>
</context>
</TS>
