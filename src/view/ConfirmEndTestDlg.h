// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Подтвердите окончание тестирования": Да (the default) or Отмена; Esc and the close box cancel.
// `skipped`, when not empty, is an extra line under the text (the questions left without an answer);
// `flagged`, when not empty, one more (the questions flagged).
#include "TemplateDialog.h"

class CConfirmEndTest : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CConfirmEndTest(CFeedback& feedback, QWidget* parent = nullptr,
                             const QString& skipped = QString(), const QString& flagged = QString());
};
