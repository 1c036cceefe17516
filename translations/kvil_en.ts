<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AikenFormat</name>
    <message>
        <source>нет строки «ANSWER: буква» после вариантов</source>
        <translation>no line &quot;ANSWER: letter&quot; after the options</translation>
    </message>
    <message>
        <source>у вопроса нет вариантов «A. текст»</source>
        <translation>the question has no options &quot;A. text&quot;</translation>
    </message>
    <message>
        <source>ожидался вариант «%1. текст» или «ANSWER: буква»: «%2»</source>
        <translation>expected an option &quot;%1. text&quot; or &quot;ANSWER: letter&quot;: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>в «ANSWER: %1» нет такого варианта</source>
        <translation>there is no such option as in &quot;ANSWER: %1&quot;</translation>
    </message>
</context>
<context>
    <name>AnalysisFindings</name>
    <message>
        <source>вопрос %1: %2 — %3</source>
        <translation>question %1: %2 — %3</translation>
    </message>
    <message>
        <source>лёгкость %1 %</source>
        <translation>facility %1 %</translation>
    </message>
    <message>
        <source>различение %1</source>
        <translation>discrimination %1</translation>
    </message>
    <message>
        <source>эффективность %1</source>
        <translation>efficiency %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>вопрос %1, ответ %2: никто не выбрал</source>
        <translation>question %1, answer %2: nobody chose it</translation>
    </message>
    <message>
        <source>вопрос %1, ответ %2: выбрали %3, больше, чем лучший ответ %4 (выбрали %5)</source>
        <translation>question %1, answer %2: chosen by %3, more than the best answer %4 (chosen by %5)</translation>
    </message>
</context>
<context>
    <name>BankCommands</name>
    <message>
        <source>ошибка: %1</source>
        <translation>error: %1</translation>
    </message>
    <message>
        <source>%1: файл уже есть, импорт остановлен (картинки не пишутся поверх файлов)</source>
        <translation>%1: the file already exists, the import is stopped (pictures are never written over files)</translation>
    </message>
    <message>
        <source>%1: 100 % = %2</source>
        <translation>%1: 100 % = %2</translation>
    </message>
    <message>
        <source>%1: 100 % = %2 (ни одно число баллов до 100 не выражает все веса точно: веса округлены до баллов)</source>
        <translation>%1: 100 % = %2 (no number of points up to 100 expresses every weight exactly: the weights are rounded to points)</translation>
    </message>
    <message>
        <source>%1: перенесено вопросов: %2, замечаний: %3</source>
        <translation>%1: questions carried over: %2, notes: %3</translation>
    </message>
    <message>
        <source>%1: перенесено без потерь</source>
        <translation>%1: carried over without losses</translation>
    </message>
    <message>
        <source>%1: перенесено с потерями, замечаний: %2</source>
        <translation>%1: carried over with losses, notes: %2</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Автоматизированная система по</source>
        <translation>An automated system for</translation>
    </message>
    <message>
        <source>проверке уровня знаний  учащихся</source>
        <translation>testing pupils&apos; knowledge</translation>
    </message>
    <message>
        <source>Версия 1.0 b</source>
        <translation>Version 1.0 b</translation>
    </message>
</context>
<context>
    <name>CConfirmEndTest</name>
    <message>
        <source>Подтвердите окончание тестирования</source>
        <translation>Confirm the end of the test</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вы действительно закончили тестирование</source>
        <translation>Have you really finished the test</translation>
    </message>
    <message>
        <source>и хотите получить оценку?</source>
        <translation>and want to get your mark?</translation>
    </message>
</context>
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
        <source>для --check ФАЙЛ --analyse ПАПКА нужны один файл теста и одна папка</source>
        <translation>--check FILE --analyse FOLDER needs one test file and one folder</translation>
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
    <message>
        <source>               kvil --seal ТЕСТ [-o ФАЙЛ] [--password-file ФАЙЛ]
</source>
        <translation>       kvil --seal TEST [-o FILE] [--password-file FILE]
</translation>
    </message>
    <message>
        <source>  --seal ТЕСТ      запечатать тест: пароль спрашивается дважды без эха (или
                   берётся из --password-file ФАЙЛ, без последнего перевода
                   строки); пишется ТЕСТ.kvils (или -o ФАЙЛ) с тестом и его
                   картинками, зашифрованными
  --password-file ФАЙЛ  пароль запечатанного теста для --seal, --check, --dump
                   и --journal (один на все файлы команды); без него пароль
                   спрашивается на терминале
</source>
        <translation>  --seal TEST      seal the test: the password is asked twice without echo (or
                   read from --password-file FILE, less one trailing newline);
                   writes TEST.kvils (or -o FILE) holding the test and its
                   pictures, encrypted
  --password-file FILE  the sealed test&apos;s password for --seal, --check, --dump
                   and --journal (one for every file of the command); without
                   it the password is asked on the terminal
</translation>
    </message>
    <message>
        <source>для --password-file нужен ровно один файл</source>
        <translation>--password-file needs exactly one file</translation>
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
    <message>
        <source>Использование: kvil [ФАЙЛ]
               kvil --results [ПАПКА]
               kvil --check ФАЙЛ...
               kvil --dump ФАЙЛ
               kvil --journal ПАПКА [--csv] [--tries best|first|last|all]
               kvil --prepare-journal ПАПКА
               kvil --import ФАЙЛ [--from gift|aiken|moodle-xml] [-o ВЫХОД.kvil] [--points N]
               kvil --export gift|moodle-xml ТЕСТ.kvil [-o ВЫХОД]
               kvil --help | --version
</source>
        <translation>Usage: kvil [FILE]
       kvil --results [FOLDER]
       kvil --check FILE...
       kvil --dump FILE
       kvil --journal FOLDER [--csv] [--tries best|first|last|all]
       kvil --prepare-journal FOLDER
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
                   ячейками); последний столбец — владелец файла; попытки
                   ученика пронумерованы, а в итогах считается одна на
                   ученика: с --tries best (так и без ключа) лучшая, first
                   первая, last последняя, all все
  --prepare-journal ПАПКА  подготовить ПАПКУ журнала для компьютерного класса:
                   она ваша, каждый ученик пишет в неё, но не видит список
                   файлов и не может удалить чужой (режим 1733)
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
                   for a spreadsheet (UTF-8, &apos;;&apos; between cells); the last column
                   is the file&apos;s owner; a pupil&apos;s tries are numbered, and the
                   figures count one per pupil: with --tries best (also without the
                   switch) the best, first the first, last the last, all every try
  --prepare-journal FOLDER  prepare the journal FOLDER for a computer room: it is yours,
                   every pupil writes into it but cannot list its files nor remove
                   another&apos;s (mode 1733)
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

Exit status of --check, --dump, --import and --export: 0 when every file is good,
1 when a file has an error, 2 when a file cannot be read (or the result not written).
Exit status of --journal: 0, or 2 when the folder cannot be read; files that are
skipped are named on standard error.
An unknown switch that names no file either ends with status 2. See kvil(1).
</translation>
    </message>
    <message>
        <source>после --tries нужно одно из слов best, first, last или all</source>
        <translation>--tries needs one of the words best, first, last or all</translation>
    </message>
    <message>
        <source>               kvil --print-test ТЕСТ [-o ВЫХОД.pdf] [--variants N] [--key] [--password-file ФАЙЛ]
</source>
        <translation>       kvil --print-test TEST [-o OUT.pdf] [--variants N] [--key] [--password-file FILE]
</translation>
    </message>
    <message>
        <source>  --print-test ТЕСТ  напечатать тест в PDF для листа A4 (ТЕСТ.pdf, который
                   не заменяется, или -o ВЫХОД.pdf): шапка для фамилии, имени
                   и класса, вопросы с номерами, квадрат перед @ITEM, кружок
                   перед @CASE, строка для ответа WORD и NUMBER, картинки;
                   --variants N: N вариантов, в каждом свой порядок ответов
                   (и вопросов, и выбор из групп, если тест их просит),
                   повторимый с KVIL_SHUFFLE_SEED; --key: после каждого
                   варианта страница с верными ответами, баллами и суммой;
                   запечатанный тест открывается паролем из --password-file
</source>
        <translation>  --print-test TEST  print the test as a PDF for A4 paper (TEST.pdf, which is
                   never replaced, or -o OUT.pdf): a heading for surname, name
                   and class, numbered questions, a box before @ITEM, a circle
                   before @CASE, a line for WORD and NUMBER answers, pictures;
                   --variants N: N variants, each with its own order of answers
                   (and of questions, and the pools&apos; draw, when the test asks),
                   repeatable with KVIL_SHUFFLE_SEED; --key: after each variant
                   a page with the right answers, the points and the total;
                   a sealed test is opened with the password of --password-file
</translation>
    </message>
    <message>
        <source>               kvil --preview ТЕСТ.kvil
</source>
        <translation>       kvil --preview TEST.kvil
</translation>
    </message>
    <message>
        <source>  --preview ТЕСТ.kvil  показать учителю весь тест сразу, как его увидит ученик,
                   с баллами каждого ответа, ошибками и предупреждениями;
                   окно следит за файлом и показывает его после каждого
                   сохранения; ничего не засчитывается и не записывается
</source>
        <translation>  --preview TEST.kvil  show the teacher the whole test at once as a pupil will
                   see it, with every answer&apos;s points, the errors and warnings;
                   the window follows the file and shows it after every save;
                   nothing is scored or written
</translation>
    </message>
</context>
<context>
    <name>CExamRow</name>
    <message>
        <source>Без ответа</source>
        <translation>Not answered</translation>
    </message>
</context>
<context>
    <name>CFeedback</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CFioIdentDlg</name>
    <message>
        <source>Введите свои личные данные</source>
        <translation>Enter your personal details</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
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
    <name>CItemField</name>
    <message>
        <source>Введите число</source>
        <translation>Enter a number</translation>
    </message>
