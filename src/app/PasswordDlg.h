// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Пароль теста:": the password of a sealed test in a masked field. OK takes it, Esc and the close
// box give none. Shown again after a password that did not open the test, with the reason above.
#include <QDialog>

#include "SealedTest.h"

class QLabel;
class QLineEdit;

class CPasswordDlg : public QDialog {
    Q_OBJECT
public:
    // `again`: the last password did not open the test (the dialog says so).
    explicit CPasswordDlg(QWidget* parent = nullptr, bool again = false);
    ~CPasswordDlg() override;

    QLineEdit* Field() const { return m_field; }
    QLabel* Failure() const { return m_failure; }
    // The password typed, as UTF-8 in guarded memory; the field is emptied.
    CSecret TakePassword();

    // The texts of a sealed test that does not open, for whoever reports them.
    static QString WrongPasswordText();
    static QString NotSealedText(const QString& file);

private:
    QLineEdit* m_field = nullptr;
    QLabel* m_failure = nullptr;
};

// A prompt for CLoadHooks::password that runs the dialog through `exec` (the feedback's).
template <typename Exec>
auto PasswordPrompt(QWidget* parent, Exec exec) {
    return [parent, exec](bool again, CSecret& password) {
        CPasswordDlg dialog(parent, again);
        if (exec(dialog) != QDialog::Accepted)
            return false;
        password = dialog.TakePassword();
        return true;
    };
}
