// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's arguments: the test file to open and the switches it understands.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <iosfwd>
#include <optional>

// A switch is a whole argument "-Name" or "/Name" with a known name; the scanner gives the name
// after the switch character. "--" ends the switches: every argument after it is a path.
class CKvilModule {
public:
    // The text after the first character of `text` when that character is one of `chars`.
    static std::optional<QString> FindSwitch(const QString& text, const QString& chars);

    enum class CServerSwitch { None, RegServer, UnregServer };
    // Looks at the last argument only, case-insensitively, "UnregServer" before "RegServer"; none
    // when a "--" stands before it.
    static CServerSwitch FindServerSwitch(const QStringList& args);
};

struct CCommandLineInfo {
    enum CShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        ShowResults,
        ShowPreview
    };
    CShellCommand m_nShellCommand = FileNew;
    // The first argument that is not a switch; with ShowResults ("--results"), the results folder;
    // with ShowPreview ("--preview"), the test the teacher looks at.
    QString m_strFileName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    // Arguments before any "--" that start with "-" but name no switch; each may still be a file.
    QStringList m_unknownSwitches;
};

// `args` without the program's own name.
CCommandLineInfo ParseCommandLine(const QStringList& args);

// The first argument that asks for a switch Kvil does not know and names no existing file either:
// such a start prints the usage instead of opening a window. Nothing when a server switch ends
// the start first.
std::optional<QString> FindUnknownSwitch(const QStringList& args,
                                         const std::function<bool(const QString&)>& exists);
std::optional<QString> FindUnknownSwitch(const QStringList& args);

// False when these arguments end start-up before any window or box can appear (the server
// switches, "Embedding", "Automation", "Register"), so that the program needs no display then.
bool NeedsWindowSystem(const QStringList& args);

// What the console prints about the command line itself, in the language loaded at start.
class CConsoleTexts {
    Q_DECLARE_TR_FUNCTIONS(CConsoleTexts)

public:
    static QString Usage();
    // The usage, a blank line, and what each command does.
    static QString Help();
    // The version and the licence.
    static QString Version();
    static QString CheckNeedsFiles();
    static QString DumpNeedsOneFile();
    static QString JournalNeedsOneFolder();
    static QString TriesNeedsAWord();
    static QString PrepareNeedsOneFolder();
    // After a folder of another account was refused: who may prepare it.
    static QString PrepareAsOwner();
    static QString PasswordFileNeedsOneFile();
    static QString AnalyseNeedsFileAndFolder();
    static QString NoSuchSwitch(const QString& arg);
    static QString ImportNeedsOneFile();
    static QString ExportNeedsFormatAndFile();
    static QString NoSuchBankFormat(const QString& name);
    static QString BadPoints(const QString& value);
    static QString SwitchNeedsValue(const QString& name);
};

// Prints "kvil: MESSAGE" and the usage on `err`; the exit status of a command line used wrongly.
int ReportUsageError(const QString& message, std::ostream& err);
