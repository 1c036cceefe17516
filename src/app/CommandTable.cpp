// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <QtGlobal>

#include <algorithm>

#include "CmdUI.h"
#include "FrameHost.h"
#include "KvilView.h"

namespace {

void Forward(CCommandTarget& frame) { frame.GetActiveView()->OnForward(); }
void Back(CCommandTarget& frame) { frame.GetActiveView()->OnBack(); }
void EndTest(CCommandTarget& frame) { frame.GetActiveView()->OnEndTest(); }
void UpdateForward(const CCommandTarget& frame, CCmdUI* cmdUI) {
    frame.GetActiveView()->OnUpdateForward(cmdUI);
}
void UpdateBack(const CCommandTarget& frame, CCmdUI* cmdUI) { frame.GetActiveView()->OnUpdateBack(cmdUI); }
void UpdateEndTest(const CCommandTarget& frame, CCmdUI* cmdUI) {
    frame.GetActiveView()->OnUpdateEndTest(cmdUI);
}
void FileNew(CCommandTarget& frame) { frame.Host().OnFileNew(); }
void FileOpen(CCommandTarget& frame) { frame.Host().OnFileOpen(); }
void About(CCommandTarget& frame) { frame.Host().OnAbout(); }
void AppExit(CCommandTarget& frame) { frame.Host().OnAppExit(); }
void BarCheck(CCommandTarget& frame) { frame.OnBarCheck(); }
void QuestionsCheck(CCommandTarget& frame) { frame.OnQuestionsCheck(); }
void UpdateQuestionsCheck(const CCommandTarget& frame, CCmdUI* cmdUI) { frame.OnUpdateQuestionsCheck(cmdUI); }
void Flag(CCommandTarget& frame) { frame.GetActiveView()->OnFlag(); }
void UpdateFlag(const CCommandTarget& frame, CCmdUI* cmdUI) { frame.GetActiveView()->OnUpdateFlag(cmdUI); }
void Larger(CCommandTarget& frame) {
    frame.GetActiveView()->OnLarger();
    frame.OnTextSizeChanged();
}
void Smaller(CCommandTarget& frame) {
    frame.GetActiveView()->OnSmaller();
    frame.OnTextSizeChanged();
}
void NormalSize(CCommandTarget& frame) {
    frame.GetActiveView()->OnNormalSize();
    frame.OnTextSizeChanged();
}
void UpdateLarger(const CCommandTarget& frame, CCmdUI* cmdUI) { frame.GetActiveView()->OnUpdateLarger(cmdUI); }
void UpdateSmaller(const CCommandTarget& frame, CCmdUI* cmdUI) { frame.GetActiveView()->OnUpdateSmaller(cmdUI); }
void FilePrint(CCommandTarget& frame) { frame.OnFilePrint(); }
void OpenInEditor(CCommandTarget& frame) { frame.OnOpenInEditor(); }

const CCommand kCommands[] = {
    {
        .id = ID_START_TEST,
        .name = "ID_START_TEST",
        .keys = {"Ctrl+B"},
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Начать тестирование"),
        // "Тачать" is the system's own text: kept as it is.
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Тачать тестирование"),
    },
    {
        .id = ID_NEXT_QUESTION,
        .name = "ID_NEXT_QUESTION",
        .keys = {"Ctrl+Space"},
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Перейти к следующему вопросу"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Следующий вопрос"),
    },
    {
        .id = ID_FORWARD,
        .name = "ID_FORWARD",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Вперед к след."),
        // The picture holds its word: a language has its own picture as its translation.
        .image = QT_TRANSLATE_NOOP("CMainFrame", ":/res/toolbar/forward.svg"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "К следующему вопросу"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Вперед"),
        .handler = Forward,
        .update = UpdateForward,
    },
    {
        .id = ID_BACK,
        .name = "ID_BACK",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Назад к пред."),
        // The picture holds its word: a language has its own picture as its translation.
        .image = QT_TRANSLATE_NOOP("CMainFrame", ":/res/toolbar/back.svg"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Вернуться к предыдущему вопросу"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Назад"),
        .handler = Back,
        .update = UpdateBack,
    },
    {
        .id = ID_END_TEST,
        .name = "ID_END_TEST",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Закончить тест"),
        .image = ":/res/toolbar/endtest.svg",
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Закончить тест и показать результаты учителю"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Закончить тест"),
        .handler = EndTest,
        .update = UpdateEndTest,
    },
    {
        .id = ID_FILE_NEW,
        .name = "ID_FILE_NEW",
        .keys = {"Ctrl+N"},
        .prompt = "Create a new document",
        .tooltip = "New",
        .handler = FileNew,
    },
    {
        .id = ID_FILE_OPEN,
        .name = "ID_FILE_OPEN",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "&Открыть...\tCtrl+O"),
        .keys = {"Ctrl+O"},
        .image = ":/res/toolbar/open.svg",
        .prompt = "Open an existing document",
        .tooltip = "Open",
        .handler = FileOpen,
    },
    // The teacher's preview only.
    {
        .id = ID_FILE_PRINT,
        .name = "ID_FILE_PRINT",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Печать…"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Напечатать тест в PDF, как --print-test"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Печать…"),
        .handler = FilePrint,
    },
    {
        .id = ID_OPEN_IN_EDITOR,
        .name = "ID_OPEN_IN_EDITOR",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Открыть в редакторе"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Открыть файл теста в текстовом редакторе, на строке ошибки"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Открыть в редакторе"),
        .handler = OpenInEditor,
    },
    {
        .id = ID_EDIT_COPY,
        .name = "ID_EDIT_COPY",
        .keys = {"Ctrl+C", "Ctrl+Ins"},
        .prompt = "Copy the selection and put it on the Clipboard",
        .tooltip = "Copy",
    },
    {
        .id = ID_EDIT_CUT,
        .name = "ID_EDIT_CUT",
        .keys = {"Ctrl+X", "Shift+Del"},
        .prompt = "Cut the selection and put it on the Clipboard",
        .tooltip = "Cut",
    },
    {
        .id = ID_EDIT_PASTE,
        .name = "ID_EDIT_PASTE",
        .keys = {"Ctrl+V", "Shift+Ins"},
        .prompt = "Insert Clipboard contents",
        .tooltip = "Paste",
    },
    {
        .id = ID_EDIT_UNDO,
        .name = "ID_EDIT_UNDO",
        .keys = {"Ctrl+Z", "Alt+Backspace"},
        .prompt = "Undo the last action",
        .tooltip = "Undo",
    },
    {
        .id = ID_APP_ABOUT,
        .name = "ID_APP_ABOUT",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "О программе..."),
        .image = ":/res/toolbar/about.svg",
        .prompt = "Display program information, version number and copyright",
        .tooltip = "About",
        .handler = About,
    },
    {
        .id = ID_APP_EXIT,
        .name = "ID_APP_EXIT",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Выход"),
        .prompt = "Quit the application; prompts to save documents",
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Выход"),
        .handler = AppExit,
    },
    // Without a split window the panes have nothing to switch between.
    {
        .id = ID_NEXT_PANE,
        .name = "ID_NEXT_PANE",
        .keys = {"F6"},
        .prompt = "Switch to the next window pane",
        .tooltip = "Next Pane",
    },
    {
        .id = ID_PREV_PANE,
        .name = "ID_PREV_PANE",
        .keys = {"Shift+F6"},
        .prompt = "Switch back to the previous window pane",
        .tooltip = "Previous Pane",
    },
    {
        .id = ID_VIEW_TOOLBAR,
        .name = "ID_VIEW_TOOLBAR",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Панель инструментов"),
        .prompt = "Show or hide the toolbar",
        .tooltip = "Toggle ToolBar",
        .handler = BarCheck,
    },
    // In the menu only while the test asks for navigation aids.
    {
        .id = ID_VIEW_QUESTIONS,
        .name = "ID_VIEW_QUESTIONS",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Вопросы"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Показать или скрыть список вопросов"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Вопросы"),
        .handler = QuestionsCheck,
        .update = UpdateQuestionsCheck,
    },
    // Its keys act only while the test asks for navigation aids.
    {
        .id = ID_FLAG_QUESTION,
        .name = "ID_FLAG_QUESTION",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Отметить вопрос"),
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Отметить вопрос, чтобы вернуться к нему, или снять отметку"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Отметить вопрос"),
        .handler = Flag,
        .update = UpdateFlag,
    },
    {
        .id = ID_VIEW_LARGER,
        .name = "ID_VIEW_LARGER",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Крупнее"),
        .keys = {"Ctrl++", "Ctrl+="},
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Показать текст вопросов крупнее"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Крупнее"),
        .handler = Larger,
        .update = UpdateLarger,
    },
    {
        .id = ID_VIEW_SMALLER,
        .name = "ID_VIEW_SMALLER",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Мельче"),
        .keys = {"Ctrl+-"},
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Показать текст вопросов мельче"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Мельче"),
        .handler = Smaller,
        .update = UpdateSmaller,
    },
    {
        .id = ID_VIEW_NORMAL_SIZE,
        .name = "ID_VIEW_NORMAL_SIZE",
        .menuText = QT_TRANSLATE_NOOP("CMainFrame", "Обычный размер"),
        .keys = {"Ctrl+0"},
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Показать текст вопросов в обычном размере"),
        .tooltip = QT_TRANSLATE_NOOP("CMainFrame", "Обычный размер"),
        .handler = NormalSize,
    },
};

