#include "Feedback.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Tone.h"

namespace {

const QString TITLE = QStringLiteral("Kvil");

CFeedback g_real;
CFeedback* g_current = &g_real;

}  // namespace

void CFeedback::Tone() { CTone::Instance().Play(); }

void CFeedback::Message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, TITLE, text, QMessageBox::Ok, parent);
    box.exec();
}

bool CFeedback::Ask(QWidget* parent, const QString& text) {
    // A yes/no box gets the question icon, as a framework box without an icon of its own does.
    QMessageBox box(QMessageBox::Question, TITLE, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

int CFeedback::Exec(QDialog& dialog) { return dialog.exec(); }

CFeedback& Feedback() { return *g_current; }

CFeedback* SetFeedback(CFeedback* feedback) {
    CFeedback* before = g_current;
    g_current = feedback ? feedback : &g_real;
    return before;
}

void ReportUserError(QWidget* parent, const QString& text) {
    Feedback().Tone();
    Feedback().Message(parent, text);
}
