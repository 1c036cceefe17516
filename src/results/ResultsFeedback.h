// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the results window asks of the program around it: its one way to report a failure and to
// run a dialog modally. The program hands in its own feedback; tests hand in a recorder.
#include <QString>

#include "SealedTest.h"

class QDialog;
class QWidget;

class CResultsFeedback {
public:
    virtual ~CResultsFeedback() = default;
    // A modal box titled "Kvil" with the warning icon and OK.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // Runs `dialog` modally; QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog) = 0;
    // The password of the test whose signed results the folder holds, into `password`; false when
    // none is given (the signatures are then shown unchecked).
    virtual bool AskPassword(QWidget* parent, CSecret& password) {
        (void)parent;
        (void)password;
        return false;
    }
};
