// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's editor for text files, and the command that opens a file in it at a line: the
// desktop's default application for text/plain (its desktop entry's Exec), or $VISUAL, else
// $EDITOR, in a terminal when the desktop has none. Nothing here starts a program.
#include <QString>
#include <QStringList>
#include <optional>

#include "DesktopIntegration.h"

// A program and its arguments, started as they are (never through a shell).
struct CEditorLaunch {
    QString program;
    QStringList arguments;
    bool operator==(const CEditorLaunch&) const = default;
};

// What the choice of the editor looks at; FromSystem() reads the desktop and the environment.
struct CEditorSetting {
    QStringList desktopExec;  // the default text editor's Exec line, split; empty when the desktop has none
    QString visual;  // $VISUAL
    QString editor;  // $EDITOR
    QString terminal;  // the terminal program found (x-terminal-emulator first); empty when none is
    static CEditorSetting FromSystem();
    static CEditorSetting FromLocations(const CXdgLocations& locations);
};

// The arguments of a desktop entry's Exec value, quoting and escapes undone as the desktop entry
// format has them; nothing for a value that is no valid command line.
std::optional<QStringList> SplitDesktopExec(const QString& exec);
// The Exec value of the desktop entry file `path` ([Desktop Entry] group), "" when it has none.
QString DesktopEntryExec(const QString& path);

// `command` (program first) opening `file`, at `line` (1-based; 0: none) where the editor takes a
// line: "+LINE" before the file for vi-like editors, nano, emacs and the like, "--line LINE" for
// gedit, kate and kwrite. A desktop entry's field codes (%f, %F, %u, %U) give the file's place;
// other codes go; without one the file comes last.
CEditorLaunch EditorCommand(const QStringList& command, const QString& file, int line);
// The command that opens `file` at `line` in the user's editor; nothing when there is none (no
// desktop default, or neither a terminal nor $VISUAL/$EDITOR).
std::optional<CEditorLaunch> ChooseEditor(const CEditorSetting& setting, const QString& file, int line);