</context>
<context>
    <name>CJournalChart</name>
    <message>
        <source>Диаграмма: доля лучших и средний балл по вопросам</source>
        <translation>Chart: share of the best and average points by question</translation>
    </message>
    <message>
        <source>Те же числа стоят в строках «среднее» и «доля лучших» под таблицей</source>
        <translation>The same figures stand in the rows &quot;среднее&quot; (average) and &quot;доля лучших&quot; (share of the best) under the table</translation>
    </message>
    <message>
        <source>средний балл</source>
        <translation>average points</translation>
    </message>
    <message>
        <source>вопрос</source>
        <translation>question</translation>
    </message>
    <message>
        <source>балл</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Вопрос %1: не задавался</source>
        <translation>Question %1: not given</translation>
    </message>
    <message>
        <source>Вопрос %1: доля лучших %2, средний балл %3 из %4</source>
        <translation>Question %1: share of the best %2, average points %3 of %4</translation>
    </message>
    <message>
        <source> — трудный: меньше трети учеников набрали лучший балл</source>
        <translation> — hard: fewer than a third of the pupils got the best points</translation>
    </message>
    <message>
        <source> — лёгкий: больше девяти десятых учеников набрали лучший балл</source>
        <translation> — easy: more than nine tenths of the pupils got the best points</translation>
    </message>
    <message>
        <source>доля лучших, %</source>
        <translation>share of the best, %</translation>
    </message>
    <message>
        <source>меньше трети</source>
        <translation>under a third</translation>
    </message>
    <message>
        <source>больше девяти десятых</source>
        <translation>over nine tenths</translation>
    </message>
    <message>
        <source>Вопросы на диаграмме</source>
        <translation>Questions on the chart</translation>
    </message>
    <message>
        <source>стоит пересмотреть</source>
        <translation>worth revising</translation>
    </message>
    <message>
        <source>; стоит пересмотреть: %1</source>
        <translation>; worth revising: %1</translation>
    </message>
</context>
<context>
    <name>CJournalModel</name>
    <message>
        <source>%1, вопросов: %2</source>
        <translation>%1, questions: %2</translation>
    </message>
    <message>
        <source>нет результатов</source>
        <translation>no results</translation>
    </message>
    <message>
        <source> · оценки: </source>
        <translation> · marks: </translation>
    </message>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>, версия неизвестна</source>
        <translation>, version unknown</translation>
    </message>
    <message>
        <source>, версия: %1</source>
        <translation>, version: %1</translation>
    </message>
    <message>
        <source> · α: %1 %</source>
        <translation> · α: %1 %</translation>
    </message>
    <message>
        <source>время</source>
        <translation>time</translation>
    </message>
    <message>
        <source>фамилия</source>
        <translation>surname</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>класс</source>
        <translation>class</translation>
    </message>
    <message>
        <source>буква</source>
        <translation>letter</translation>
    </message>
    <message>
        <source>итого</source>
        <translation>total</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>оценка</source>
        <translation>grade</translation>
    </message>
    <message>
        <source>среднее</source>
        <translation>average</translation>
    </message>
    <message>
        <source>доля лучших</source>
        <translation>share of the best</translation>
    </message>
    <message>
        <source>лёгкость, %</source>
        <translation>facility, %</translation>
    </message>
    <message>
        <source>различение</source>
        <translation>discrimination</translation>
    </message>
    <message>
        <source>эффективность</source>
        <translation>efficiency</translation>
    </message>
    <message>
        <source>α, %</source>
        <translation>α, %</translation>
    </message>
    <message>
        <source>доля ошибки, %</source>
        <translation>error ratio, %</translation>
    </message>
    <message>
        <source>стандартная ошибка</source>
        <translation>standard error</translation>
    </message>
    <message>
        <source>Результаты этого ученика записаны разными учётными записями: один из файлов может быть чужой копией.</source>
        <translation>This pupil&apos;s results were written by different accounts: one of the files may be someone else&apos;s copy.</translation>
    </message>
    <message>
        <source>учеников: %1</source>
        <translation>pupils: %1</translation>
    </message>
    <message>
        <source>Отбор: %1, учеников: %2</source>
        <translation>Filter: %1, pupils: %2</translation>
    </message>
    <message>
        <source> · средний балл: %1 из %2 · медиана: %3</source>
        <translation> · average points: %1 of %2 · median: %3</translation>
    </message>
    <message>
        <source>Вопрос %1: стоит пересмотреть — %2</source>
        <translation>Question %1: worth revising — %2</translation>
    </message>
    <message>
        <source>Вопрос %1: %2</source>
        <translation>Question %1: %2</translation>
    </message>
    <message>
        <source>Стоит пересмотреть: %1</source>
        <translation>Worth revising: %1</translation>
    </message>
    <message>
        <source>попытка</source>
        <translation>try</translation>
    </message>
    <message>
        <source> · в итогах: %1</source>
        <translation> · the figures count: %1</translation>
    </message>
</context>
<context>
    <name>CJournalPrint</name>
    <message>
        <source>Журнал: %1</source>
        <translation>Journal: %1</translation>
    </message>
    <message>
        <source>%1, стр. %2 из %3</source>
        <translation>%1, page %2 of %3</translation>
    </message>
    <message>
        <source>печать не началась</source>
        <translation>printing did not start</translation>
    </message>
    <message>
        <source>печать не закончилась</source>
        <translation>printing did not finish</translation>
    </message>
</context>
<context>
    <name>CKvilApp</name>
    <message>
        <source>Тест не закончен, ответы будут потеряны. Закрыть тест?</source>
        <translation>The test is not finished, the answers will be lost. Close the test?</translation>
    </message>
    <message>
        <source>Журнал %1 не открыт: %2</source>
        <translation>Journal %1 not opened: %2</translation>
    </message>
    <message>
        <source>Папка журнала</source>
        <translation>Journal folder</translation>
    </message>
    <message>
        <source>Для --preview нужен файл теста.</source>
        <translation>--preview needs a test file.</translation>
    </message>
</context>
<context>
    <name>CKvilView</name>
    <message>
        <source>Время истекло. Тест будет завершен.</source>
        <translation>Time is up. The test will be finished.</translation>
    </message>
    <message>
        <source>Результат не сохранён в журнале «%1».
Причина: %2.
Покажите этот отчёт учителю.</source>
        <translation>The result was not saved in the journal &quot;%1&quot;.
Reason: %2.
Show this report to the teacher.</translation>
    </message>
    <message>
        <source>Недопустимый тип запроса</source>
        <translation>Invalid request type</translation>
    </message>
    <message>
        <source>Продолжить тестирование с того места, где оно прервалось?</source>
        <translation>Go on with the test from where it was cut short?</translation>
    </message>
    <message>
        <source>Прерванное тестирование не продолжено: файл %1 не подходит (%2).</source>
        <translation>The test cut short was not taken up: the file %1 cannot be used (%2).</translation>
    </message>
    <message>
        <source>Тест изменён после того, как тестирование прервалось; начинается новое тестирование.</source>
        <translation>The test has changed since the try was cut short; a new try begins.</translation>
    </message>
    <message>
        <source>Папка журнала принадлежит другой учётной записи. Учителю: подготовьте её для класса командой kvil --prepare-journal «%1».</source>
        <translation>The journal folder belongs to another account. For the teacher: prepare it for the room with kvil --prepare-journal “%1”.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Начать тестирование</source>
        <translation>Start the test</translation>
    </message>
    <message>
        <source>Тачать тестирование</source>
        <translation>Start the test</translation>
    </message>
    <message>
        <source>Перейти к следующему вопросу</source>
        <translation>Go to the next question</translation>
    </message>
    <message>
        <source>Следующий вопрос</source>
        <translation>Next question</translation>
    </message>
    <message>
        <source>Вперед к след.</source>
        <translation>Forward to next</translation>
    </message>
    <message>
        <source>К следующему вопросу</source>
        <translation>To the next question</translation>
    </message>
    <message>
        <source>Вперед</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Назад к пред.</source>
        <translation>Back to previous</translation>
    </message>
    <message>
        <source>Вернуться к предыдущему вопросу</source>
        <translation>Go back to the previous question</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Закончить тест</source>
        <translation>End test</translation>
    </message>
    <message>
        <source>Закончить тест и показать результаты учителю</source>
        <translation>End the test and show the results to the teacher</translation>
    </message>
    <message>
        <source>&amp;Открыть...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Вопросы</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Показать или скрыть список вопросов</source>
        <translation>Show or hide the list of questions</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Тестирование знаний</source>
        <translation>Knowledge testing</translation>
    </message>
    <message>
        <source>:/res/toolbar/forward.svg</source>
        <translation>:/res/toolbar/forward.en.svg</translation>
    </message>
    <message>
        <source>:/res/toolbar/back.svg</source>
        <translation>:/res/toolbar/back.en.svg</translation>
    </message>
    <message>
        <source>Отметить вопрос</source>
        <translation>Flag question</translation>
    </message>
    <message>
        <source>Отметить вопрос, чтобы вернуться к нему, или снять отметку</source>
        <translation>Flag the question to come back to it, or take the flag off</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Показать текст вопросов крупнее</source>
        <translation>Show the questions&apos; text larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Показать текст вопросов мельче</source>
        <translation>Show the questions&apos; text smaller</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Показать текст вопросов в обычном размере</source>
        <translation>Show the questions&apos; text at its normal size</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Напечатать тест в PDF, как --print-test</source>
        <translation>Print the test to a PDF, as --print-test does</translation>
    </message>
    <message>
        <source>Открыть в редакторе</source>
        <translation>Open in editor</translation>
    </message>
    <message>
        <source>Открыть файл теста в текстовом редакторе, на строке ошибки</source>
        <translation>Open the test file in a text editor, at the error&apos;s line</translation>
    </message>
</context>
<context>
    <name>CPasswordDlg</name>
    <message>
        <source>Пароль теста:</source>
        <translation>Test password:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Неверный пароль или файл изменён</source>
        <translation>Wrong password, or the file was changed</translation>
    </message>
    <message>
        <source>%1 не запечатанный тест, который Kvil может прочесть.</source>
        <translation>%1 is not a sealed test Kvil can read.</translation>
    </message>
</context>
<context>
    <name>CPreviewView</name>
    <message>
        <source>отмечен: %1, не отмечен: %2</source>
        <translation>ticked: %1, left: %2</translation>
    </message>
    <message>
        <source>выбран: %1</source>
        <translation>chosen: %1</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Вопрос %1 из %2 · строка %3 · лучший ответ: %4 из %5</source>
        <translation>Question %1 of %2 · line %3 · best answer: %4 of %5</translation>
    </message>
