// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorder of the feedback seam, handed to the results window too: its boxes and dialogs go
// into the same list of events.
#include "RecordingFeedback.h"
#include "ResultsFeedback.h"

class CRecordingResultsFeedback : public CRecordingFeedback, public CResultsFeedback {
public:
    void Message(QWidget* parent, const QString& text) override { CRecordingFeedback::Message(parent, text); }
    int Exec(QDialog& dialog) override { return CRecordingFeedback::Exec(dialog); }
};
