#pragma once
// "Введите свои личные данные": surname, first name, class and letter; only "Готово" ends it with
// the data stored. No close box and no Cancel button; Esc ends the run with nothing stored.
#include <QString>

#include "TemplateDialog.h"

class QComboBox;
class QLineEdit;

class CFioIdentDlg : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CFioIdentDlg(CFeedback& feedback, QWidget* parent = nullptr);

    int m_classIndex = -1;  // 0 for "1 (первый класс)" .. 10; -1 when nothing is selected
    int m_letterIndex = -1;  // 0 .. 5 for А .. Е; -1 when nothing is selected
    QString m_surname;
    QString m_firstName;

protected:
    void LoadData() override;
    void SaveData() override;

private:
    QLineEdit* m_surnameEdit;
    QLineEdit* m_firstNameEdit;
    QComboBox* m_classList;
    QComboBox* m_letterList;
};