</context>
<context>
    <name>CPreviewWindow</name>
    <message>
        <source>Kvil — просмотр для учителя</source>
        <translation>Kvil — teacher&apos;s preview</translation>
    </message>
    <message>
        <source>Запечатанный тест в просмотре не показывается.</source>
        <translation>A sealed test is not shown in the preview.</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Вопросов: %1 · наибольшая сумма: %2</source>
        <translation>Questions: %1 · highest total: %2</translation>
    </message>
    <message>
        <source>Директив нет: тест идёт как написан.</source>
        <translation>No directives: the test runs as written.</translation>
    </message>
    <message>
        <source>Действуют директивы: %1</source>
        <translation>Directives in force: %1</translation>
    </message>
    <message>
        <source>Файл сохранён с ошибкой: ниже — последнее верное содержание.</source>
        <translation>The file was saved with an error: below is its last good content.</translation>
    </message>
    <message>
        <source>Печать теста в PDF</source>
        <translation>Print the test to PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>В тесте ошибка: он не напечатан.</source>
        <translation>The test has an error: it was not printed.</translation>
    </message>
    <message>
        <source>%1 не записан: %2</source>
        <translation>%1 was not written: %2</translation>
    </message>
    <message>
        <source>Не найден текстовый редактор: назначьте его для текстовых файлов или задайте VISUAL или EDITOR.</source>
        <translation>No text editor was found: choose one for text files or set VISUAL or EDITOR.</translation>
    </message>
    <message>
        <source>Редактор %1 не запускается.</source>
        <translation>The editor %1 does not start.</translation>
    </message>
</context>
<context>
    <name>CPrintTexts</name>
    <message>
        <source>для --print-test нужен ровно один файл теста</source>
        <translation>--print-test needs exactly one test file</translation>
    </message>
    <message>
        <source>%1: для --variants нужно целое число от 1 до %2</source>
        <translation>%1: --variants needs a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>в тесте ошибка: он не напечатан</source>
        <translation>the test has an error: it was not printed</translation>
    </message>
    <message>
        <source>файл уже есть; чтобы заменить его, назовите его в -o</source>
        <translation>the file exists; to replace it, name it with -o</translation>
    </message>
    <message>
        <source>страницы не нарисованы</source>
        <translation>the pages could not be drawn</translation>
    </message>
    <message>
        <source>записано: %1, вариантов: %2</source>
        <translation>written: %1, variants: %2</translation>
    </message>
</context>
<context>
    <name>CQuestionDetail</name>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>лёгкость %1 %</source>
        <translation>facility %1 %</translation>
    </message>
    <message>
        <source>различение %1</source>
        <translation>discrimination %1</translation>
    </message>
    <message>
        <source>эффективность %1</source>
        <translation>efficiency %1</translation>
    </message>
    <message>
        <source>Стоит пересмотреть: %1</source>
        <translation>Worth revising: %1</translation>
    </message>
    <message>
        <source>[картинка: %1]</source>
        <translation>[picture: %1]</translation>
    </message>
    <message>
        <source>текст вопроса недоступен</source>
        <translation>the question&apos;s text is not available</translation>
    </message>
    <message>
        <source>ответ %1</source>
        <translation>answer %1</translation>
    </message>
    <message>
        <source>Закрыть подробности вопроса</source>
        <translation>Close the question&apos;s detail</translation>
    </message>
    <message>
        <source>ответ</source>
        <translation>answer</translation>
    </message>
    <message>
        <source>балл</source>
        <translation>points</translation>
    </message>
    <message>
        <source>учеников</source>
        <translation>pupils</translation>
    </message>
    <message>
        <source>доля</source>
        <translation>share</translation>
    </message>
    <message>
        <source>Ответы на вопрос</source>
        <translation>Answers to the question</translation>
    </message>
    <message>
        <source>Подробности вопроса</source>
        <translation>The question&apos;s detail</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1: %2%</source>
        <translation>%1: %2%</translation>
    </message>
</context>
<context>
    <name>CQuestionListModel</name>
    <message>
        <source>⚑ %1</source>
        <translation>⚑ %1</translation>
    </message>
    <message>
        <source>Отмечен, без ответа</source>
        <translation>Flagged, not answered</translation>
    </message>
    <message>
        <source>Отмечен</source>
        <translation>Flagged</translation>
    </message>
</context>
<context>
    <name>CResultDlg</name>
    <message>
        <source>Результаты тестирования</source>
        <translation>Test results</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>После просмотра покажите их своему учиелю для выставления отметки</source>
        <translation>After viewing, show them to your teacher to be given a mark</translation>
    </message>
    <message>
        <source>не удалось подготовить файл %1</source>
        <translation>the file %1 could not be prepared</translation>
    </message>
    <message>
        <source>файл %1 не записан (%2)</source>
        <translation>the file %1 was not written (%2)</translation>
    </message>
    <message>
        <source>Отчет не напечатан: %1</source>
        <translation>The report was not printed: %1</translation>
    </message>
    <message>
        <source>система печати не приняла задание</source>
        <translation>the print system did not accept the job</translation>
    </message>
    <message>
        <source>принтер «%1» не принял задание</source>
        <translation>the printer &quot;%1&quot; did not accept the job</translation>
    </message>
</context>
<context>
    <name>CResultsWindow</name>
    <message>
        <source>Журнал — %1 - Kvil</source>
        <translation>Journal — %1 - Kvil</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Тест:</source>
        <translation>&amp;Test:</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Отбор:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Отбор по фамилии или классу</source>
        <translation>Filter by surname or class</translation>
    </message>
    <message>
        <source>фамилия или класс</source>
        <translation>surname or class</translation>
    </message>
    <message>
        <source>Таблица результатов</source>
        <translation>Table of results</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source> · пропущено файлов: %1</source>
        <translation> · files skipped: %1</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Таблица не сохранена в %1: %2</source>
        <translation>The table was not saved in %1: %2</translation>
    </message>
    <message>
        <source>система печати не приняла задание</source>
        <translation>the print system did not accept the job</translation>
    </message>
    <message>
        <source>файл %1 не записан: %2</source>
        <translation>the file %1 was not written: %2</translation>
    </message>
    <message>
        <source>Журнал %1</source>
        <translation>Journal %1</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Журнал не напечатан: %1</source>
        <translation>The journal was not printed: %1</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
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
    <message>
        <source>Не писали</source>
        <translation>Did not write</translation>
    </message>
    <message>
        <source>не писали: %1</source>
        <translation>did not write: %1</translation>
    </message>
</context>
<context>
    <name>CSealTexts</name>
    <message>
        <source>Пароль теста: </source>
        <translation>Test password: </translation>
    </message>
    <message>
        <source>Пароль ещё раз: </source>
        <translation>The password again: </translation>
    </message>
    <message>
        <source>пароли не совпадают</source>
        <translation>the passwords differ</translation>
    </message>
    <message>
        <source>пустой пароль не годится</source>
        <translation>an empty password will not do</translation>
    </message>
    <message>
        <source>нет терминала для пароля: дайте --password-file</source>
        <translation>no terminal to ask the password on: give --password-file</translation>
    </message>
    <message>
        <source>Неверный пароль или файл изменён</source>
        <translation>Wrong password, or the file was changed</translation>
    </message>
    <message>
        <source>тест с ошибкой не запечатан</source>
        <translation>a test with an error is not sealed</translation>
    </message>
    <message>
        <source>картинка не внутри папки теста</source>
        <translation>the picture is not inside the test&apos;s folder</translation>
    </message>
    <message>
        <source>запечатан: %1</source>
        <translation>sealed: %1</translation>
    </message>
    <message>
        <source>для --seal нужен ровно один тест</source>
        <translation>--seal needs exactly one test</translation>
    </message>
</context>
<context>
    <name>CSignatureTexts</name>
    <message>
        <source>без подписи</source>
        <translation>not signed</translation>
    </message>
    <message>
        <source>подпись верна</source>
        <translation>signature good</translation>
    </message>
    <message>
        <source>подпись неверна</source>
        <translation>signature wrong</translation>
    </message>
    <message>
        <source>подпись не проверена</source>
        <translation>signature not checked</translation>
    </message>
    <message>
        <source>подпись верна: %1</source>
        <translation>signature good: %1</translation>
    </message>
    <message>
        <source>подпись не проверена: %1</source>
        <translation>signature not checked: %1</translation>
    </message>
    <message>
        <source>без подписи: %1</source>
        <translation>not signed: %1</translation>
    </message>
    <message>
        <source>подпись неверна: %1 (%2)</source>
        <translation>signature wrong: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>CTestPaper</name>
    <message>
        <source>Фамилия:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Класс:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>%1. %2 — баллов: %3</source>
        <translation>%1. %2 — points: %3</translation>
    </message>
    <message>
        <source>Наибольшая сумма баллов: %1</source>
        <translation>Highest total of points: %1</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>нет ответа, дающего баллы</source>
        <translation>no answer earns points</translation>
    </message>
    <message>
        <source>ничего не отмечать</source>
        <translation>mark nothing</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Ответ:</source>
        <translation>Answer:</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ключ: %1</source>
        <translation>Key: %1</translation>
    </message>
</context>
<context>
    <name>Checker</name>
    <message>
        <source>предупреждение: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>примечание: %1</source>
        <translation>note: %1</translation>
    </message>
    <message>
        <source>вопросов: %1, ответов: %2, баллы: от %3 до %4, кодировка: %5</source>
        <translation>questions: %1, answers: %2, points: from %3 to %4, encoding: %5</translation>
    </message>
    <message>
        <source>предупреждение: у вопросов группы разные наибольшие баллы, от %1 до %2: у учеников будут разные максимумы</source>
        <translation>warning: the questions of the pool have different best points, from %1 to %2: pupils will get different maxima</translation>
    </message>
    <message>
        <source>группа: вопросов %1, выбирается %2</source>
        <translation>pool: %1 questions, %2 drawn</translation>
    </message>
