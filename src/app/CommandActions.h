// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The action of a command of the command table, as every window that shows commands makes it.
#include <QKeySequence>
#include <QList>

#include "CommandTable.h"

class QAction;
class QObject;

// The portable key sequences of a command's keys.
QList<QKeySequence> CommandKeys(const char* const (&keys)[2]);
// The action of `command` (texts translated, keys working wherever the focus is in the program,
// its toolbar picture), owned by `parent`; triggering it is left to the caller to connect.
QAction* CreateCommandAction(const CCommand& command, QObject* parent);
