<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>CConsoleTexts</name>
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
        <source>%1: нет такого ключа или файла</source>
        <translation>%1: no such switch or file</translation>
    </message>
    <message>
        <source>Использование: kvil [ФАЙЛ]
               kvil --results [ПАПКА]
               kvil --check ФАЙЛ...
               kvil --dump ФАЙЛ
               kvil --journal ПАПКА [--csv]
               kvil --import ФАЙЛ [--from gift|aiken|moodle-xml] [-o ВЫХОД.kvil] [--points N]
               kvil --export gift|moodle-xml ТЕСТ.kvil [-o ВЫХОД]
               kvil --help | --version
</source>
        <translation>Usage: kvil [FILE]
       kvil --results [FOLDER]
       kvil --check FILE...
       kvil --dump FILE
       kvil --journal FOLDER [--csv]
       kvil --import FILE [--from gift|aiken|moodle-xml] [-o OUT.kvil] [--points N]
       kvil --export gift|moodle-xml TEST.kvil [-o OUT]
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
                   ячейками)
  --import ФАЙЛ    перенести банк вопросов GIFT, Aiken или Moodle XML в тест
                   .kvil (в стандартный вывод или в -o ВЫХОД.kvil); формат
                   берётся из --from, иначе из расширения или содержимого;
                   всё, что не перенесено, названо как ФАЙЛ:СТРОКА: ...;
                   --points N: сколько баллов стоят 100 %
  --export ФОРМАТ ТЕСТ.kvil  записать тест для Moodle в GIFT или Moodle XML (в
                   стандартный вывод или в -o ВЫХОД), называя каждую потерю
  --help           показать эту справку и выйти
  --version        показать версию и выйти
  --               конец ключей: дальше ФАЙЛ, даже если он начинается с -

Код возврата --check, --dump, --import и --export: 0, когда все файлы в
порядке, 1, когда в файле ошибка, 2, когда файл не читается (или результат
не записан). Код возврата --journal: 0, или 2, когда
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
                   for a spreadsheet (UTF-8, &apos;;&apos; between cells)
  --import FILE    carry a GIFT, Aiken or Moodle XML question bank over into a .kvil
                   test (on standard output or in -o OUT.kvil); the format comes from
                   --from, else from the extension or the content; whatever is not
                   carried over is named as FILE:LINE: ...;
                   --points N: how many points 100 % is worth
  --export FORMAT TEST.kvil  write the test for Moodle as GIFT or Moodle XML (on
                   standard output or in -o OUT), naming every loss
  --help           show this help and exit
  --version        show the version and exit
  --               end the switches: what follows is a FILE even when it starts with -

Exit status of --check, --dump, --import and --export: 0 when every file is
fine, 1 when a file has an error, 2 when a file cannot be read (or the result
not written). Exit status of --journal: 0, or 2 when the folder cannot be
read; the files skipped are named on standard error.
An unknown switch that names no file either ends the program with status 2.
See kvil(1).
</translation>
    </message>
    <message>
        <source>для --import нужен ровно один файл</source>
        <translation>--import needs exactly one file</translation>
    </message>
    <message>
        <source>для --export нужны формат (gift или moodle-xml) и один файл теста</source>
        <translation>--export needs a format (gift or moodle-xml) and one test file</translation>
    </message>
    <message>
        <source>%1: нет такого формата (известны gift, aiken и moodle-xml)</source>
        <translation>%1: no such format (known: gift, aiken and moodle-xml)</translation>
    </message>
    <message>
        <source>%1: для --points нужно целое число от 1 до 1000000</source>
        <translation>%1: --points needs a whole number from 1 to 1000000</translation>
    </message>
    <message>
        <source>для %1 нужно одно значение</source>
        <translation>%1 needs one value</translation>
    </message>
</context>
</TS>
