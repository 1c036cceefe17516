// SPDX-License-Identifier: GPL-3.0-or-later
#include "CmdUI.h"

#include <QAction>

void CCmdUI::Enable(bool enabled) {
    m_enabled = enabled;
    if (m_action)
        m_action->setEnabled(enabled);
}
