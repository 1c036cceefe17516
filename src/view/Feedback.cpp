// SPDX-License-Identifier: GPL-3.0-or-later
#include "Feedback.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Tone.h"

namespace {

const QString kTitle = QStringLiteral("Kvil");

}  // namespace

void CFeedback::ReportUserError(QWidget* parent, const QString& text) {
    Tone();
    Message(parent, text);
}

CSystemFeedback::CSystemFeedback() = default;

CSystemFeedback::~CSystemFeedback() = default;

void CSystemFeedback::Tone() {
    if (!m_tone)
        m_tone = std::make_unique<CTone>();
    m_tone->Play();
}

void CSystemFeedback::Message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool CSystemFeedback::Ask(QWidget* parent, const QString& text) {
    // A yes/no box gets the question icon, as a framework box without an icon of its own does.
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QCoreApplication::translate("CFeedback", "Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("CFeedback", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

int CSystemFeedback::Exec(QDialog& dialog) { return dialog.exec(); }
