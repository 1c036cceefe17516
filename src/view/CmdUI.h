// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enabling of one command, set by its update handler. Bound to the command's QAction, or to
// nothing when the state is only asked (the test right before a command runs).
class QAction;

class CCmdUI {
public:
    explicit CCmdUI(QAction* action = nullptr) : m_action(action) {}
    void Enable(bool enabled = true);
    bool IsEnabled() const { return m_enabled; }
private:
    QAction* m_action;
    bool m_enabled = true;
};
