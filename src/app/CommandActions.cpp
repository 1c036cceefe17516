// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

namespace {

// The commands' texts are translated in the main frame's context, whichever window shows them.
QString Tr(const char* text) { return QCoreApplication::translate("CMainFrame", text); }

}  // namespace

QList<QKeySequence> CommandKeys(const char* const (&keys)[2]) {
    QList<QKeySequence> sequences;
    for (const char* key : keys)
        if (key)
            sequences << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
    return sequences;
}

QAction* CreateCommandAction(const CCommand& command, QObject* parent) {
    auto* action = new QAction(parent);
    action->setObjectName(QString::fromLatin1(command.name));
    if (command.menuText)
        action->setText(Tr(command.menuText));
    action->setStatusTip(Tr(command.prompt));
    action->setToolTip(Tr(command.tooltip));
    action->setShortcuts(CommandKeys(command.keys));
    // The keys work wherever the focus is, also on an answer or in a floating toolbar.
    action->setShortcutContext(Qt::ApplicationShortcut);
    if (command.image) {
        action->setIcon(QIcon(Tr(command.image)));
        action->setIconVisibleInMenu(false);
    }
    if (command.id == ID_VIEW_TOOLBAR || command.id == ID_VIEW_QUESTIONS)
        action->setCheckable(true);
    return action;
}
