// SPDX-License-Identifier: GPL-3.0-or-later
// The exam aids in the main window: the row under the view, the "Вопросы" panel with its item in
// "Вид", the navigation keys and mouse buttons, and the time left in the title; none of them with
// a test that has no directives.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "CommandTable.h"
#include "ExamClock.h"
#include "ExamWidgets.h"
#include "KvilApp.h"
#include "MainFrame.h"

namespace {

class CHandClock : public CExamClock {
public:
    long long Milliseconds() const override { return m_now; }
    long long m_now = 0;
};

QStringList ViewMenu(const CMainFrame& frame) {
    QStringList texts;
    for (QAction* popup : frame.menuBar()->actions())
        if (popup->text() == QStringLiteral("Вид"))
            for (const QAction* item : popup->menu()->actions())
                texts << item->text();
    return texts;
}

class ExamFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        m_app.OnFileNew();
        ASSERT_NE(Frame(), nullptr);
        View().SetClock(&m_clock);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    void TearDown() override { View().SetClock(nullptr); }
    CMainFrame* Frame() const { return m_app.MainWindow(); }
    CKvilView& View() const { return *Frame()->GetActiveView(); }
    void Open(const std::string& directives, int questions, const char* name = "t.kvil") {
        const QString path = m_files.Write(QString::fromLatin1(name), directives + TestFileBytes(questions));
        ASSERT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::Opened);
    }
    // The key or the mouse button pressed on the question shown.
    void Press(const char* input) {
        QWidget* target = View().viewport();
        const QString in = QString::fromLatin1(input);
        if (in == QStringLiteral("MouseForward") || in == QStringLiteral("MouseBack"))
            QTest::mousePress(target,
                              in == QStringLiteral("MouseForward") ? Qt::ForwardButton : Qt::BackButton);
        else
            QTest::keyClick(target, in == QStringLiteral("Alt+Right") ? Qt::Key_Right : Qt::Key_Left,
                            Qt::AltModifier);
    }

    CHandClock m_clock;
    CRecordingFeedback m_recorder;
    CTestFiles m_files;
    CKvilApp m_app{QStringList(), m_recorder};
};

TEST_F(ExamFrameTest, WithoutDirectivesTheWindowIsAsItWas) {
    Open("", 3);
    EXPECT_TRUE(Frame()->ExamRow()->isHidden());
    EXPECT_TRUE(Frame()->QuestionsDock()->isHidden());
    EXPECT_EQ(ViewMenu(*Frame()), (QStringList{"Панель инструментов", "", "Крупнее", "Мельче", "Обычный размер"}));
    EXPECT_TRUE(Frame()->Action(ID_FORWARD)->shortcuts().isEmpty());
    EXPECT_TRUE(Frame()->Action(ID_BACK)->shortcuts().isEmpty());
    // The view fills the middle of the window alone.
    EXPECT_EQ(View().geometry(), View().parentWidget()->rect());
    for (const char* input : {"Alt+Right", "MouseForward", "Alt+Right", "MouseBack"}) {
        Press(input);
        EXPECT_EQ(View().Session().Current(), 0) << input;
    }
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("t.kvil - Тестирование знаний"));
}