// Forward and back the way browsers step, by keys; the mouse's forward and back buttons too.
const CNavigationKeys kNavigationKeys[] = {
    {ID_FORWARD, {"Alt+Right", nullptr}},
    {ID_BACK, {"Alt+Left", nullptr}},
    {ID_FLAG_QUESTION, {"Ctrl+M", nullptr}},
};

constexpr int kFileMenu[] = {ID_FILE_OPEN, ID_SEPARATOR, ID_FORWARD, ID_BACK,
                             ID_END_TEST,  ID_SEPARATOR, ID_APP_EXIT};
constexpr int kViewMenu[] = {ID_VIEW_TOOLBAR, ID_SEPARATOR, ID_VIEW_LARGER, ID_VIEW_SMALLER, ID_VIEW_NORMAL_SIZE};
constexpr int kViewMenuNavigation[] = {ID_VIEW_QUESTIONS, ID_FLAG_QUESTION};
constexpr int kPanelMenu[] = {ID_FLAG_QUESTION};
constexpr int kHelpMenu[] = {ID_APP_ABOUT};

const CMenuPopup kMenuBar[] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "Файл"), kFileMenu, {}},
    {QT_TRANSLATE_NOOP("CMainFrame", "Вид"), kViewMenu, kViewMenuNavigation},
    {QT_TRANSLATE_NOOP("CMainFrame", "Помощь"), kHelpMenu, {}},
};

