// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-facing side effects of the program: the tone, the message boxes and the modal run of
// our dialogs. The application owns the one real feedback and hands it to the frame, the view and
// the dialogs; tests hand in a recorder so that nothing blocks.
#include <QString>
#include <memory>

class CTone;
class QDialog;
class QWidget;

class CFeedback {
public:
    virtual ~CFeedback() = default;
    // The 3000 Hz, 100 ms tone; the desktop bell where no audio output exists. Does not block.
    virtual void Tone() = 0;
    // Modal box titled "Kvil" with the warning icon and OK.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // Modal box titled "Kvil" with "Да" and "Нет", "Нет" the default; true for "Да".
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    // Runs one of our dialogs modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog) = 0;

    // A fault in the user's data: the tone, then the message box.
    void ReportUserError(QWidget* parent, const QString& text);
};

// The real side effects: the generated tone, Qt's message boxes, QDialog::exec.
class CSystemFeedback : public CFeedback {
public:
    CSystemFeedback();
    ~CSystemFeedback() override;
    void Tone() override;
    void Message(QWidget* parent, const QString& text) override;
    bool Ask(QWidget* parent, const QString& text) override;
    int Exec(QDialog& dialog) override;

private:
    std::unique_ptr<CTone> m_tone;  // made at the first tone
};
