// SPDX-License-Identifier: GPL-3.0-or-later
// The main window built from the command table: menu, keys, toolbar, enabling, title.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <map>

#include "AppTestSupport.h"
#include "CommandTable.h"
#include "KvilApp.h"
#include "MainFrame.h"

namespace {

const QString kSeparator = QStringLiteral("---");

QStringList MenuTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? kSeparator : action->text());
    return texts;
}

class MainFrameTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        m_app.OnFileNew();
        ASSERT_NE(Frame(), nullptr);
    }
    void Open(int questions) {
        const QString path =
            m_files.Write(QStringLiteral("t%1.kvil").arg(questions), TestFileBytes(questions));
        ASSERT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::Opened);
    }
    void ShowAndActivate() {
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
};

TEST_F(MainFrameTest, MenuHasThePopupsItemsAndSeparatorsInOrder) {
    const QList<QAction*> popups = Frame()->menuBar()->actions();
    ASSERT_EQ(MenuTexts(popups), (QStringList{"Файл", "Вид", "Помощь"}));
    const QList<QStringList> items = {
        {"&Открыть...\tCtrl+O", kSeparator, "Вперед к след.", "Назад к пред.", "Закончить тест", kSeparator,
         "Выход"},
        {"Панель инструментов", kSeparator, "Крупнее", "Мельче", "Обычный размер"},
        {"О программе..."},
    };
    const QList<QList<int>> ids = {{ID_FILE_OPEN, 0, ID_FORWARD, ID_BACK, ID_END_TEST, 0, ID_APP_EXIT},
                                   {ID_VIEW_TOOLBAR, 0, ID_VIEW_LARGER, ID_VIEW_SMALLER, ID_VIEW_NORMAL_SIZE},
                                   {ID_APP_ABOUT}};
    for (int i = 0; i < popups.size(); ++i) {
        SCOPED_TRACE(popups[i]->text().toStdString());
        const QList<QAction*> actions = popups[i]->menu()->actions();
        EXPECT_EQ(MenuTexts(actions), items[i]);
        for (int k = 0; k < actions.size() && k < ids[i].size(); ++k)
            if (ids[i][k]) {
                EXPECT_EQ(actions[k], Frame()->Action(ids[i][k]));
            }
    }
}

