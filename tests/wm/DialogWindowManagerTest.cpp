// SPDX-License-Identifier: GPL-3.0-or-later
// The three dialogs under a real window manager that draws a close box and a minimise button on
// them whatever their hints ask (openbox does): minimised through the window manager, each comes
// back at once; a close request through it does what Esc does. Needs an X display with such a
// window manager, xdotool and wmctrl; scripts/wm-test starts them on a display of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ConfirmEndTestDlg.h"
#include "FioIdentDlg.h"
#include "RecordingFeedback.h"
#include "ResultDlg.h"

namespace {

// Runs a tool on the window; false when it failed.
bool Tool(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

// Whether the X server shows the window (mapped and viewable), as the window manager left it.
bool Viewable(WId window) {
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    info.waitForFinished();
    return info.readAllStandardOutput().contains("Map State: IsViewable");
}

class CStateWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isMinimized())
                m_minimised = true;
        return false;
    }
    bool m_minimised = false;
};

struct CDialogCase {
    const char* name;
    std::function<std::unique_ptr<CTemplateDialog>(CFeedback&, QWidget*)> make;
};

class WindowManagerTest : public ::testing::TestWithParam<CDialogCase> {};

TEST_P(WindowManagerTest, MinimisedComesBackAndACloseRequestIsEsc) {
    if (QApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager";
    QMainWindow frame;
    frame.resize(400, 300);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    CRecordingFeedback feedback;
    // The real modal run: the main window is blocked while the dialog is open.
    feedback.m_onExec = [](QDialog& dialog) { return dialog.exec(); };
    auto dialog = GetParam().make(feedback, &frame);

    bool minimised = false, cameBack = false, closeSent = false;
    // The window manager's iconifying reaches the dialog as a change of its window state.
    CStateWatch watch;
    dialog->installEventFilter(&watch);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::qWait(300);  // the window manager has framed it
        const WId window = dialog->winId();
        ASSERT_TRUE(Viewable(window));
        EXPECT_TRUE(
            Tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)}));
        // Iconified by the window manager, then shown again by the dialog itself.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000 && !(minimised && cameBack)) {
            QTest::qWait(20);
            minimised = minimised || watch.m_minimised || !Viewable(window);
            cameBack = minimised && Viewable(window) && !(dialog->windowState() & Qt::WindowMinimized);
        }
        EXPECT_TRUE(dialog->isVisible());
        // The close box of the window manager: a polite close request.
        closeSent =
            Tool(QStringLiteral("wmctrl"),
                 {QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("0x%1").arg(window, 0, 16)});
        QTimer::singleShot(5000, dialog.get(), [&] {
            if (dialog->isVisible())
                dialog->done(99);  // the close request went unheard: end the test, not hang
        });
    });
    const int result = dialog->Run();
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(cameBack);
    EXPECT_TRUE(closeSent);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(dialog->WasClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, WindowManagerTest,
    ::testing::Values(
        CDialogCase{"confirm",
                    [](CFeedback& f, QWidget* p) { return std::make_unique<CConfirmEndTest>(f, p); }},
        CDialogCase{"ident", [](CFeedback& f, QWidget* p) { return std::make_unique<CFioIdentDlg>(f, p); }},
        CDialogCase{"result",
                    [](CFeedback& f, QWidget* p) { return std::make_unique<CResultDlg>(f, QString(), p); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
