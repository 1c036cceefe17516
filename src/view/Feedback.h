#pragma once
// The user-facing side effects of the program in one place: the tone, the message boxes and the
// modal run of our dialogs. Tests install a recorder with SetFeedback so that nothing blocks.
#include <QString>

class QDialog;
class QWidget;

class CFeedback {
public:
    virtual ~CFeedback() = default;
    // The 3000 Hz, 100 ms tone; the desktop bell where no audio output exists. Does not block.
    virtual void Tone();
    // Modal box titled "Kvil" with the warning icon and OK.
    virtual void Message(QWidget* parent, const QString& text);
    // Modal box titled "Kvil" with "Да" and "Нет", "Нет" the default; true for "Да".
    virtual bool Ask(QWidget* parent, const QString& text);
    // Runs one of our dialogs modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog);
};

CFeedback& Feedback();
// Installs `feedback` (nullptr restores the real one) and returns the one installed before.
CFeedback* SetFeedback(CFeedback* feedback);

// A fault in the user's data: the tone, then the message box.
void ReportUserError(QWidget* parent, const QString& text);
