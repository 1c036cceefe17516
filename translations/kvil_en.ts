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
        <source>для --check ФАЙЛ --analyse ПАПКА нужны один файл теста и одна папка</source>
        <translation>--check FILE --analyse FOLDER needs one test file and one folder</translation>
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
               kvil --prepare-journal ПАПКА
               kvil --help | --version
</source>
        <translation>Usage: kvil [FILE]
       kvil --results [FOLDER]
       kvil --check FILE...
       kvil --dump FILE
       kvil --journal FOLDER [--csv]
       kvil --prepare-journal FOLDER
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
                   ячейками); последний столбец — владелец файла
  --prepare-journal ПАПКА  подготовить ПАПКУ журнала для компьютерного класса:
                   она ваша, каждый ученик пишет в неё, но не видит список
                   файлов и не может удалить чужой (режим 1733)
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
                   for a spreadsheet (UTF-8, &apos;;&apos; between cells); the last column
                   is the file&apos;s owner
  --prepare-journal FOLDER  prepare the journal FOLDER for a computer room: it is yours,
                   every pupil writes into it but cannot list its files nor remove
                   another&apos;s (mode 1733)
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
        <source>для --prepare-journal нужна ровно одна папка</source>
        <translation>--prepare-journal needs exactly one folder</translation>
    </message>
    <message>
        <source>Папка принадлежит другой учётной записи: подготовить её может только её владелец.
</source>
        <translation>The folder belongs to another account: only its owner can prepare it.
</translation>
    </message>
</context>
<context>
    <name>CJournalChart</name>
    <message>
        <source>Вопросы на диаграмме</source>
        <translation>Questions on the chart</translation>
    </message>
</context>
<context>
    <name>CJournalModel</name>
    <message>
        <source>Результаты этого ученика записаны разными учётными записями: один из файлов может быть чужой копией.</source>
        <translation>This pupil&apos;s results were written by different accounts: one of the files may be someone else&apos;s copy.</translation>
    </message>
    <message>
        <source> · α: %1 %</source>
        <translation> · α: %1 %</translation>
    </message>
</context>
<context>
    <name>CKvilView</name>
    <message>
        <source>Результат не сохранён в журнале «%1».
Причина: %2.
Покажите этот отчёт учителю.</source>
        <translation>The result was not saved in the journal “%1”.
Reason: %2.
Show this report to the teacher.</translation>
    </message>
    <message>
        <source>Папка журнала принадлежит другой учётной записи. Учителю: подготовьте её для класса командой kvil --prepare-journal «%1».</source>
        <translation>The journal folder belongs to another account. For the teacher: prepare it for the room with kvil --prepare-journal “%1”.</translation>
    </message>
</context>
<context>
    <name>CResultsWindow</name>
    <message>
        <source>Пропущенные файлы</source>
        <translation>Skipped files</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Причина</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Подготовить папку для класса…</source>
        <translation>Prepare the folder for a room…</translation>
    </message>
    <message>
        <source>Папка станет вашей, каждый ученик сможет записать в неё результат, но не увидит список файлов и не удалит чужой (режим 1733)</source>
        <translation>The folder becomes yours; every pupil can write a result into it but cannot list its files nor remove another&apos;s (mode 1733)</translation>
    </message>
    <message>
        <source>Пропущено файлов: %1</source>
        <translation>Skipped files: %1</translation>
    </message>
    <message>
        <source>Папка %1 не подготовлена: %2.</source>
        <translation>The folder %1 was not prepared: %2.</translation>
    </message>
</context>
<context>
    <name>WriteReason</name>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>превышена квота на диске</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>такое имя уже занято</source>
        <translation>that name is already taken</translation>
    </message>
</context>
</TS>
