// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The feedback seam for tests: records every side effect instead of making it, as one line each:
// "tone", "message:<text>", "ask:<text>" and, for a dialog run, ExecEvent (by default
// "exec:<class name>"). Ask answers `m_answer`; Exec returns what `m_onExec` returns, or
// QDialog::Rejected when it is not set. Handed to what is tested in place of the system's feedback.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "Feedback.h"

class CRecordingFeedback : public CFeedback {
public:
    CRecordingFeedback() = default;
    CRecordingFeedback(const CRecordingFeedback&) = delete;
    CRecordingFeedback& operator=(const CRecordingFeedback&) = delete;

    void Tone() override { m_events.push_back("tone"); }
    void Message(QWidget*, const QString& text) override {
        m_events.push_back("message:" + text.toStdString());
    }
    bool Ask(QWidget*, const QString& text) override {
        m_events.push_back("ask:" + text.toStdString());
        return m_answer;
    }
    int Exec(QDialog& dialog) override {
        m_events.push_back(ExecEvent(dialog));
        return m_onExec ? m_onExec(dialog) : QDialog::Rejected;
    }

    std::vector<std::string> m_events;
    bool m_answer = false;
    std::function<int(QDialog&)> m_onExec;

protected:
    virtual std::string ExecEvent(QDialog& dialog) {
        return std::string("exec:") + dialog.metaObject()->className();
    }
};
