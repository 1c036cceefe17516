// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "SafeRead.h"

namespace {

// A desktop entry larger than this is none.
constexpr std::size_t kMaxEntrySize = 64 * 1024;

enum class CLineStyle { None, Plus, LineOption };

struct CLineEditor {
    const char* name;
    CLineStyle style;
};

// How each editor is told the line to open at, by the name of its program.
constexpr CLineEditor kLineEditors[] = {
    {"vi", CLineStyle::Plus},        {"vim", CLineStyle::Plus},       {"nvim", CLineStyle::Plus},
    {"gvim", CLineStyle::Plus},      {"vim.basic", CLineStyle::Plus}, {"vim.tiny", CLineStyle::Plus},
    {"vim.gtk3", CLineStyle::Plus},  {"view", CLineStyle::Plus},      {"nano", CLineStyle::Plus},
    {"emacs", CLineStyle::Plus},     {"emacsclient", CLineStyle::Plus}, {"micro", CLineStyle::Plus},
    {"joe", CLineStyle::Plus},       {"mcedit", CLineStyle::Plus},    {"kak", CLineStyle::Plus},
    {"gedit", CLineStyle::LineOption}, {"kate", CLineStyle::LineOption}, {"kwrite", CLineStyle::LineOption},
};

CLineStyle LineStyleOf(const QString& program) {
    const QString name = QFileInfo(program).fileName();
    for (const CLineEditor& editor : kLineEditors)
        if (name == QLatin1String(editor.name))
            return editor.style;
    return CLineStyle::None;
}

// How each terminal is told the command it runs (the arguments after it are the command's own).
struct CTerminal {
    const char* name;
    const char* execute;
};
constexpr CTerminal kTerminals[] = {
    {"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"}, {"konsole", "-e"},
    {"xfce4-terminal", "-x"},      {"mate-terminal", "-x"},  {"xterm", "-e"},
};

QString ExecuteOptionOf(const QString& terminal) {
    const QString name = QFileInfo(terminal).fileName();
    for (const CTerminal& known : kTerminals)
        if (name == QLatin1String(known.name))
            return QLatin1String(known.execute);
    return QStringLiteral("-e");
}

}  // namespace

std::optional<QStringList> SplitDesktopExec(const QString& exec) {
    // Arguments are separated by spaces; a double-quoted one keeps its spaces, and inside it a
    // backslash escapes ", `, $ and \.
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ' || c == u'\t') {
            if (any)
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (any)
        arguments << current;
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}

QString DesktopEntryExec(const QString& path) {
    std::string bytes;
    if (!ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxEntrySize, bytes).Ok())
        return {};
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString text = line.trimmed();
        if (text.startsWith(u'['))
            inEntry = text == QLatin1String("[Desktop Entry]");
        else if (inEntry && text.startsWith(QLatin1String("Exec")) && text.mid(4).trimmed().startsWith(u'='))
            return text.mid(text.indexOf(u'=') + 1).trimmed();
    }
    return {};
}

CEditorLaunch EditorCommand(const QStringList& command, const QString& file, int line) {
    CEditorLaunch launch;
    if (command.isEmpty())
        return launch;
    launch.program = command.front();
    QStringList lineArguments;
    if (line > 0)
        switch (LineStyleOf(launch.program)) {
        case CLineStyle::None:
            break;
        case CLineStyle::Plus:
            lineArguments << QStringLiteral("+%1").arg(line);
            break;
        case CLineStyle::LineOption:
            lineArguments << QStringLiteral("--line") << QString::number(line);
            break;
        }
    bool placed = false;
    for (const QString& argument : command.mid(1)) {
        static const QStringList fileCodes = {QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
                                              QStringLiteral("%U")};
        if (fileCodes.contains(argument)) {
            if (!placed)
                launch.arguments << lineArguments << file;
            placed = true;
        } else if (argument == QLatin1String("%%")) {
            launch.arguments << QStringLiteral("%");
        } else if (argument.size() == 2 && argument.startsWith(u'%')) {
            // %i, %c, %k and the deprecated codes: nothing Kvil has to give.
        } else {
            launch.arguments << argument;
        }
    }
    if (!placed)
        launch.arguments << lineArguments << file;
    return launch;
}

std::optional<CEditorLaunch> ChooseEditor(const CEditorSetting& setting, const QString& file, int line) {
    if (!setting.desktopExec.isEmpty())
        return EditorCommand(setting.desktopExec, file, line);
    const QString variable = !setting.visual.trimmed().isEmpty() ? setting.visual : setting.editor;
    const QStringList editor = QProcess::splitCommand(variable);
    if (editor.isEmpty() || setting.terminal.isEmpty())
        return std::nullopt;
    const CEditorLaunch inside = EditorCommand(editor, file, line);
    CEditorLaunch launch;
    launch.program = setting.terminal;
    launch.arguments << ExecuteOptionOf(setting.terminal) << inside.program << inside.arguments;
    return launch;
}

CEditorSetting CEditorSetting::FromLocations(const CXdgLocations& locations) {
    CEditorSetting setting;
    // The first default whose desktop entry can be read and has a command; an entry that cannot
    // be read is skipped, as the next folder or the next default may hold one.
    if (const std::optional<std::string> defaults = DefaultApplicationOf(locations, "text/plain"))
        for (const QString& id : QString::fromStdString(*defaults).split(u';', Qt::SkipEmptyParts))
            for (const QString& folder : ApplicationFolders(locations))
                if (setting.desktopExec.isEmpty())
                    if (const std::optional<QStringList> command =
                            SplitDesktopExec(DesktopEntryExec(folder + QLatin1Char('/') + id.trimmed())))
                        setting.desktopExec = *command;
    setting.visual = qEnvironmentVariable("VISUAL");
    setting.editor = qEnvironmentVariable("EDITOR");
    for (const CTerminal& terminal : kTerminals) {
        setting.terminal = QStandardPaths::findExecutable(QLatin1String(terminal.name));
        if (!setting.terminal.isEmpty())
            break;
    }
    return setting;
}

CEditorSetting CEditorSetting::FromSystem() { return FromLocations(CXdgLocations::FromEnvironment()); }
