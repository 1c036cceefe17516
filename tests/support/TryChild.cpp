// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's Kvil that is killed in the middle of a try, for the recovery tests: shows the test at
// argv[1] with the wall clock at argv[2] milliseconds, clicks the answers "QUESTION:ITEM" given
// after it, waits until they are on disk, says "ready" and waits to be killed.
#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QThread>
#include <cstdio>

#include "ExamClock.h"
#include "FakeDocument.h"
#include "ItemControls.h"
#include "KvilView.h"
#include "RecordingFeedback.h"

namespace {

class CFixedWallClock : public CExamClock {
public:
    explicit CFixedWallClock(long long wall) : m_wall(wall) {}
    long long Milliseconds() const override { return m_steady.Milliseconds(); }
    long long WallMilliseconds() const override { return m_wall; }

private:
    long long m_wall;
    CSteadyClock m_steady;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    CRecordingFeedback feedback;
    CFixedWallClock clock(QString::fromLocal8Bit(argv[2]).toLongLong());
    CFakeDocument document;
    document.m_path = QString::fromLocal8Bit(argv[1]);
    CKvilView view(feedback);
    view.SetClock(&clock);
    view.SetDocument(&document);
    view.OnInitialUpdate();
    view.show();
    for (int i = 3; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split(u':');
        const int q = parts.value(0).toInt();
        view.JumpTo(q);  // the test is not shuffled: position and question are one
        view.QuestionPage(q);
        CItemWidget* control = view.Control(q, parts.value(1).toULongLong());
        auto* button = control ? dynamic_cast<QAbstractButton*>(control->Widget()) : nullptr;
        if (!button)
            return 3;
        button->click();
    }
    view.FlushRecovery();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