TEST_F(MainFrameTest, OnlyOpenHasAMnemonicAndShowsItsKeyRightAligned) {
    int ampersands = 0;
    for (QAction* popup : Frame()->menuBar()->actions()) {
        ampersands += popup->text().count(QLatin1Char('&'));
        for (const QAction* item : popup->menu()->actions())
            ampersands += item->text().count(QLatin1Char('&'));
    }
    EXPECT_EQ(ampersands, 1);
    const QAction* open = Frame()->Action(ID_FILE_OPEN);
    // The menu draws the text after the tab in its key column.
    EXPECT_EQ(open->text().section(QLatin1Char('\t'), 1), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_FALSE(open->isIconVisibleInMenu());
}

TEST_F(MainFrameTest, TheEighteenKeysSendTheirCommands) {
    const struct {
        const char* key;
        int id;
    } keys[] = {
        {"Ctrl+B", ID_START_TEST},  {"Ctrl+C", ID_EDIT_COPY},     {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+V", ID_EDIT_PASTE},    {"Alt+Backspace", ID_EDIT_UNDO},
        {"Shift+Del", ID_EDIT_CUT}, {"F6", ID_NEXT_PANE},         {"Shift+F6", ID_PREV_PANE},
        {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE}, {"Ctrl+Space", ID_NEXT_QUESTION},
        {"Ctrl+X", ID_EDIT_CUT},    {"Ctrl+Z", ID_EDIT_UNDO},     {"Ctrl++", ID_VIEW_LARGER},
        {"Ctrl+=", ID_VIEW_LARGER}, {"Ctrl+-", ID_VIEW_SMALLER},  {"Ctrl+0", ID_VIEW_NORMAL_SIZE},
    };
    int total = 0;
    for (const QAction* action : Frame()->findChildren<QAction*>()) {
        total += static_cast<int>(action->shortcuts().size());
        if (!action->shortcuts().isEmpty()) {
            EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut)
                << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(total, 18);
    for (const auto& entry : keys) {
        SCOPED_TRACE(entry.key);
        const QAction* action = Frame()->Action(entry.id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(QString::fromLatin1(entry.key))));
    }
}

TEST_F(MainFrameTest, PromptsAndTooltipsComeFromTheTable) {
    const struct {
        int id;
        const char* prompt;
        const char* tooltip;
    } strings[] = {
        {ID_START_TEST, "Начать тестирование", "Тачать тестирование"},
        {ID_NEXT_QUESTION, "Перейти к следующему вопросу", "Следующий вопрос"},
        {ID_FORWARD, "К следующему вопросу", "Вперед"},
        {ID_BACK, "Вернуться к предыдущему вопросу", "Назад"},
        {ID_END_TEST, "Закончить тест и показать результаты учителю", "Закончить тест"},
        {ID_FILE_NEW, "Create a new document", "New"},
        {ID_FILE_OPEN, "Open an existing document", "Open"},
        {ID_FILE_PRINT, "Напечатать тест в PDF, как --print-test", "Печать…"},
        {ID_OPEN_IN_EDITOR, "Открыть файл теста в текстовом редакторе, на строке ошибки", "Открыть в редакторе"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard", "Cut"},
        {ID_EDIT_PASTE, "Insert Clipboard contents", "Paste"},
        {ID_EDIT_UNDO, "Undo the last action", "Undo"},
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents", "Выход"},
        {ID_NEXT_PANE, "Switch to the next window pane", "Next Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane", "Previous Pane"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle ToolBar"},
        {ID_VIEW_QUESTIONS, "Показать или скрыть список вопросов", "Вопросы"},
        {ID_FLAG_QUESTION, "Отметить вопрос, чтобы вернуться к нему, или снять отметку", "Отметить вопрос"},
        {ID_VIEW_LARGER, "Показать текст вопросов крупнее", "Крупнее"},
        {ID_VIEW_SMALLER, "Показать текст вопросов мельче", "Мельче"},
        {ID_VIEW_NORMAL_SIZE, "Показать текст вопросов в обычном размере", "Обычный размер"},
    };
    EXPECT_EQ(CommandTable().size(), std::size(strings));
    for (const auto& entry : strings) {
        SCOPED_TRACE(entry.id);
        const QAction* action = Frame()->Action(entry.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(entry.prompt));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(entry.tooltip));
    }
}

TEST_F(MainFrameTest, ToolBarHasFiveFlatButtonsWithGapsAndPictures) {
    QToolBar* bar = Frame()->ToolBar();
    QStringList layout;
    for (QAction* action : bar->actions())
        layout << (action->isSeparator() ? kSeparator : action->objectName());
    EXPECT_EQ(layout,
              (QStringList{"ID_FILE_OPEN", kSeparator, "ID_FORWARD", "ID_BACK", kSeparator, "ID_END_TEST",
                           kSeparator, "ID_APP_ABOUT"}));
    EXPECT_EQ(bar->iconSize(), QSize(44, 37));
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(Frame()->toolBarArea(bar), Qt::TopToolBarArea);
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(51, 44));
        EXPECT_TRUE(button->autoRaise());
        // The picture must come from the resources: an empty image has no opaque pixel.
        const QImage image = action->icon().pixmap(QSize(44, 37)).toImage();
        ASSERT_FALSE(image.isNull());
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 100);
    }
}

TEST_F(MainFrameTest, NoStatusBarEverShowsThePrompts) {
    ShowAndActivate();
    Frame()->Action(ID_FORWARD)->showStatusText(Frame());
    Frame()->Action(ID_APP_ABOUT)->showStatusText(Frame()->ToolBar());
    EXPECT_EQ(Frame()->findChild<QStatusBar*>(), nullptr);
}

struct CEnabling {
    const char* name;
    int questions;  // -1: no test loaded
    int forwardSteps;
    bool forward, back, endTest;
};
// Test output names the case, not its bytes.
void PrintTo(const CEnabling& c, std::ostream* os) { *os << c.name; }

class EnablingTest : public MainFrameTest, public ::testing::WithParamInterface<CEnabling> {};

TEST_P(EnablingTest, FollowsTheViewAfterEveryLoadAndCommand) {
    const CEnabling& c = GetParam();
    if (c.questions >= 0)
        Open(c.questions);
    for (int i = 0; i < c.forwardSteps; ++i)
        Frame()->Action(ID_FORWARD)->trigger();
    EXPECT_EQ(Frame()->Action(ID_FORWARD)->isEnabled(), c.forward);
    EXPECT_EQ(Frame()->Action(ID_BACK)->isEnabled(), c.back);
    EXPECT_EQ(Frame()->Action(ID_END_TEST)->isEnabled(), c.endTest);
    for (const int always : {ID_FILE_OPEN, ID_APP_ABOUT, ID_FILE_NEW, ID_APP_EXIT, ID_VIEW_TOOLBAR})
        EXPECT_TRUE(Frame()->Action(always)->isEnabled()) << always;
    EXPECT_EQ(View().Session().Current(), c.forwardSteps);
}