TEST_F(ExamFrameTest, NavigationShowsTheRowThePanelAndItsItem) {
    Open("#! NAVIGATION\r\n", 3);
    CExamRow* row = Frame()->ExamRow();
    QDockWidget* dock = Frame()->QuestionsDock();
    ASSERT_TRUE(row->isVisible());
    EXPECT_EQ(row->PositionText(), QStringLiteral("Вопрос 1 из 3"));
    // Under the view, as wide as it.
    EXPECT_EQ(row->geometry().top(), View().geometry().bottom() + 1);
    EXPECT_EQ(row->width(), View().width());
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Вопросы"));
    EXPECT_EQ(Frame()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(ViewMenu(*Frame()), (QStringList{"Панель инструментов", "", "Крупнее", "Мельче", "Обычный размер", "Вопросы", "Отметить вопрос"}));
    QAction* item = Frame()->Action(ID_VIEW_QUESTIONS);
    // Closed by its own close box, the mark goes too.
    ExpectMarkFollowsShowing(item, dock, [dock] { dock->close(); });
    // A test without directives takes it all away again.
    Open("", 2, "u.kvil");
    EXPECT_TRUE(row->isHidden());
    EXPECT_TRUE(dock->isHidden());
    EXPECT_EQ(ViewMenu(*Frame()), (QStringList{"Панель инструментов", "", "Крупнее", "Мельче", "Обычный размер"}));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(Frame()->Action(ID_FORWARD)->shortcuts().isEmpty());
}

TEST_F(ExamFrameTest, CtrlMAndThePanelsMenuFlagTheQuestionShown) {
    Open("", 3);
    QTest::keyClick(View().viewport(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(View().Session().FlaggedCount(), 0u);
    EXPECT_TRUE(Frame()->ExamRow()->isHidden());

    Open("#! NAVIGATION\r\n", 3, "u.kvil");
    QTest::keyClick(View().viewport(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(View().Session().FlaggedNumbers(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Frame()->ExamRow()->FlaggedText(), QStringLiteral("Отмечено: 1"));
    // The panel's context menu on the third entry shows that question and offers the same command.
    auto* panel = Frame()->QuestionsDock()->findChild<CQuestionPanel*>();
    ASSERT_NE(panel, nullptr);
    QStringList offered;
    QTimer::singleShot(0, [&offered, this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            offered << action->text();
        EXPECT_EQ(menu->actions().value(0), Frame()->Action(ID_FLAG_QUESTION));
        menu->actions().value(0)->trigger();
        menu->close();
    });
    const QRect third = panel->visualRect(panel->model()->index(2, 0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, third.center(), panel->viewport()->mapToGlobal(third.center()));
    QApplication::sendEvent(panel->viewport(), &event);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Отметить вопрос")});
    EXPECT_EQ(View().Session().Current(), 2);
    EXPECT_EQ(View().Session().FlaggedNumbers(), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(Frame()->ExamRow()->FlaggedText(), QStringLiteral("Отмечено: 2"));
    // Again, the flag comes off.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(View().viewport(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(View().Session().FlaggedNumbers(), (std::vector<std::size_t>{1}));
}

TEST_F(ExamFrameTest, TheWindowWidensForWholeRowsWhereThereIsRoom) {
    Frame()->resize(600, 500);
    Frame()->WidenForWholeRows(1600);
    QApplication::processEvents();
    // The rows, 1000 pixels from the form's edge, fit the viewport beside the scroll bar.
    EXPECT_GE(View().width(), View().WholeRowsWidth());
    EXPECT_LE(Frame()->width(), 1600);
    // A narrower screen: as wide as it allows.
    Frame()->resize(600, 500);
    Frame()->WidenForWholeRows(800);
    EXPECT_EQ(Frame()->width(), 800);
    // Never narrower than it is.
    Frame()->resize(1500, 500);
    Frame()->WidenForWholeRows(800);
    EXPECT_EQ(Frame()->width(), 1500);
}

TEST_F(ExamFrameTest, PanelJumpUpdatesTheCommands) {
    Open("#! NAVIGATION\r\n", 3);
    View().JumpTo(2);
    EXPECT_FALSE(Frame()->Action(ID_FORWARD)->isEnabled());
    EXPECT_TRUE(Frame()->Action(ID_BACK)->isEnabled());
    EXPECT_EQ(Frame()->ExamRow()->PositionText(), QStringLiteral("Вопрос 3 из 3"));
}

// Keys and mouse buttons step the way the commands do, and are dead where the command is disabled.
TEST_F(ExamFrameTest, KeysAndMouseButtonsStepOnlyWhereTheCommandIsEnabled) {
    Open("#! NAVIGATION\r\n", 3);
    EXPECT_TRUE(Frame()->Action(ID_FORWARD)->shortcuts().contains(QKeySequence(QStringLiteral("Alt+Right"))));
    EXPECT_TRUE(Frame()->Action(ID_BACK)->shortcuts().contains(QKeySequence(QStringLiteral("Alt+Left"))));
    const struct {
        const char* input;
        int current;
    } steps[] = {
        {"Alt+Left", 0},     {"MouseBack", 0}, {"Alt+Right", 1}, {"MouseForward", 2}, {"Alt+Right", 2},
        {"MouseForward", 2}, {"MouseBack", 1}, {"Alt+Left", 0},  {"Alt+Left", 0},
    };
    for (const auto& step : steps) {
        Press(step.input);
        EXPECT_EQ(View().Session().Current(), step.current) << step.input;
        EXPECT_EQ(Frame()->Action(ID_FORWARD)->isEnabled(), step.current < 2) << step.input;
        EXPECT_EQ(Frame()->Action(ID_BACK)->isEnabled(), step.current > 0) << step.input;
    }
    // In the panel too.
    QWidget* panel = Frame()->QuestionsDock()->widget();
    QTest::mousePress(panel->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
                      Qt::ForwardButton);
    EXPECT_EQ(View().Session().Current(), 1);
}

TEST_F(ExamFrameTest, TheLastMinuteStandsAtTheFrontOfTheTitle) {
    Open("#! TIME 2\r\n", 1);
    const QString title = QStringLiteral("t.kvil - Тестирование знаний");
    EXPECT_EQ(Frame()->windowTitle(), title);
    EXPECT_EQ(Frame()->ExamRow()->RemainingText(), QStringLiteral("Осталось 2:00"));
    EXPECT_TRUE(Frame()->QuestionsDock()->isHidden());
    m_clock.m_now += 59'000;
    View().OnClockTick();
    EXPECT_EQ(Frame()->windowTitle(), title);
    m_clock.m_now += 1000;
    View().OnClockTick();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Осталось 1:00 - ") + title);
    m_clock.m_now += 1500;
    View().OnClockTick();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Осталось 0:59 - ") + title);
    EXPECT_EQ(Frame()->ExamRow()->RemainingText(), QStringLiteral("Осталось 0:59"));
    // A new test has a title of its own again.
    Open("", 1, "u.kvil");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("u.kvil - Тестирование знаний"));
}

TEST_F(ExamFrameTest, OpeningAFrozenTestAgainStartsAFreshClock) {
    m_recorder.m_onExec = [](QDialog& dialog) {
        dialog.accept();
        return QDialog::Accepted;
    };
    const QString path = m_files.Write(QStringLiteral("t.kvil"), "#! TIME 1\r\n" + TestFileBytes(2));
    ASSERT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::Opened);
    // Opened again while the clock runs, the test on the screen stays as it is.
    m_clock.m_now += 10'000;
    View().OnClockTick();
    EXPECT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::AlreadyOpen);
    EXPECT_EQ(View().Session().Countdown()->Remaining(), 50);
    m_clock.m_now += 50'000;
    View().OnClockTick();
    ASSERT_TRUE(View().Session().IsFrozen());
    EXPECT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::Opened);
    EXPECT_FALSE(View().Session().IsFrozen());
    EXPECT_EQ(View().Session().Countdown()->Remaining(), 60);
    EXPECT_TRUE(View().Session().Countdown()->Running());
}

}  // namespace
