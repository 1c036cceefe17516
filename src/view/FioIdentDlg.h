// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Введите свои личные данные": surname, first name, class and letter; only "Готово" ends it with
// the data stored. No close box and no Cancel button; Esc ends the run with nothing stored.
#include <QString>
#include <vector>

#include "ClassList.h"
#include "TemplateDialog.h"

class QComboBox;
class QCompleter;
class QLineEdit;
class QStringListModel;

class CFioIdentDlg : public CTemplateDialog {
    Q_OBJECT
public:
    explicit CFioIdentDlg(CFeedback& feedback, QWidget* parent = nullptr);

    int m_classIndex = -1;  // 0 for "1 (первый класс)" .. 10; -1 when nothing is selected
    int m_letterIndex = -1;  // 0 .. 5 for А .. Е; -1 when nothing is selected
    QString m_surname;
    QString m_firstName;

    // The result goes into a journal: "Готово" needs a surname and a name that are not blank (a
    // box says which is missing, then that field has the focus), and each run opens on the first
    // empty field.
    void RequireName() { m_requireName = true; }
    // The class list of the test: as the pupil types a surname, the surnames of the class (and
    // letter) chosen are offered.
    void SetPupils(std::vector<CListedPupil> pupils);

protected:
    void LoadData() override;
    void SaveData() override;

private:
    // "Готово": accepts unless a name is required and missing.
    void OnDone();
    // The surnames offered for the class and letter chosen now.
    void OfferSurnames();
    // A surname taken from the list fills in the name when the list knows only one.
    void OnSurnameChosen(const QString& surname);
    bool m_requireName = false;
    std::vector<CListedPupil> m_pupils;
    QCompleter* m_completer = nullptr;
    QStringListModel* m_surnames = nullptr;
    QLineEdit* m_surnameEdit;
    QLineEdit* m_firstNameEdit;
    QComboBox* m_classList;
    QComboBox* m_letterList;
};
