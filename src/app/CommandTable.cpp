#include "CommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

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

const CCommand COMMANDS[] = {
    {ID_START_TEST,
     "ID_START_TEST",
     nullptr,
     {"Ctrl+B", nullptr},
     0,
     nullptr,
     "Начать тестирование",
     "Тачать тестирование",
     nullptr,
     nullptr},
    {ID_NEXT_QUESTION,
     "ID_NEXT_QUESTION",
     nullptr,
     {"Ctrl+Space", nullptr},
     0,
     nullptr,
     "Перейти к следующему вопросу",
     "Следующий вопрос",
     nullptr,
     nullptr},
    {ID_FORWARD,
     "ID_FORWARD",
     "Вперед к след.",
     {nullptr, nullptr},
     2,
     ":/res/toolbar/forward.svg",
     "К следующему вопросу",
     "Вперед",
     Forward,
     UpdateForward},
    {ID_BACK,
     "ID_BACK",
     "Назад к пред.",
     {nullptr, nullptr},
     3,
     ":/res/toolbar/back.svg",
     "Вернуться к предыдущему вопросу",
     "Назад",
     Back,
     UpdateBack},
    {ID_END_TEST,
     "ID_END_TEST",
     "Закончить тест",
     {nullptr, nullptr},
     4,
     ":/res/toolbar/endtest.svg",
     "Закончить тест и показать результаты учителю",
     "Закончить тест",
     EndTest,
     UpdateEndTest},
    {ID_FILE_NEW,
     "ID_FILE_NEW",
     nullptr,
     {"Ctrl+N", nullptr},
     0,
     nullptr,
     "Create a new document",
     "New",
     FileNew,
     nullptr},
    {ID_FILE_OPEN,
     "ID_FILE_OPEN",
     "&Открыть...\tCtrl+O",
     {"Ctrl+O", nullptr},
     1,
     ":/res/toolbar/open.svg",
     "Open an existing document",
     "Open",
     FileOpen,
     nullptr},
    {ID_EDIT_COPY,
     "ID_EDIT_COPY",
     nullptr,
     {"Ctrl+C", "Ctrl+Ins"},
     0,
     nullptr,
     "Copy the selection and put it on the Clipboard",
     "Copy",
     nullptr,
     nullptr},
    {ID_EDIT_CUT,
     "ID_EDIT_CUT",
     nullptr,
     {"Ctrl+X", "Shift+Del"},
     0,
     nullptr,
     "Cut the selection and put it on the Clipboard",
     "Cut",
     nullptr,
     nullptr},
    {ID_EDIT_PASTE,
     "ID_EDIT_PASTE",
     nullptr,
     {"Ctrl+V", "Shift+Ins"},
     0,
     nullptr,
     "Insert Clipboard contents",
     "Paste",
     nullptr,
     nullptr},
    {ID_EDIT_UNDO,
     "ID_EDIT_UNDO",
     nullptr,
     {"Ctrl+Z", "Alt+Backspace"},
     0,
     nullptr,
     "Undo the last action",
     "Undo",
     nullptr,
     nullptr},
    {ID_APP_ABOUT,
     "ID_APP_ABOUT",
     "О программе...",
     {nullptr, nullptr},
     5,
     ":/res/toolbar/about.svg",
     "Display program information, version number and copyright",
     "About",
     About,
     nullptr},
    {ID_APP_EXIT,
     "ID_APP_EXIT",
     "Выход",
     {nullptr, nullptr},
     0,
     nullptr,
     "Quit the application; prompts to save documents",
     "Выход",
     AppExit,
     nullptr},
    // Without a split window the panes have nothing to switch between.
    {ID_NEXT_PANE,
     "ID_NEXT_PANE",
     nullptr,
     {"F6", nullptr},
     0,
     nullptr,
     "Switch to the next window pane",
     "Next Pane",
     nullptr,
     nullptr},
    {ID_PREV_PANE,
     "ID_PREV_PANE",
     nullptr,
     {"Shift+F6", nullptr},
     0,
     nullptr,
     "Switch back to the previous window pane",
     "Previous Pane",
     nullptr,
     nullptr},
    {ID_VIEW_TOOLBAR,
     "ID_VIEW_TOOLBAR",
     "Панель инструментов",
     {nullptr, nullptr},
     0,
     nullptr,
     "Show or hide the toolbar",
     "Toggle ToolBar",
     BarCheck,
     nullptr},
    // In the menu only while the test asks for navigation aids.
    {ID_VIEW_QUESTIONS,
     "ID_VIEW_QUESTIONS",
     "Вопросы",
     {nullptr, nullptr},
     0,
     nullptr,
     "Показать или скрыть список вопросов",
     "Вопросы",
     QuestionsCheck,
     UpdateQuestionsCheck},
};

// Forward and back the way browsers step, by keys; the mouse's forward and back buttons too.
const CNavigationKeys NAVIGATION_KEYS[] = {
    {ID_FORWARD, {"Alt+Right", nullptr}},
    {ID_BACK, {"Alt+Left", nullptr}},
};

constexpr int FILE_MENU[] = {ID_FILE_OPEN, ID_SEPARATOR, ID_FORWARD, ID_BACK,
                             ID_END_TEST,  ID_SEPARATOR, ID_APP_EXIT};
constexpr int VIEW_MENU[] = {ID_VIEW_TOOLBAR};
constexpr int VIEW_MENU_NAVIGATION[] = {ID_VIEW_QUESTIONS};
constexpr int HELP_MENU[] = {ID_APP_ABOUT};

const CMenuPopup MENU_BAR[] = {
    {"Файл", FILE_MENU, {}},
    {"Вид", VIEW_MENU, VIEW_MENU_NAVIGATION},
    {"Помощь", HELP_MENU, {}},
};

// The toolbar leaves a gap after these buttons.
constexpr int GAPS_AFTER_BUTTON[] = {1, 3, 4};

}  // namespace

std::span<const CCommand> CommandTable() { return COMMANDS; }

const CCommand* FindCommand(int id) {
    const auto found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                    [id](const CCommand& command) { return command.id == id; });
    return found == std::end(COMMANDS) ? nullptr : &*found;
}

std::span<const CMenuPopup> MenuBar() { return MENU_BAR; }

std::span<const int> ToolBarLayout() {
    static const std::vector<int> layout = [] {
        std::vector<const CCommand*> buttons;
        for (const CCommand& command : COMMANDS)
            if (command.button > 0)
                buttons.push_back(&command);
        std::sort(buttons.begin(), buttons.end(),
                  [](const CCommand* a, const CCommand* b) { return a->button < b->button; });
        std::vector<int> items;
        for (const CCommand* command : buttons) {
            items.push_back(command->id);
            if (std::find(std::begin(GAPS_AFTER_BUTTON), std::end(GAPS_AFTER_BUTTON), command->button) !=
                std::end(GAPS_AFTER_BUTTON))
                items.push_back(ID_SEPARATOR);
        }
        return items;
    }();
    return layout;
}

std::span<const CNavigationKeys> NavigationKeys() { return NAVIGATION_KEYS; }
