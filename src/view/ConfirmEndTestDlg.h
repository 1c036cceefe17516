#pragma once
// "Подтвердите окончание тестирования": Да (the default) or Отмена; Esc and the close box cancel.
// `skipped`, when not empty, is an extra line under the text (the questions left without an answer).
#include "TemplateDialog.h"

class CConfirmEndTest : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CConfirmEndTest(CFeedback& feedback, QWidget* parent = nullptr,
                             const QString& skipped = QString());
};