constexpr int kPreviewFileMenu[] = {ID_FILE_PRINT, ID_OPEN_IN_EDITOR, ID_SEPARATOR, ID_APP_EXIT};
constexpr int kPreviewViewMenu[] = {ID_VIEW_TOOLBAR};
const CMenuPopup kPreviewMenuBar[] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "Файл"), kPreviewFileMenu, {}},
    {QT_TRANSLATE_NOOP("CMainFrame", "Вид"), kPreviewViewMenu, {}},
};
constexpr int kPreviewToolBar[] = {ID_FILE_PRINT, ID_OPEN_IN_EDITOR};

constexpr int kToolBar[] = {ID_FILE_OPEN, ID_SEPARATOR, ID_FORWARD,   ID_BACK,
                            ID_SEPARATOR, ID_END_TEST,  ID_SEPARATOR, ID_APP_ABOUT};

}  // namespace

std::span<const CCommand> CommandTable() { return kCommands; }

const CCommand* FindCommand(int id) {
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const CCommand& command) { return command.id == id; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

bool RunTableCommand(CCommandTarget& target, int id) {
    const CCommand* command = FindCommand(id);
    if (!command || !command->handler)
        return false;
    if (command->update) {
        CCmdUI test;
        command->update(target, &test);
        if (!test.IsEnabled())
            return false;
    }
    command->handler(target);
    return true;
}

std::span<const CMenuPopup> MenuBar() { return kMenuBar; }

std::span<const int> ToolBarLayout() { return kToolBar; }

std::span<const CNavigationKeys> NavigationKeys() { return kNavigationKeys; }

std::span<const int> PanelMenu() { return kPanelMenu; }

std::span<const CMenuPopup> PreviewMenuBar() { return kPreviewMenuBar; }

std::span<const int> PreviewToolBarLayout() { return kPreviewToolBar; }