</context>
<context>
    <name>Directives</name>
    <message>
        <source>нужна одна папка в кавычках, например #! JOURNAL &quot;results&quot;</source>
        <translation>needs one folder in quotes, e.g. #! JOURNAL &quot;results&quot;</translation>
    </message>
    <message>
        <source>результаты не сохраняются</source>
        <translation>the results are not kept</translation>
    </message>
    <message>
        <source>папка должна лежать внутри папки теста: без / в начале, без .. и без \</source>
        <translation>the folder must lie inside the test&apos;s folder: no / at the start, no .. and no \</translation>
    </message>
    <message>
        <source>нужны оценка и наименьший балл, например #! GRADE 5 35</source>
        <translation>needs a mark and the lowest total, e.g. #! GRADE 5 35</translation>
    </message>
    <message>
        <source>эта строка шкалы не действует</source>
        <translation>this step of the scale does not act</translation>
    </message>
    <message>
        <source>наименьший балл уже задан в строке %1</source>
        <translation>the lowest total is already given on line %1</translation>
    </message>
    <message>
        <source>пишется без аргументов</source>
        <translation>is written without arguments</translation>
    </message>
    <message>
        <source>навигации не будет</source>
        <translation>there will be no navigation</translation>
    </message>
    <message>
        <source>после слова может стоять только QUESTIONS</source>
        <translation>only QUESTIONS may follow the word</translation>
    </message>
    <message>
        <source>порядок не перемешивается</source>
        <translation>the order is not shuffled</translation>
    </message>
    <message>
        <source>нужно целое число минут от 1 до %1, например #! TIME 20</source>
        <translation>needs a whole number of minutes from 1 to %1, e.g. #! TIME 20</translation>
    </message>
    <message>
        <source>время не ограничено</source>
        <translation>the time is not limited</translation>
    </message>
    <message>
        <source>директива %1: %2; %3</source>
        <translation>directive %1: %2; %3</translation>
    </message>
    <message>
        <source>включено: %1</source>
        <translation>switched on: %1</translation>
    </message>
    <message>
        <source>пишется так: #! KEEP CASE</source>
        <translation>is written: #! KEEP CASE</translation>
    </message>
    <message>
        <source>тексты показываются прописными буквами</source>
        <translation>the texts are shown in capitals</translation>
    </message>
    <message>
        <source>нужно целое число вопросов больше 0, например #! DRAW 20</source>
        <translation>needs a whole number of questions above 0, for example #! DRAW 20</translation>
    </message>
    <message>
        <source>вопросы не выбираются</source>
        <translation>no questions are drawn</translation>
    </message>
    <message>
        <source>нужен файл списка класса в кавычках, например #! PUPILS &quot;5а.txt&quot;</source>
        <translation>needs a class list file in quotes, for example #! PUPILS &quot;5a.txt&quot;</translation>
    </message>
    <message>
        <source>фамилии не подсказываются</source>
        <translation>surnames are not suggested</translation>
    </message>
    <message>
        <source>файл должен лежать внутри папки теста: без / в начале, без .. и без \</source>
        <translation>the file must lie inside the test&apos;s folder: no / at the start, no .. and no \</translation>
    </message>
</context>
<context>
    <name>ExamAids</name>
    <message>
        <source>Вопрос %1 из %2</source>
        <translation>Question %1 of %2</translation>
    </message>
    <message>
        <source>Без ответа: %1</source>
        <translation>Not answered: %1</translation>
    </message>
    <message>
        <source>Осталось %1</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>Отмечено: %1</source>
        <translation>Flagged: %1</translation>
    </message>
