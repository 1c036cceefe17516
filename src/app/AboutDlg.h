// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's name and version beside its icon; OK (the default), Enter, Esc and
// the close box close it.
#include "TemplateDialog.h"

class CAboutDlg : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(CFeedback& feedback, QWidget* parent = nullptr);
};