INSTANTIATE_TEST_SUITE_P(Positions, EnablingTest,
                         ::testing::Values(CEnabling{"NoTest", -1, 0, false, false, false},
                                           CEnabling{"NoQuestions", 0, 0, false, false, true},
                                           CEnabling{"OneQuestion", 1, 0, false, false, true},
                                           CEnabling{"FirstOfThree", 3, 0, true, false, true},
                                           CEnabling{"SecondOfThree", 3, 1, true, true, true},
                                           CEnabling{"LastOfThree", 3, 2, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, NewAfterALoadDisablesTheTestCommandsAgain) {
    Open(3);
    Frame()->Action(ID_FORWARD)->trigger();
    ASSERT_TRUE(Frame()->Action(ID_BACK)->isEnabled());
    Frame()->Action(ID_FILE_NEW)->trigger();
    EXPECT_FALSE(Frame()->Action(ID_FORWARD)->isEnabled());
    EXPECT_FALSE(Frame()->Action(ID_BACK)->isEnabled());
    EXPECT_FALSE(Frame()->Action(ID_END_TEST)->isEnabled());
}

TEST_F(MainFrameTest, ADisabledCommandNeverRunsEvenFromAStaleButton) {
    Open(2);
    // As if the toolbar had not been refreshed yet: the state is asked again before running.
    Frame()->Action(ID_BACK)->setEnabled(true);
    Frame()->Action(ID_BACK)->trigger();
    EXPECT_EQ(View().Session().Current(), 0);
    Frame()->RunCommand(ID_BACK);
    EXPECT_EQ(View().Session().Current(), 0);
    Frame()->RunCommand(ID_FORWARD);
    ASSERT_EQ(View().Session().Current(), 1);
    Frame()->RunCommand(ID_FORWARD);
    EXPECT_EQ(View().Session().Current(), 1);
    EXPECT_EQ(ShownAnswers(View()), (QStringList{"A21", "A22"}));
}

TEST_F(MainFrameTest, KeysWithoutAHandlerAreTakenAndChangeNothing) {
    Open(2);
    ShowAndActivate();
    QAbstractButton* answer = ShownAnswer(View(), QStringLiteral("A11"));
    ASSERT_NE(answer, nullptr);
    answer->setFocus();
    const QString title = Frame()->windowTitle();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    } keys[] = {
        {Qt::Key_B, Qt::ControlModifier, ID_START_TEST},
        {Qt::Key_Space, Qt::ControlModifier, ID_NEXT_QUESTION},
        {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
        {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
        {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
    };
    for (const auto& entry : keys) {
        SCOPED_TRACE(QKeySequence(entry.key | entry.modifiers).toString().toStdString());
        int sent = 0;
        const auto connection =
            QObject::connect(Frame()->Action(entry.id), &QAction::triggered, [&sent] { ++sent; });
        QTest::keyClick(answer, entry.key, entry.modifiers);
        QObject::disconnect(connection);
        // The key reaches its command even with the focus on an answer.
        EXPECT_EQ(sent, 1);
        EXPECT_FALSE(answer->isChecked());
        EXPECT_EQ(View().Session().Current(), 0);
        EXPECT_EQ(Frame()->windowTitle(), title);
    }
    EXPECT_FALSE(View().HasChangedAnswers());
    EXPECT_TRUE(m_recorder.m_events.empty());
    // The same focus still reaches the commands that have a handler.
    QTest::keyClick(answer, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Untitled - Тестирование знаний"));
    EXPECT_TRUE((View().Session().QuestionCount() == 0));
}

TEST_F(MainFrameTest, CtrlOOpensTheOpenDialog) {
    ShowAndActivate();
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_recorder.m_events, (std::vector<std::string>{"exec:QFileDialog"}));
}

TEST_F(MainFrameTest, ToolBarItemHidesAndShowsTheBarAndItsMarkFollows) {
    ShowAndActivate();
    QAction* item = Frame()->Action(ID_VIEW_TOOLBAR);
    QToolBar* bar = Frame()->ToolBar();
    // Hidden some other way (a floating bar's close box), the mark goes as well.
    ExpectMarkFollowsShowing(item, bar, [bar] { bar->hide(); });
    item->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(Frame()->toolBarArea(bar), Qt::TopToolBarArea);
}

TEST_F(MainFrameTest, ToolBarDocksOnEverySide) {
    ShowAndActivate();
    QToolBar* bar = Frame()->ToolBar();
    for (const Qt::ToolBarArea area :
         {Qt::LeftToolBarArea, Qt::BottomToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea}) {
        Frame()->addToolBar(area, bar);
        EXPECT_EQ(Frame()->toolBarArea(bar), area);
        EXPECT_TRUE(bar->isAreaAllowed(area));
    }
}

TEST_F(MainFrameTest, TitleNamesTheDocument) {
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Untitled - Тестирование знаний"));
    Open(1);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("t1.kvil - Тестирование знаний"));
    // A file name with Qt's modified mark in it is shown as it is.
    const QString marked = m_files.Write(QStringLiteral("a[*]b.kvil"), TestFileBytes(1));
    ASSERT_EQ(m_app.OpenDocumentFile(marked), CKvilApp::COpenResult::Opened);
    ShowAndActivate();
    EXPECT_EQ(Frame()->windowHandle()->title(), QStringLiteral("a[*]b.kvil - Тестирование знаний"));
}

TEST_F(MainFrameTest, NoContextMenuOnTheToolBar) { EXPECT_EQ(Frame()->createPopupMenu(), nullptr); }

// The application side of a frame, recorded: one line per call, the opens with their paths.
class CFakeFrameHost : public CFrameHost {
public:
    void OnFileNew() override { m_calls.push_back("new"); }
    void OnFileOpen() override { m_calls.push_back("open dialog"); }
    COpenResult OpenDocumentFile(const QString& path) override {
        m_calls.push_back("open:" + path.toStdString());
        return m_results.count(path.toStdString()) ? m_results.at(path.toStdString()) : COpenResult::Opened;
    }
    bool SaveModified() override {
        m_calls.push_back("save modified");
        return m_mayClose;
    }
    void OnAbout() override { m_calls.push_back("about"); }
    void OnAppExit() override { m_calls.push_back("exit"); }

    std::vector<std::string> m_calls;
    std::map<std::string, COpenResult> m_results;  // by path; Opened for the others
    bool m_mayClose = true;
};

class FrameOverAFakeHost : public ::testing::Test {
protected:
    CFakeFrameHost m_host;
    CRecordingFeedback m_feedback;
    CFakeDocument m_document;
    CMainFrame m_frame{m_host, m_feedback, m_document};
};

TEST_F(FrameOverAFakeHost, ApplicationCommandsGoToTheHost) {
    const struct {
        int id;
        const char* call;
    } commands[] = {
        {ID_FILE_NEW, "new"}, {ID_FILE_OPEN, "open dialog"}, {ID_APP_ABOUT, "about"}, {ID_APP_EXIT, "exit"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.call);
        m_host.m_calls.clear();
        m_frame.Action(command.id)->trigger();
        EXPECT_EQ(m_host.m_calls, std::vector<std::string>{command.call});
    }
    // The view's commands stay with the view: without a test they are disabled and never run.
    m_host.m_calls.clear();
    for (const int id : {ID_FORWARD, ID_BACK, ID_END_TEST})
        m_frame.RunCommand(id);
    EXPECT_TRUE(m_host.m_calls.empty());
    EXPECT_TRUE(m_feedback.m_events.empty());
}

TEST_F(FrameOverAFakeHost, ClosingAsksTheHostWhoseAnswerDecides) {
    for (const bool mayClose : {false, true}) {
        SCOPED_TRACE(mayClose);
        m_frame.show();
        m_host.m_calls.clear();
        m_host.m_mayClose = mayClose;
        EXPECT_EQ(m_frame.close(), mayClose);
        EXPECT_EQ(m_frame.isVisible(), !mayClose);
        EXPECT_EQ(m_host.m_calls, std::vector<std::string>{"save modified"});
    }
}

TEST_F(FrameOverAFakeHost, DroppedFilesOpenInOrderUntilOneIsKept) {
    m_host.m_results["/b.kvil"] = CFrameHost::COpenResult::Failed;
    m_frame.DropFiles({"/a.kvil", "/b.kvil", "/c.kvil"});
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"open:/a.kvil", "open:/b.kvil", "open:/c.kvil"}));
    m_host.m_calls.clear();
    m_host.m_results["/b.kvil"] = CFrameHost::COpenResult::Kept;
    m_frame.DropFiles({"/a.kvil", "/b.kvil", "/c.kvil"});
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"open:/a.kvil", "open:/b.kvil"}));
}

}  // namespace
