// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDlg.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>

CAboutDlg::CAboutDlg(CFeedback& feedback, QWidget* parent)
    : CTemplateDialog(feedback, parent, QApplication::font(), tr("О программе..."), 220, 103,
                      true) {
    // The icon keeps its square shape inside its 20 x 20 units.
    const QRect iconRect = Units().Rect(11, 12, 20, 20);
    AddIcon("icon", QStringLiteral(":/res/icons/icon128.svg"), 11, 12,
            std::min(iconRect.width(), iconRect.height()));
    // The box's button keeps its place and size whatever the texts beside it grow to.
    QPushButton* ok = AddButton(QStringLiteral("OK"), "IDOK", 170, 7, 43, 14, CFit::Fixed);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    AddLabel(tr("Автоматизированная система по"), 38, 9, 119, 8);
    AddLabel(tr("проверке уровня знаний  учащихся"), 38, 23, 120, 8);
    AddLabel(tr("Версия 1.0 b"), 95, 39, 44, 8);
    FinishTemplate(ok);
}
