// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QFileInfo>
#include <ostream>

#ifndef KVIL_VERSION
#define KVIL_VERSION "0"
#endif

namespace {

constexpr int kExitUsage = 2;  // a command line that asks for something that does not exist

const QString kSwitchChars = QStringLiteral("-/");
const QString kResultsSwitch = QStringLiteral("--results");
const QString kPreviewSwitch = QStringLiteral("--preview");
const QString kEndOfSwitches = QStringLiteral("--");

bool Is(const QString& name, const char* known, Qt::CaseSensitivity cs) {
    return name.compare(QLatin1String(known), cs) == 0;
}

// Applies one switch; false when `name` is no switch name.
bool ParseParamFlag(CCommandLineInfo& info, const QString& name) {
    using C = CCommandLineInfo;
    if (Is(name, "pt", Qt::CaseSensitive))
        info.m_nShellCommand = C::FilePrintTo;
    else if (Is(name, "p", Qt::CaseSensitive))
        info.m_nShellCommand = C::FilePrint;
    else if (Is(name, "Register", Qt::CaseInsensitive) || Is(name, "Regserver", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppRegister;
    else if (Is(name, "RegisterPerUser", Qt::CaseInsensitive) ||
             Is(name, "RegserverPerUser", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppRegister;
    else if (Is(name, "Unregister", Qt::CaseInsensitive) || Is(name, "Unregserver", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppUnregister;
    else if (Is(name, "UnregisterPerUser", Qt::CaseInsensitive) ||
             Is(name, "UnregserverPerUser", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppUnregister;
    else if (Is(name, "dde", Qt::CaseSensitive))
        info.m_nShellCommand = C::FileDDE;
    else if (Is(name, "Embedding", Qt::CaseInsensitive))
        info.m_bRunEmbedded = true;
    else if (Is(name, "Automation", Qt::CaseInsensitive))
        info.m_bRunAutomated = true;
    else
        return false;
    return true;
}

}  // namespace

std::optional<QString> CKvilModule::FindSwitch(const QString& text, const QString& chars) {
    if (text.isEmpty() || !chars.contains(text.front()))
        return std::nullopt;
    return text.mid(1);
}

CKvilModule::CServerSwitch CKvilModule::FindServerSwitch(const QStringList& args) {
    if (args.isEmpty() || args.first(args.size() - 1).contains(kEndOfSwitches))
        return CServerSwitch::None;
    const std::optional<QString> name = FindSwitch(args.back(), kSwitchChars);
    if (!name)
        return CServerSwitch::None;
    if (Is(*name, "UnregServer", Qt::CaseInsensitive))
        return CServerSwitch::UnregServer;
    if (Is(*name, "RegServer", Qt::CaseInsensitive))
        return CServerSwitch::RegServer;
    return CServerSwitch::None;
}

CCommandLineInfo ParseCommandLine(const QStringList& args) {
    CCommandLineInfo info;
    bool switchesEnded = false;
    for (const QString& arg : args) {
        if (!switchesEnded) {
            if (arg == kEndOfSwitches) {
                switchesEnded = true;
                continue;
            }
            if (arg == kResultsSwitch) {
                info.m_nShellCommand = CCommandLineInfo::ShowResults;
                continue;
            }
            if (arg == kPreviewSwitch) {
                info.m_nShellCommand = CCommandLineInfo::ShowPreview;
                continue;
            }
            const std::optional<QString> name = CKvilModule::FindSwitch(arg, kSwitchChars);
            if (name && ParseParamFlag(info, *name))
                continue;
            // Paths start with "/" here, so only a "-" can ask for a switch that does not exist.
            if (arg.startsWith(QLatin1Char('-')))
                info.m_unknownSwitches << arg;
        }
        // Anything that is not a known switch is a file name.
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
    return info;
}

std::optional<QString> FindUnknownSwitch(const QStringList& args,
                                         const std::function<bool(const QString&)>& exists) {
    if (CKvilModule::FindServerSwitch(args) != CKvilModule::CServerSwitch::None)
        return std::nullopt;
    for (const QString& arg : ParseCommandLine(args).m_unknownSwitches)
        if (!exists(arg))
            return arg;
    return std::nullopt;
}

std::optional<QString> FindUnknownSwitch(const QStringList& args) {
    return FindUnknownSwitch(args, [](const QString& path) { return QFileInfo::exists(path); });
}

bool NeedsWindowSystem(const QStringList& args) {
    // The same order as start-up: the server switches first, then the embedded runs.
    if (CKvilModule::FindServerSwitch(args) != CKvilModule::CServerSwitch::None)
        return false;
    const CCommandLineInfo info = ParseCommandLine(args);
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        return false;
    return info.m_nShellCommand != CCommandLineInfo::AppRegister;
}

QString CConsoleTexts::Usage() {
    return tr("Использование: kvil [ФАЙЛ]\n"
              "               kvil --results [ПАПКА]\n"
              "               kvil --check ФАЙЛ...\n"
              "               kvil --dump ФАЙЛ\n"
              "               kvil --journal ПАПКА [--csv] [--tries best|first|last|all]\n"
              "               kvil --prepare-journal ПАПКА\n"
              "               kvil --import ФАЙЛ [--from gift|aiken|moodle-xml] [-o ВЫХОД.kvil] [--points N]\n"
              "               kvil --export gift|moodle-xml ТЕСТ.kvil [-o ВЫХОД]\n"
              "               kvil --help | --version\n") +
        tr("               kvil --seal ТЕСТ [-o ФАЙЛ] [--password-file ФАЙЛ]\n") +
        tr("               kvil --print-test ТЕСТ [-o ВЫХОД.pdf] [--variants N] [--key] [--password-file ФАЙЛ]\n") +
        tr("               kvil --preview ТЕСТ.kvil\n");
}

QString CConsoleTexts::Help() {
    return Usage() + QLatin1Char('\n') +
        tr("Kvil проверяет знания учащихся: kvil ФАЙЛ открывает тест ФАЙЛ (.kvil) в окне.\n"
           "kvil --results ПАПКА открывает окно результатов на папке журнала и следит\n"
           "за результатами по мере их появления; без ПАПКИ спрашивает папку, начиная\n"
           "с последней.\n"
           "\n"
           "  --check ФАЙЛ...  проверить каждый файл теста: его предупреждения, затем одна\n"
           "                   строка с его цифрами (вопросы, ответы, наименьшая и\n"
           "                   наибольшая сумма, кодировка) или ФАЙЛ:СТРОКА: ОШИБКА\n"
           "  --dump ФАЙЛ      напечатать разобранный тест одним документом JSON (с его дайджестом)\n"
           "  --journal ПАПКА  напечатать таблицу класса по файлам результатов в ПАПКЕ\n"
           "                   (папке #! JOURNAL теста), по блоку на тест; с --csv она\n"
           "                   печатается в CSV для электронной таблицы (UTF-8, ';' между\n"
           "                   ячейками); последний столбец — владелец файла; попытки\n"
           "                   ученика пронумерованы, а в итогах считается одна на\n"
           "                   ученика: с --tries best (так и без ключа) лучшая, first\n"
           "                   первая, last последняя, all все\n"
           "  --prepare-journal ПАПКА  подготовить ПАПКУ журнала для компьютерного класса:\n"
           "                   она ваша, каждый ученик пишет в неё, но не видит список\n"
           "                   файлов и не может удалить чужой (режим 1733)\n"
           "  --import ФАЙЛ    перенести банк вопросов GIFT, Aiken или Moodle XML в тест\n"
           "                   .kvil (в стандартный вывод или в -o ВЫХОД.kvil); формат\n"
           "                   берётся из --from, иначе из расширения или содержимого;\n"
           "                   всё, что не перенесено, названо как ФАЙЛ:СТРОКА: ...;\n"
           "                   --points N: сколько баллов стоят 100 %\n"
           "  --export ФОРМАТ ТЕСТ.kvil  записать тест для Moodle в GIFT или Moodle XML (в\n"
           "                   стандартный вывод или в -o ВЫХОД), называя каждую потерю\n"
           "  --help           показать эту справку и выйти\n"
           "  --version        показать версию и выйти\n"
           "  --               конец ключей: дальше ФАЙЛ, даже если он начинается с -\n"
           "\n"
           "Код возврата --check, --dump, --import и --export: 0, когда все файлы в\n"
           "порядке, 1, когда в файле ошибка, 2, когда файл не читается (или результат\n"
           "не записан). Код возврата --journal: 0, или 2, когда\n"
           "папка не читается; пропущенные файлы названы в стандартном потоке ошибок.\n"
           "Неизвестный ключ, который не называет и файла, завершает работу с кодом 2.\n"
           "См. kvil(1).\n") +
        QLatin1Char('\n') +
        tr("  --seal ТЕСТ      запечатать тест: пароль спрашивается дважды без эха (или\n"
           "                   берётся из --password-file ФАЙЛ, без последнего перевода\n"
           "                   строки); пишется ТЕСТ.kvils (или -o ФАЙЛ) с тестом и его\n"
           "                   картинками, зашифрованными\n"
           "  --password-file ФАЙЛ  пароль запечатанного теста для --seal, --check, --dump\n"
           "                   и --journal (один на все файлы команды); без него пароль\n"
           "                   спрашивается на терминале\n") +
        tr("  --print-test ТЕСТ  напечатать тест в PDF для листа A4 (ТЕСТ.pdf, который\n"
           "                   не заменяется, или -o ВЫХОД.pdf): шапка для фамилии, имени\n"
           "                   и класса, вопросы с номерами, квадрат перед @ITEM, кружок\n"
           "                   перед @CASE, строка для ответа WORD и NUMBER, картинки;\n"
           "                   --variants N: N вариантов, в каждом свой порядок ответов\n"
           "                   (и вопросов, и выбор из групп, если тест их просит),\n"
           "                   повторимый с KVIL_SHUFFLE_SEED; --key: после каждого\n"
           "                   варианта страница с верными ответами, баллами и суммой;\n"
           "                   запечатанный тест открывается паролем из --password-file\n") +
        tr("  --preview ТЕСТ.kvil  показать учителю весь тест сразу, как его увидит ученик,\n"
           "                   с баллами каждого ответа, ошибками и предупреждениями;\n"
           "                   окно следит за файлом и показывает его после каждого\n"
           "                   сохранения; ничего не засчитывается и не записывается\n");
}

QString CConsoleTexts::Version() {
    // The copyright notice is a legal text: it stays as written in every language.
    return QStringLiteral("kvil " KVIL_VERSION "\nCopyright 2026 the Kvil developers\n") +
        tr("Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней <https://gnu.org/licenses/gpl.html>.\n"
           "Это свободная программа: её можно изменять и распространять.\n"
           "НИКАКИХ ГАРАНТИЙ в пределах, допустимых законом.\n");
}

QString CConsoleTexts::CheckNeedsFiles() { return tr("для --check нужен хотя бы один файл"); }

QString CConsoleTexts::DumpNeedsOneFile() { return tr("для --dump нужен ровно один файл"); }

QString CConsoleTexts::JournalNeedsOneFolder() { return tr("для --journal нужна ровно одна папка"); }

QString CConsoleTexts::TriesNeedsAWord() {
    return tr("после --tries нужно одно из слов best, first, last или all");
}

QString CConsoleTexts::PrepareNeedsOneFolder() { return tr("для --prepare-journal нужна ровно одна папка"); }

QString CConsoleTexts::PrepareAsOwner() {
    return tr("Папка принадлежит другой учётной записи: подготовить её может только её владелец.\n");
}

QString CConsoleTexts::PasswordFileNeedsOneFile() { return tr("для --password-file нужен ровно один файл"); }

QString CConsoleTexts::AnalyseNeedsFileAndFolder() {
    return tr("для --check ФАЙЛ --analyse ПАПКА нужны один файл теста и одна папка");
}

QString CConsoleTexts::NoSuchSwitch(const QString& arg) { return tr("%1: нет такого ключа или файла").arg(arg); }

QString CConsoleTexts::ImportNeedsOneFile() { return tr("для --import нужен ровно один файл"); }

QString CConsoleTexts::ExportNeedsFormatAndFile() {
    return tr("для --export нужны формат (gift или moodle-xml) и один файл теста");
}

QString CConsoleTexts::NoSuchBankFormat(const QString& name) {
    return tr("%1: нет такого формата (известны gift, aiken и moodle-xml)").arg(name);
}

QString CConsoleTexts::BadPoints(const QString& value) {
    return tr("%1: для --points нужно целое число от 1 до 1000000").arg(value);
}

QString CConsoleTexts::SwitchNeedsValue(const QString& name) { return tr("для %1 нужно одно значение").arg(name); }

int ReportUsageError(const QString& message, std::ostream& err) {
    err << "kvil: " << message.toStdString() << '\n' << CConsoleTexts::Usage().toStdString();
    err.flush();
    return kExitUsage;
}
