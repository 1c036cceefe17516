// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main frame asks of the application that hosts it: the commands that belong to the
// application and the question before the test on the screen goes. The application implements it;
// the frame's tests hand in a fake.
#include <QString>

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    enum class COpenResult { Opened, AlreadyOpen, Failed, Kept };

    virtual void OnFileNew() = 0;
    // The Open dialog, then the file chosen, if any.
    virtual void OnFileOpen() = 0;
    // The open path of the command line, the Open command and dropped files. Kept: the pupil
    // chose to keep the test on the screen.
    virtual COpenResult OpenDocumentFile(const QString& path) = 0;
    // True when the test on the screen may go: nothing was answered, or the pupil agrees.
    virtual bool SaveModified() = 0;
    virtual void OnAbout() = 0;
    virtual void OnAppExit() = 0;
    // The size of the questions' text the account last chose, in per cent, and keeping a new one.
    virtual int TextSize() const { return 100; }
    virtual void SetTextSize(int percent) { (void)percent; }
};
