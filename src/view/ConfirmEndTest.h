#pragma once
// "Подтвердите окончание тестирования": Да (the default) or Отмена; Esc and the close box cancel.
#include "TemplateDialog.h"

class CConfirmEndTest : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CConfirmEndTest(CFeedback& feedback, QWidget* parent = nullptr);
};