</context>
<context>
    <name>GiftFormat</name>
    <message>
        <source>неизвестная escape-последовательность «\%1»</source>
        <translation>unknown escape sequence &quot;\%1&quot;</translation>
    </message>
    <message>
        <source>нет закрывающей «}» у блока ответов</source>
        <translation>the answer block has no closing &quot;}&quot;</translation>
    </message>
    <message>
        <source>«}» без открывающей «{»</source>
        <translation>&quot;}&quot; without an opening &quot;{&quot;</translation>
    </message>
    <message>
        <source>«{» внутри блока ответов</source>
        <translation>&quot;{&quot; inside an answer block</translation>
    </message>
    <message>
        <source>второй блок ответов в одном вопросе</source>
        <translation>a second answer block in one question</translation>
    </message>
    <message>
        <source>нет закрывающего «::» у имени вопроса</source>
        <translation>the question&apos;s name has no closing &quot;::&quot;</translation>
    </message>
    <message>
        <source>ответ должен начинаться с «=» или «~»: «%1»</source>
        <translation>an answer must begin with &quot;=&quot; or &quot;~&quot;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>нет закрывающего «%» у веса</source>
        <translation>the weight has no closing &quot;%&quot;</translation>
    </message>
    <message>
        <source>у диапазона «%1» начало больше конца</source>
        <translation>the range &quot;%1&quot; begins above its end</translation>
    </message>
    <message>
        <source>«~» в ответе-числе: у числа все ответы с «=»</source>
        <translation>&quot;~&quot; in a number answer: every answer of a number begins with &quot;=&quot;</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>начните вопрос строкой @QUESTION RADIO или @QUESTION CHECK</source>
        <translation>begin a question with a line @QUESTION RADIO or @QUESTION CHECK</translation>
    </message>
    <message>
        <source>исправьте то, о чём сказано выше, и проверьте файл снова: покажутся остальные</source>
        <translation>fix what is listed above and check the file again: the rest will show</translation>
    </message>
    <message>
        <source>добавьте под вопрос ответы: @CASE, если верен один, @ITEM, если несколько</source>
        <translation>add answers under the question: @CASE when one is right, @ITEM when several are</translation>
    </message>
    <message>
        <source>поставьте верному ответу число больше нуля: @CASE 1 &quot;…&quot;</source>
        <translation>give the right answer a number above zero: @CASE 1 &quot;…&quot;</translation>
    </message>
    <message>
        <source>добавьте под вопрос строку @ANSWER 1 &quot;верный ответ&quot;</source>
        <translation>add a line @ANSWER 1 &quot;right answer&quot; under the question</translation>
    </message>
    <message>
        <source>дайте верному ответу число баллов больше нуля</source>
        <translation>give the right answer more than zero points</translation>
    </message>
    <message>
        <source>удалите эту строку или поставьте её выше строки %1, если она точнее</source>
        <translation>delete this line, or move it above line %1 if it is the more precise one</translation>
    </message>
    <message>
        <source>разделите вопрос на два или сократите его, чтобы строк было не больше %2</source>
        <translation>split the question in two or shorten it to at most %2 lines</translation>
    </message>
    <message>
        <source>замените «%1» обычным дефисом с клавиатуры: -%3</source>
        <translation>replace “%1” with the keyboard's plain hyphen: -%3</translation>
    </message>
    <message>
        <source>запишите вместо «%1» целое число; для долей балла умножьте все баллы теста на 10</source>
        <translation>write a whole number instead of “%1”; for fractions of a point multiply all the test's points by 10</translation>
    </message>
    <message>
        <source>кавычки внутри текста замените «ёлочками», если их не должно быть видно как &quot;</source>
        <translation>replace the quotes inside the text with «guillemets» unless they are meant to show as &quot;</translation>
    </message>
    <message>
        <source>поставьте пробел после %2 или исправьте слово команды</source>
        <translation>put a space after %2 or correct the command word</translation>
    </message>
    <message>
        <source>оставьте после @QUESTION одно слово: RADIO, CHECK, WORD или NUMBER</source>
        <translation>leave one word after @QUESTION: RADIO, CHECK, WORD or NUMBER</translation>
    </message>
    <message>
        <source>оставьте одно из слов RADIO и CHECK: первый из двух вопросов остался бы пустым</source>
        <translation>keep only one of RADIO and CHECK: the first of the two questions would stay empty</translation>
    </message>
    <message>
        <source>исправьте имя в объявлении: # coding: cp866, # coding: utf-8 или # coding: cp1251</source>
        <translation>correct the name in the declaration: # coding: cp866, # coding: utf-8 or # coding: cp1251</translation>
    </message>
    <message>
        <source>посмотрите в редакторе, в какой кодировке сохранён файл, и назовите её в первой строке</source>
        <translation>look up in your editor which encoding the file is saved in and name it in the first line</translation>
    </message>
    <message>
        <source>сократите текст или разбейте его на несколько строк @TEXT</source>
        <translation>shorten the text or split it over several @TEXT lines</translation>
    </message>
    <message>
        <source>поставьте баллы между командой и открывающей кавычкой: %3</source>
        <translation>put the points between the command and the opening quote: %3</translation>
    </message>
    <message>
        <source>перенесите число из конца строки в её начало, за команду: %3</source>
        <translation>move the number from the end of the line to its start, after the command: %3</translation>
    </message>
    <message>
        <source>удалите число %1 после текста или внесите его в кавычки, если оно часть ответа</source>
        <translation>delete the number %1 after the text, or move it inside the quotes if it belongs to the answer</translation>
    </message>
    <message>
        <source>замените «%1» числом из цифр</source>
        <translation>replace “%1” with a number in digits</translation>
    </message>
    <message>
        <source>оставьте наибольшее число одному ответу или сделайте вопрос CHECK</source>
        <translation>leave the highest number to one answer only, or make the question CHECK</translation>
    </message>
    <message>
        <source>замените @ITEM на @CASE с одним числом или начните вопрос @QUESTION CHECK</source>
        <translation>replace @ITEM with @CASE and one number, or begin the question with @QUESTION CHECK</translation>
    </message>
    <message>
        <source>замените @CASE на @ITEM с двумя числами или начните вопрос @QUESTION RADIO</source>
        <translation>replace @CASE with @ITEM and two numbers, or begin the question with @QUESTION RADIO</translation>
    </message>
    <message>
        <source>дайте хотя бы одному верному ответу число баллов больше нуля</source>
        <translation>give at least one right answer more than zero points</translation>
    </message>
    <message>
        <source>уменьшите наименьший балл оценки «%3» до %2 или меньше</source>
        <translation>lower the least score of the mark “%3” to %2 or less</translation>
    </message>
    <message>
        <source>удалите одну из строк GRADE с оценкой «%1»</source>
        <translation>delete one of the GRADE lines with the mark “%1”</translation>
    </message>
    <message>
        <source>откройте тест в Kvil: если русские буквы искажены, объявите кодировку в первой строке</source>
        <translation>open the test in Kvil: if the Russian letters come out garbled, declare the encoding in the first line</translation>
    </message>
    <message>
        <source>проверьте слово: JOURNAL, GRADE, NAVIGATION, SHUFFLE, TIME, KEEP, DRAW или PUPILS; для комментария уберите «!»</source>
        <translation>check the word: JOURNAL, GRADE, NAVIGATION, SHUFFLE, TIME, KEEP, DRAW or PUPILS; for a comment remove the “!”</translation>
    </message>
    <message>
        <source>допишите вторую кавычку после текста аргумента</source>
        <translation>add the second quote after the argument's text</translation>
    </message>
    <message>
        <source>исправьте «%1»: аргумент — целое число, слово латиницей или текст в кавычках</source>
        <translation>correct “%1”: an argument is a whole number, a word in Latin letters or a text in quotes</translation>
    </message>
    <message>
        <source>удалите эту строку или строку %1: действует только одна</source>
        <translation>delete this line or line %1: only one of them acts</translation>
    </message>
    <message>
        <source>начните строку с @ и команды или с # для комментария; текст вопроса пишется @TEXT &quot;…&quot;</source>
        <translation>begin the line with @ and a command, or with # for a comment; a question's text is written @TEXT &quot;…&quot;</translation>
    </message>
    <message>
        <source>исправьте слово после @: вероятно, в нём опечатка</source>
        <translation>correct the word after @: it probably has a typo</translation>
    </message>
    <message>
        <source>допишите тип вопроса, например @QUESTION RADIO</source>
        <translation>add the question's type, e.g. @QUESTION RADIO</translation>
    </message>
    <message>
        <source>заключите текст в пару прямых двойных кавычек</source>
        <translation>put the text between a pair of straight double quotes</translation>
    </message>
    <message>
        <source>проверьте пару кавычек вокруг текста и числа баллов перед ним</source>
        <translation>check the pair of quotes around the text and the points before it</translation>
    </message>
    <message>
        <source>вставьте выше строку @QUESTION с типом вопроса</source>
        <translation>insert a line @QUESTION with the question's type above</translation>
    </message>
    <message>
        <source>разбейте вопрос на несколько, в каждом до %1 строк</source>
        <translation>split the question into several, each of at most %1 lines</translation>
    </message>
    <message>
        <source>напишите имя файла картинки в кавычках: @PICTURE &quot;рисунок.png&quot;</source>
        <translation>write the picture's file name in quotes: @PICTURE &quot;drawing.png&quot;</translation>
    </message>
    <message>
        <source>проверьте целое число баллов и текст ответа в кавычках</source>
        <translation>check the whole number of points and the answer's text in quotes</translation>
    </message>
    <message>
        <source>начните вопрос @QUESTION WORD или @QUESTION NUMBER либо пишите ответы @CASE и @ITEM</source>
        <translation>begin the question with @QUESTION WORD or @QUESTION NUMBER, or write the answers with @CASE and @ITEM</translation>
    </message>
    <message>
        <source>замените @%1 на @ANSWER с баллами и ответом в кавычках</source>
        <translation>replace @%1 with @ANSWER, the points and the answer in quotes</translation>
    </message>
    <message>
        <source>запишите число цифрами, без букв, единиц и пробелов, например &quot;0,75&quot;</source>
        <translation>write the number in digits, without letters, units or spaces, e.g. &quot;0,75&quot;</translation>
    </message>
    <message>
        <source>уберите минус перед допуском</source>
        <translation>remove the minus before the tolerance</translation>
    </message>
    <message>
        <source>если это продолжение текста, сделайте из него отдельную строку @TEXT</source>
        <translation>if this goes on with a text, make it a @TEXT line of its own</translation>
    </message>
    <message>
        <source>сравните слово команды с этим списком</source>
        <translation>compare the command word with this list</translation>
    </message>
    <message>
        <source>RADIO — верен один ответ, CHECK — несколько, WORD — ответ словом, NUMBER — числом</source>
        <translation>RADIO: one answer is right, CHECK: several, WORD: the answer is a word, NUMBER: a number</translation>
    </message>
    <message>
        <source>замените # в тексте другим знаком, например №</source>
        <translation>replace the # in the text with another sign, e.g. №</translation>
    </message>
    <message>
        <source>проверьте, что кавычек две и что они прямые (&quot;), а не «ёлочки»</source>
        <translation>check that there are two quotes and that they are straight (&quot;), not «guillemets»</translation>
    </message>
    <message>
        <source>например: @CASE 1 &quot;Париж&quot;</source>
        <translation>for example: @CASE 1 &quot;Paris&quot;</translation>
    </message>
    <message>
        <source>например: @ITEM 1 0 &quot;Волга&quot;</source>
        <translation>for example: @ITEM 1 0 &quot;Volga&quot;</translation>
    </message>
    <message>
        <source>поставьте перед кавычкой 1 для верного ответа или 0 для неверного</source>
        <translation>put 1 before the quote for a right answer, or 0 for a wrong one</translation>
    </message>
    <message>
        <source>поставьте перед кавычкой два числа: 1 0 для верного ответа, -1 0 для неверного</source>
        <translation>put two numbers before the quote: 1 0 for a right answer, -1 0 for a wrong one</translation>
    </message>
    <message>
        <source>перенесите часть строк в новый вопрос со своей строкой @QUESTION</source>
        <translation>move some of the lines into a new question with a @QUESTION line of its own</translation>
    </message>
    <message>
        <source>если строка @QUESTION выше есть, проверьте, что она не стала комментарием</source>
        <translation>if there is a @QUESTION line above, check that it has not become a comment</translation>
    </message>
    <message>
        <source>имя файла и описание — каждое в своей паре кавычек</source>
        <translation>the file name and the description each in a pair of quotes of its own</translation>
    </message>
    <message>
        <source>например: @ANSWER 1 &quot;Париж&quot;</source>
        <translation>for example: @ANSWER 1 &quot;Paris&quot;</translation>
    </message>
    <message>
        <source>например: @ANSWER 1 &quot;9&quot; или @ANSWER 1 0,5 &quot;9&quot;</source>
        <translation>for example: @ANSWER 1 &quot;9&quot; or @ANSWER 1 0,5 &quot;9&quot;</translation>
    </message>
    <message>
        <source>смените тип в строке @QUESTION этого вопроса на WORD или NUMBER</source>
        <translation>change the type in this question's @QUESTION line to WORD or NUMBER</translation>
    </message>
    <message>
        <source>или смените тип вопроса на RADIO или CHECK</source>
        <translation>or change the question's type to RADIO or CHECK</translation>
    </message>
    <message>
        <source>уберите из числа буквы, единицы измерения и пробелы</source>
        <translation>remove letters, units and spaces from the number</translation>
    </message>
    <message>
        <source>запишите допуск без знака минус</source>
        <translation>write the tolerance without a minus sign</translation>
    </message>
    <message>
        <source>напишите после JOURNAL имя папки для результатов в кавычках</source>
        <translation>write the name of the results folder in quotes after JOURNAL</translation>
    </message>
    <message>
        <source>укажите папку рядом с тестом, например &quot;results&quot;</source>
        <translation>name a folder beside the test, e.g. &quot;results&quot;</translation>
    </message>
    <message>
        <source>напишите после GRADE оценку и число баллов через пробел</source>
        <translation>write the mark and the number of points after GRADE, a space between</translation>
    </message>
    <message>
        <source>задайте этой оценке другой наименьший балл или удалите строку %1</source>
        <translation>give this mark another least score, or delete line %1</translation>
    </message>
    <message>
        <source>удалите всё, что стоит после слова директивы</source>
        <translation>delete everything after the directive's word</translation>
    </message>
    <message>
        <source>напишите #! SHUFFLE или #! SHUFFLE QUESTIONS</source>
        <translation>write #! SHUFFLE or #! SHUFFLE QUESTIONS</translation>
    </message>
    <message>
        <source>напишите после TIME одно число минут, не больше %1</source>
        <translation>write one number of minutes after TIME, at most %1</translation>
    </message>
    <message>
        <source>допишите после KEEP слово CASE</source>
        <translation>add the word CASE after KEEP</translation>
    </message>
    <message>
        <source>напишите после DRAW, сколько вопросов выбрать, или ничего, чтобы закончить группу</source>
        <translation>write after DRAW how many questions to draw, or nothing to end the group</translation>
    </message>
    <message>
        <source>напишите после PUPILS имя файла со списком класса в кавычках</source>
        <translation>write the name of the class list's file in quotes after PUPILS</translation>
    </message>
    <message>
        <source>положите список класса рядом с тестом и укажите путь от папки теста</source>
        <translation>put the class list beside the test and give its path from the test's folder</translation>
    </message>
    <message>
        <source>уменьшите число после DRAW до %1 или добавьте в группу вопросов</source>
        <translation>lower the number after DRAW to %1 or add questions to the group</translation>
    </message>
    <message>
        <source>уберите / в начале: путь пишется от папки теста, например &quot;pictures/map.png&quot;</source>
        <translation>remove the leading /: the path starts from the test's folder, e.g. &quot;pictures/map.png&quot;</translation>
    </message>
    <message>
        <source>положите картинку в папку теста или глубже и уберите .. из пути</source>
        <translation>put the picture in the test's folder or below it and remove .. from the path</translation>
    </message>
    <message>
        <source>скопируйте саму картинку в папку теста вместо ссылки на неё</source>
        <translation>copy the picture itself into the test's folder instead of a link to it</translation>
    </message>
    <message>
        <source>проверьте имя файла, большие и малые буквы в нём, и папку, где он лежит</source>
        <translation>check the file's name, its capital and small letters, and the folder it is in</translation>
    </message>
    <message>
        <source>укажите сам файл картинки, а не папку</source>
        <translation>name the picture's file itself, not a folder</translation>
    </message>
    <message>
        <source>уменьшите картинку или сохраните её в сжатом виде, например в JPEG</source>
        <translation>make the picture smaller or save it compressed, e.g. as JPEG</translation>
    </message>
    <message>
        <source>проверьте, что файл можно открыть и прочитать этому пользователю</source>
        <translation>check that this user can open and read the file</translation>
    </message>
    <message>
        <source>сохраните картинку в PNG, JPEG или SVG</source>
        <translation>save the picture as PNG, JPEG or SVG</translation>
    </message>
    <message>
        <source>уменьшите картинку в графическом редакторе</source>
        <translation>scale the picture down in an image editor</translation>
    </message>
    <message>
        <source>откройте тест из файла: картинки ищутся в его папке</source>
        <translation>open the test from a file: pictures are looked for in its folder</translation>
    </message>
    <message>
        <source>проверьте, тот ли файл выбран: запечатанный тест делает kvil --seal</source>
        <translation>check that this is the right file: kvil --seal makes a sealed test</translation>
    </message>
    <message>
        <source>проверьте раскладку клавиатуры и Caps Lock; если пароль верен, запечатайте тест заново</source>
        <translation>check the keyboard layout and Caps Lock; if the password is right, seal the test again</translation>
    </message>
    <message>
        <source>дайте пароль ключом --password-file ФАЙЛ</source>
        <translation>give the password with --password-file FILE</translation>
    </message>
</context>
<context>
    <name>ItemAnalysis</name>
    <message>
        <source>вероятно</source>
        <translation>likely</translation>
    </message>
    <message>
        <source>возможно</source>
        <translation>possibly</translation>
    </message>
    <message>
        <source>различение слабое</source>
        <translation>weak discrimination</translation>
    </message>
    <message>
        <source>почти все отвечают верно</source>
        <translation>almost everyone answers right</translation>
    </message>
    <message>
        <source>почти никто не отвечает верно</source>
        <translation>almost nobody answers right</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>символическая ссылка: не читается, чтобы результат считался один раз</source>
        <translation>a symbolic link: not read, so that a result counts once</translation>
    </message>
    <message>
        <source>подпись неверна</source>
        <translation>signature wrong</translation>
    </message>
</context>
<context>
    <name>MoodleXml</name>
    <message>
        <source>в файле нет элемента &lt;quiz&gt;</source>
        <translation>the file has no &lt;quiz&gt; element</translation>
    </message>
    <message>
        <source>картинка «%1» не в Base64: не перенесена</source>
        <translation>the picture &quot;%1&quot; is not in Base64: not carried over</translation>
    </message>
</context>
<context>
    <name>PictureSource</name>
    <message>
        <source>путь должен быть относительным, от папки теста</source>
        <translation>the path must be relative, from the test&apos;s folder</translation>
    </message>
    <message>
        <source>путь ведёт из папки теста</source>
        <translation>the path leads out of the test&apos;s folder</translation>
    </message>
    <message>
        <source>ссылка ведёт из папки теста</source>
        <translation>a link leads out of the test&apos;s folder</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>файл больше 20 МиБ</source>
        <translation>the file is larger than 20 MiB</translation>
    </message>
    <message>
        <source>файл не читается: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
    <message>
        <source>это не картинка, которую Kvil умеет показать</source>
        <translation>not a picture Kvil can show</translation>
    </message>
    <message>
        <source>картинка слишком велика: %1 × %2 точек</source>
        <translation>the picture is too large: %1 × %2 pixels</translation>
    </message>
    <message>
        <source>у этого теста нет картинок</source>
        <translation>this test has no pictures</translation>
    </message>
    <message>
        <source>Картинка &quot;%1&quot;: %2</source>
        <translation>Picture &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>PointsOne</name>
    <message>
        <source>%1 балл</source>
        <translation>%1 point</translation>
    </message>
</context>
<context>
    <name>PointsPhrase</name>
    <message>
        <source>%1 балл</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1 балла</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1 баллов</source>
        <translation>%1 points</translation>
    </message>
</context>
<context>
    <name>Pools</name>
    <message>
        <source>директива DRAW: в группе вопросов %1, выбрать %2 нельзя; даются все</source>
        <translation>directive DRAW: the pool has %1 questions, %2 cannot be drawn; all are given</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>Недопустимый тип запроса при подсчете</source>
        <translation>Invalid request type while counting</translation>
    </message>
</context>
<context>
    <name>QuestionBank</name>
    <message>
        <source>вопрос-эссе не перенесён: в Kvil нет ответа свободным текстом</source>
        <translation>an essay question is not carried over: Kvil has no free-text answer</translation>
    </message>
    <message>
        <source>описание без вопроса не перенесено</source>
        <translation>a description without a question is not carried over</translation>
    </message>
    <message>
        <source>вопрос на соответствие не перенесён: в Kvil нет такого вопроса</source>
        <translation>a matching question is not carried over: Kvil has no such question</translation>
    </message>
    <message>
        <source>вопрос типа «%1» не перенесён: в Kvil нет такого вопроса</source>
        <translation>a question of type &quot;%1&quot; is not carried over: Kvil has no such question</translation>
    </message>
    <message>
        <source>вопрос без ответов не перенесён</source>
        <translation>a question without answers is not carried over</translation>
    </message>
    <message>
        <source>отзывы к ответам отброшены: в Kvil их нет</source>
        <translation>the answers&apos; feedback is dropped: Kvil has none</translation>
    </message>
    <message>
        <source>общий отзыв к вопросу отброшен: в Kvil его нет</source>
        <translation>the question&apos;s general feedback is dropped: Kvil has none</translation>
    </message>
    <message>
        <source>ни один ответ не приносит баллов</source>
        <translation>no answer gives points</translation>
    </message>
    <message>
        <source>«#» заменён на «＃»: в файле .kvil с # начинается комментарий</source>
        <translation>&quot;#&quot; is replaced by &quot;＃&quot;: in a .kvil file # begins a comment</translation>
    </message>
    <message>
        <source>вес %1 % округлён до %2 из %3 баллов</source>
        <translation>the weight %1 % is rounded to %2 of %3 points</translation>
    </message>
    <message>
        <source>байты не в UTF-8 заменены на «�»</source>
        <translation>bytes not in UTF-8 are replaced by &quot;�&quot;</translation>
    </message>
    <message>
        <source>«*» в ответе «%1» — шаблон Moodle, а в Kvil это просто знак</source>
        <translation>&quot;*&quot; in the answer &quot;%1&quot; is a Moodle wildcard, but in Kvil it is just a character</translation>
    </message>
    <message>
        <source>регистр букв в ответах не различается в Kvil</source>
        <translation>Kvil does not tell the case of letters apart in answers</translation>
    </message>
    <message>
        <source>единицы измерения числа отброшены</source>
        <translation>the number&apos;s units are dropped</translation>
    </message>
    <message>
        <source>баллы за неотмеченный ответ (%1) не переносятся: в Moodle ответ даёт баллы, только когда отмечен</source>
        <translation>points for an unticked answer (%1) are not carried over: in Moodle an answer gives points only when ticked</translation>
    </message>
    <message>
        <source>наименьшая сумма теста %1 меньше нуля: в Moodle оценка за тест не бывает ниже нуля</source>
        <translation>the test&apos;s lowest total %1 is below zero: in Moodle a test&apos;s grade is never below zero</translation>
    </message>
    <message>
        <source>%1 балла из %2: вес %3 % вне -100..100, записан как %4 %</source>
        <translation>%1 points of %2: the weight %3 % is outside -100..100, written as %4 %</translation>
    </message>
    <message>
        <source>директива «%1» не переносится: в Moodle её нет</source>
        <translation>the directive &quot;%1&quot; is not carried over: Moodle has none</translation>
    </message>
    <message>
        <source>ответы @CASE и @ITEM в одном вопросе: перенесены как ответы %1</source>
        <translation>@CASE and @ITEM answers in one question: carried over as %1 answers</translation>
    </message>
    <message>
        <source>вопрос без ответов не переносится: в Moodle это не вопрос</source>
        <translation>a question without answers is not carried over: in Moodle it is no question</translation>
    </message>
    <message>
        <source>картинка «%1» не переносится в GIFT</source>
        <translation>the picture &quot;%1&quot; is not carried over into GIFT</translation>
    </message>
    <message>
        <source>«-&gt;» в ответе заменено на «- &gt;»: в GIFT оно значит соответствие</source>
        <translation>&quot;-&gt;&quot; in an answer is replaced by &quot;- &gt;&quot;: in GIFT it means matching</translation>
    </message>
    <message>
        <source>выбор из одного ответа в GIFT пишется как краткий ответ: он вернётся вопросом WORD</source>
        <translation>a choice of one answer is written in GIFT as a short answer: it will come back as a WORD question</translation>
    </message>
    <message>
        <source>ответ «*» к числу не переносится в GIFT</source>
        <translation>the answer &quot;*&quot; to a number is not carried over into GIFT</translation>
    </message>
    <message>
        <source>вопрос стоит %1, а из GIFT вернётся как %2: в GIFT у вопросов нет баллов, только доли</source>
        <translation>the question is worth %1 and will come back from GIFT as %2: in GIFT questions have no points, only shares</translation>
    </message>
    <message>
        <source>все вопросы стоят по %1, в GIFT — только доли: при импорте укажите --points %2</source>
        <translation>every question is worth %1, GIFT has only shares: when importing, give --points %2</translation>
    </message>
    <message>
        <source>вес %1 % не из списка Moodle: Moodle его округлит</source>
        <translation>the weight %1 % is not one of Moodle&apos;s: Moodle will round it</translation>
    </message>
    <message>
        <source>картинка по ссылке «%1» не перенесена: в файле её нет</source>
        <translation>the linked picture &quot;%1&quot; is not carried over: it is not in the file</translation>
    </message>
    <message>
        <source>картинка в ответе не перенесена: в Kvil ответ — текст</source>
        <translation>a picture in an answer is not carried over: in Kvil an answer is text</translation>
    </message>
    <message>
        <source>неверный вес «%1»: нужно число от -100 до 100</source>
        <translation>wrong weight &quot;%1&quot;: a number from -100 to 100 is needed</translation>
    </message>
    <message>
        <source>неверное число «%1»</source>
        <translation>wrong number &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>это не файл восстановления Kvil</source>
        <translation>this is not a Kvil recovery file</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>не файл результата</source>
        <translation>not a result file</translation>
    </message>
    <message>
        <source>повреждён: %1</source>
        <translation>damaged: %1</translation>
    </message>
    <message>
        <source>не UTF-8</source>
        <translation>not UTF-8</translation>
    </message>
    <message>
        <source>ожидаются три строки, каждая с LF в конце</source>
        <translation>three lines expected, each ending in LF</translation>
    </message>
    <message>
        <source>ожидаются четыре строки и, может быть, строка signature, каждая с LF в конце</source>
        <translation>four lines expected and maybe a signature line, each ending in LF</translation>
    </message>
    <message>
        <source>заголовок не тот</source>
        <translation>the header is wrong</translation>
    </message>
    <message>
        <source>в строке %1 не столько ячеек, сколько в заголовке</source>
        <translation>line %1 has not as many cells as the header</translation>
    </message>
    <message>
        <source>время окончания не в виде 2026-12-24T09:07:05+03:00</source>
        <translation>the finishing time is not in the form 2026-12-24T09:07:05+03:00</translation>
    </message>
    <message>
        <source>время показа не в виде 2026-12-24T09:07:05+03:00</source>
        <translation>the time shown is not in the form 2026-12-24T09:07:05+03:00</translation>
    </message>
    <message>
        <source>в столбце %1 не целое число</source>
        <translation>column %1 is not a whole number</translation>
    </message>
    <message>
        <source>файл результата версии «%1»: читаются версии 1 и 2</source>
        <translation>a result file of version &quot;%1&quot;: versions 1 and 2 are read</translation>
    </message>
    <message>
        <source>в столбце digest не шестнадцатеричные цифры</source>
        <translation>column digest is not hexadecimal digits</translation>
    </message>
    <message>
        <source>в столбце resumed не 0 и не 1</source>
        <translation>column resumed is neither 0 nor 1</translation>
    </message>
    <message>
        <source>total не равен сумме баллов</source>
        <translation>total is not the sum of the points</translation>
    </message>
    <message>
        <source>сумма баллов не умещается в 64 бита</source>
        <translation>the sum of the points does not fit 64 bits</translation>
    </message>
    <message>
        <source>строка maximum не та</source>
        <translation>the maximum line is wrong</translation>
    </message>
    <message>
        <source>строка answers не та</source>
        <translation>the answers line is wrong</translation>
    </message>
    <message>
        <source>в столбце %1 строки answers не ответ</source>
        <translation>column %1 of the answers line is not an answer</translation>
    </message>
    <message>
        <source>в столбце %1 ответ на вопрос, который не задавался</source>
        <translation>column %1 answers a question that was not given</translation>
    </message>
    <message>
        <source>строка signature не та</source>
        <translation>the signature line is wrong</translation>
    </message>
    <message>
        <source>в столбце %1 баллы вне пределов, которые даёт тест</source>
        <translation>column %1 holds points beyond what the test can give</translation>
    </message>
    <message>
        <source>maximum больше, чем могут дать все вопросы</source>
        <translation>maximum is more than all questions can give</translation>
    </message>
    <message>
        <source>вопросов больше %1: такой файл не читается</source>
        <translation>more than %1 questions: such a file is not read</translation>
    </message>
</context>
<context>
    <name>ResultReport</name>
    <message>
        <source>РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:</source>
        <translation>PUPIL&apos;S TEST RESULTS:</translation>
    </message>
    <message>
        <source>Тестирование проводилось %1</source>
        <translation>The test was taken %1</translation>
    </message>
    <message>
        <source>    Фамилия: %1</source>
        <translation>    Surname: %1</translation>
    </message>
    <message>
        <source>    Имя:     %1</source>
        <translation>    Name:    %1</translation>
    </message>
    <message>
        <source>    Класс:   %1-&apos;%2&apos; класс</source>
        <translation>    Class:   %1-&apos;%2&apos; class</translation>
    </message>
    <message>
        <source>Вопрос %1, получено баллов %2</source>
        <translation>Question %1, points received %2</translation>
    </message>
    <message>
        <source>ИТОГО ПО ВСЕМ ВОПРОСАМ: %1</source>
        <translation>TOTAL FOR ALL QUESTIONS: %1</translation>
    </message>
    <message>
        <source>МАКСИМУМ: %1</source>
        <translation>MAXIMUM: %1</translation>
    </message>
    <message>
        <source>ОЦЕНКА: %1</source>
        <translation>MARK: %1</translation>
    </message>
</context>
<context>
    <name>SchoolClasses</name>
    <message>
        <source>1 (первый класс)</source>
        <translation>1 (first class)</translation>
    </message>
    <message>
        <source>2 (второй класс)</source>
        <translation>2 (second class)</translation>
    </message>
    <message>
        <source>3 (третий класс)</source>
        <translation>3 (third class)</translation>
    </message>
    <message>
        <source>4 (четвертый класс)</source>
        <translation>4 (fourth class)</translation>
    </message>
    <message>
        <source>5 (пятый класс)</source>
        <translation>5 (fifth class)</translation>
    </message>
    <message>
        <source>6 (шестой класс)</source>
        <translation>6 (sixth class)</translation>
    </message>
    <message>
        <source>7 (седьмой класс)</source>
        <translation>7 (seventh class)</translation>
    </message>
    <message>
        <source>8 (восьмой класс)</source>
        <translation>8 (eighth class)</translation>
    </message>
    <message>
        <source>9 (девятый класс)</source>
        <translation>9 (ninth class)</translation>
    </message>
    <message>
        <source>10 (десятый класс)</source>
        <translation>10 (tenth class)</translation>
    </message>
    <message>
        <source>11 (одиннадцатый класс)</source>
        <translation>11 (eleventh class)</translation>
    </message>
</context>
<context>
    <name>SealedTest</name>
    <message>
        <source>это не запечатанный тест, который Kvil может прочесть</source>
        <translation>this is not a sealed test Kvil can read</translation>
    </message>
    <message>
        <source>Неверный пароль или файл изменён</source>
        <translation>Wrong password, or the file was changed</translation>
    </message>
    <message>
        <source>пароль теста не дан</source>
        <translation>no password was given for the test</translation>
    </message>
</context>
<context>
    <name>TestParser</name>
    <message>
        <source>Ошибка в файле описания теста</source>
        <translation>Error in the test description file</translation>
    </message>
    <message>
        <source>Команда не опознана</source>
        <translation>Command not recognised</translation>
    </message>
    <message>
        <source>Неверный параметр команды &apos;QUESTION&apos;</source>
        <translation>Invalid parameter of the command &apos;QUESTION&apos;</translation>
    </message>
    <message>
        <source>Неверный параметр команды &apos;TEXT&apos;</source>
        <translation>Invalid parameter of the command &apos;TEXT&apos;</translation>
    </message>
    <message>
        <source>Неверный параметр команды &apos;CASE&apos;</source>
        <translation>Invalid parameter of the command &apos;CASE&apos;</translation>
    </message>
    <message>
        <source>Перед этой строкой нет команды &apos;QUESTION&apos;</source>
        <translation>No command &apos;QUESTION&apos; before this line</translation>
    </message>
    <message>
        <source>В вопросе больше %1 строк</source>
        <translation>The question has more than %1 lines</translation>
    </message>
    <message>
        <source>строка должна быть пустой, комментарием (#…) или командой (@…)</source>
        <translation>a line must be empty, a comment (#…) or a command (@…)</translation>
    </message>
    <message>
        <source>знак # начинает комментарий даже внутри кавычек</source>
        <translation>a # starts a comment even inside quotes</translation>
    </message>
    <message>
        <source>текст пишется в двойных кавычках: @TEXT &quot;текст&quot;</source>
        <translation>a text is written in double quotes: @TEXT &quot;text&quot;</translation>
    </message>
    <message>
        <source>ответ пишется так: @CASE баллы &quot;текст&quot;</source>
        <translation>an answer is written so: @CASE points &quot;text&quot;</translation>
    </message>
    <message>
        <source>ответ пишется так: @ITEM баллы-если-отмечен баллы-если-нет &quot;текст&quot;</source>
        <translation>an answer is written so: @ITEM points-if-checked points-if-not &quot;text&quot;</translation>
    </message>
    <message>
        <source>перед текстом нужно целое число: баллы за выбор этого ответа</source>
        <translation>a whole number must stand before the text: the points for choosing this answer</translation>
    </message>
    <message>
        <source>у @ITEM два целых числа: баллы, когда ответ отмечен, и когда не отмечен</source>
        <translation>@ITEM has two whole numbers: the points when the answer is checked, and when it is not</translation>
    </message>
    <message>
        <source>вопрос показывается целиком, если в нём не больше %1 строк @TEXT, @CASE и @ITEM; разделите его</source>
        <translation>a question is shown whole when it has no more than %1 lines @TEXT, @CASE and @ITEM; split it</translation>
    </message>
    <message>
        <source>вопрос начинается строкой @QUESTION RADIO или @QUESTION CHECK</source>
        <translation>a question begins with the line @QUESTION RADIO or @QUESTION CHECK</translation>
    </message>
    <message>
        <source>%1 ,строка %2</source>
        <translation>%1 ,line %2</translation>
    </message>
    <message>
        <source>Неверный параметр команды &apos;PICTURE&apos;</source>
        <translation>Invalid parameter of the command &apos;PICTURE&apos;</translation>
    </message>
    <message>
        <source>Неверный параметр команды &apos;ANSWER&apos;</source>
        <translation>Invalid parameter of the command &apos;ANSWER&apos;</translation>
    </message>
    <message>
        <source>Команда &apos;ANSWER&apos; допустима только в вопросе WORD или NUMBER</source>
        <translation>The command &apos;ANSWER&apos; is allowed only in a WORD or NUMBER question</translation>
    </message>
    <message>
        <source>Команда &apos;%1&apos; недопустима в вопросе WORD или NUMBER</source>
        <translation>The command &apos;%1&apos; is not allowed in a WORD or NUMBER question</translation>
    </message>
    <message>
        <source>Неверное число в команде &apos;ANSWER&apos;</source>
        <translation>Invalid number in the command &apos;ANSWER&apos;</translation>
    </message>
    <message>
        <source>Отрицательный допуск в команде &apos;ANSWER&apos;</source>
        <translation>Negative tolerance in the command &apos;ANSWER&apos;</translation>
    </message>
    <message>
        <source>команды: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE и @ANSWER</source>
        <translation>commands: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE and @ANSWER</translation>
    </message>
    <message>
        <source>после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER</source>
        <translation>@QUESTION needs the word RADIO, CHECK, WORD or NUMBER after it</translation>
    </message>
    <message>
        <source>картинка пишется так: @PICTURE &quot;файл&quot; или @PICTURE &quot;файл&quot; &quot;описание&quot;</source>
        <translation>a picture is written: @PICTURE &quot;file&quot; or @PICTURE &quot;file&quot; &quot;description&quot;</translation>
    </message>
    <message>
        <source>ответ пишется так: @ANSWER баллы &quot;текст&quot;</source>
        <translation>an answer is written: @ANSWER points &quot;text&quot;</translation>
    </message>
    <message>
        <source>ответ пишется так: @ANSWER баллы &quot;число&quot; или @ANSWER баллы допуск &quot;число&quot;</source>
        <translation>an answer is written: @ANSWER points &quot;number&quot; or @ANSWER points tolerance &quot;number&quot;</translation>
    </message>
    <message>
        <source>ответы @ANSWER бывают у вопросов @QUESTION WORD и @QUESTION NUMBER</source>
        <translation>@ANSWER answers belong to @QUESTION WORD and @QUESTION NUMBER questions</translation>
    </message>
    <message>
        <source>в вопросе WORD или NUMBER ответы пишутся командой @ANSWER</source>
        <translation>in a WORD or NUMBER question the answers are written with @ANSWER</translation>
    </message>
    <message>
        <source>число пишется так: 12, -0,75, 1.5e3 или &quot;*&quot; для любого другого числа</source>
        <translation>a number is written: 12, -0,75, 1.5e3, or &quot;*&quot; for any other number</translation>
    </message>
    <message>
        <source>допуск — число не меньше нуля: @ANSWER 1 0,01 &quot;0,75&quot;</source>
        <translation>the tolerance is a number not below zero: @ANSWER 1 0,01 &quot;0,75&quot;</translation>
    </message>
</context>
<context>
    <name>Warnings</name>
    <message>
        <source>в файле нет ни одного вопроса</source>
        <translation>the file has no question</translation>
    </message>
    <message>
        <source>ещё предупреждений, не показанных здесь: %1</source>
        <translation>more warnings, not shown here: %1</translation>
    </message>
    <message>
        <source>у вопроса нет ни одного ответа: ученику нечего выбрать</source>
        <translation>the question has no answer: the pupil has nothing to choose</translation>
    </message>
    <message>
        <source>ни один ответ @CASE не приносит баллов</source>
        <translation>no @CASE answer earns points</translation>
    </message>
    <message>
        <source>в вопросе %1 строк, больше %2: ученику придётся долго прокручивать его</source>
        <translation>the question has %1 lines, more than %2: the pupil will scroll a long way</translation>
    </message>
    <message>
        <source>знак «%1» перед числом — не минус: прочитано %2, а не -%3</source>
        <translation>the sign &quot;%1&quot; before the number is not a minus: read %2, not -%3</translation>
    </message>
    <message>
        <source>«%1» прочитано как %2: баллы — только целые числа</source>
        <translation>&quot;%1&quot; read as %2: points are whole numbers only</translation>
    </message>
    <message>
        <source>«%1» прочитано как два числа, %2 и %3: баллы — только целые числа</source>
        <translation>&quot;%1&quot; read as two numbers, %2 and %3: points are whole numbers only</translation>
    </message>
    <message>
        <source>в строке больше двух кавычек: будет показан текст «%1»</source>
        <translation>the line has more than two quotes: the text shown will be &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» прочитано как команда %2</source>
        <translation>&quot;%1&quot; read as the command %2</translation>
    </message>
    <message>
        <source>«%1» прочитано как %2</source>
        <translation>&quot;%1&quot; read as %2</translation>
    </message>
    <message>
        <source>«%1» начинает два вопроса: RADIO и CHECK</source>
        <translation>&quot;%1&quot; starts two questions: RADIO and CHECK</translation>
    </message>
    <message>
        <source>кодировка «%1» неизвестна, объявление не учтено; известны cp866, utf-8 и cp1251</source>
        <translation>the encoding &quot;%1&quot; is unknown, the declaration is ignored; known are cp866, utf-8 and cp1251</translation>
    </message>
    <message>
        <source>знаков псевдографики больше, чем букв: файл, видимо, не в cp866; объявите его кодировку первой строкой, например «# coding: utf-8» или «# coding: cp1251»</source>
        <translation>more box-drawing characters than letters: the file is probably not in cp866; declare its encoding in the first line, e.g. &quot;# coding: utf-8&quot; or &quot;# coding: cp1251&quot;</translation>
    </message>
    <message>
        <source>текст длиннее %1 символов (%2): на экране видны только первые %3 и «…»</source>
        <translation>the text is longer than %1 characters (%2): the screen shows only the first %3 and &quot;…&quot;</translation>
    </message>
    <message>
        <source>неизвестная директива «%1»; строка не действует</source>
        <translation>unknown directive &quot;%1&quot;; the line does not act</translation>
    </message>
    <message>
        <source>нет закрывающей кавычки</source>
        <translation>no closing quote</translation>
    </message>
    <message>
        <source>непонятный аргумент «%1»</source>
        <translation>an argument not understood &quot;%1&quot;</translation>
    </message>
    <message>
        <source>уже задана в строке %1</source>
        <translation>already given on line %1</translation>
    </message>
    <message>
        <source>действует первая: %1</source>
        <translation>the first holds: %1</translation>
    </message>
    <message>
        <source>у вопроса %1 нет ни одного ответа @ANSWER: любой ответ даст 0 баллов</source>
        <translation>the %1 question has no @ANSWER: every answer gives 0 points</translation>
    </message>
    <message>
        <source>ни один ответ @ANSWER не приносит баллов</source>
        <translation>no @ANSWER gives points</translation>
    </message>
    <message>
        <source>этот ответ принимает только то, что уже принимает ответ в строке %1: он никогда не сработает</source>
        <translation>this answer accepts only what the answer on line %1 already accepts: it never applies</translation>
    </message>
    <message>
        <source>перед текстом нет %1: прочитано %2 из текста в кавычках; баллы пишутся перед текстом: %3</source>
        <translation>no %1 before the text: %2 was read from the quoted text; points are written before the text: %3</translation>
    </message>
    <message>
        <source>перед текстом нет %1: прочитано %2 после текста; баллы пишутся перед текстом: %3</source>
        <translation>no %1 before the text: %2 was read after the text; points are written before the text: %3</translation>
    </message>
    <message>
        <source>число %1 после текста не читается: баллы ответа — %2; баллы пишутся перед текстом: %3</source>
        <translation>the number %1 after the text is not read: the answer&apos;s points are %2; points are written before the text: %3</translation>
    </message>
    <message>
        <source>«%1» — число словом, а баллы читаются только из цифр: прочитано %2; напишите цифрами: %3</source>
        <translation>“%1” is a number in words, but points are read from digits only: %2 was read; write it in digits: %3</translation>
    </message>
    <message>
        <source>числа баллов</source>
        <translation>number of points</translation>
    </message>
    <message>
        <source>второго числа баллов</source>
        <translation>second number of points</translation>
    </message>
    <message>
        <source>@CASE 1 &quot;текст&quot;</source>
        <translation>@CASE 1 &quot;text&quot;</translation>
    </message>
    <message>
        <source>@ITEM 1 0 &quot;текст&quot;</source>
        <translation>@ITEM 1 0 &quot;text&quot;</translation>
    </message>
    <message>
        <source>%1 из текста</source>
        <translation>%1 from the text</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>в вопросе RADIO %1 ответа по %2 баллов, а выбрать можно только один; если верных ответов несколько, начните вопрос словами @QUESTION CHECK и пишите ответы @ITEM</source>
        <translation>the RADIO question has %1 answers of %2 points, but only one can be chosen; if several answers are right, begin the question with @QUESTION CHECK and write the answers with @ITEM</translation>
    </message>
    <message>
        <source>@ITEM в вопросе RADIO: этот ответ можно отметить вместе с другими; в вопросе RADIO ответы пишутся @CASE</source>
        <translation>@ITEM in a RADIO question: this answer can be ticked together with others; in a RADIO question answers are written with @CASE</translation>
    </message>
    <message>
        <source>@CASE в вопросе CHECK: из таких ответов можно выбрать только один; в вопросе CHECK ответы пишутся @ITEM</source>
        <translation>@CASE in a CHECK question: only one of such answers can be chosen; in a CHECK question answers are written with @ITEM</translation>
    </message>
    <message>
        <source>лучший результат вопроса — %1 баллов: за него нельзя получить ни одного балла; проверьте числа ответов</source>
        <translation>the question&apos;s best result is %1 points: it cannot earn a single point; check the answers&apos; numbers</translation>
    </message>
    <message>
        <source>директива GRADE: наименьший балл %1 больше наибольшего итога теста (%2); оценку «%3» не получит никто</source>
        <translation>directive GRADE: the minimum %1 is above the test&apos;s highest total (%2); nobody will get the mark “%3”</translation>
    </message>
    <message>
        <source>директива GRADE: оценка «%1» уже задана в строке %2; действует меньший наименьший балл, %3</source>
        <translation>directive GRADE: the mark “%1” is already given on line %2; the lower minimum, %3, applies</translation>
    </message>
    <message>
        <source>кодировка определена по %1 байтам: cp866; если файл в Windows-1251, добавьте первой строкой # coding: cp1251</source>
        <translation>the encoding was decided from %1 bytes: cp866; if the file is in Windows-1251, add # coding: cp1251 as its first line</translation>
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
<context>
    <name>XmlReader</name>
    <message>
        <source>XML: нет закрывающего тега &lt;/%1&gt;</source>
        <translation>XML: no closing tag &lt;/%1&gt;</translation>
    </message>
    <message>
        <source>XML: &lt;/%1&gt; закрывает &lt;%2&gt;</source>
        <translation>XML: &lt;/%1&gt; closes &lt;%2&gt;</translation>
    </message>
    <message>
        <source>XML: &lt;/%1&gt; без открывающего тега</source>
        <translation>XML: &lt;/%1&gt; without an opening tag</translation>
    </message>
    <message>
        <source>XML: неверный тег</source>
        <translation>XML: wrong tag</translation>
    </message>
    <message>
        <source>XML: неизвестная ссылка на символ</source>
        <translation>XML: unknown character reference</translation>
    </message>
    <message>
        <source>XML: объявления &lt;!DOCTYPE&gt; не поддерживаются</source>
        <translation>XML: &lt;!DOCTYPE&gt; declarations are not supported</translation>
    </message>
    <message>
        <source>XML: не закрыт «%1»</source>
        <translation>XML: &quot;%1&quot; is not closed</translation>
    </message>
    <message>
        <source>XML: вложенность глубже %1</source>
        <translation>XML: nesting deeper than %1</translation>
    </message>
    <message>
        <source>XML: текст вне элемента документа</source>
        <translation>XML: text outside the document element</translation>
    </message>
    <message>
        <source>XML: второй элемент документа</source>
        <translation>XML: a second document element</translation>
    </message>
</context>
</TS>
