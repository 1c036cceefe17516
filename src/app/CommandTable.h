// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of the program in one table: from it the frame builds its actions, the menu,
// the toolbar and the keys.
#include <span>

class CCmdUI;
class CFrameHost;
class CKvilView;

constexpr int ID_START_TEST = 32772;
constexpr int ID_NEXT_QUESTION = 32774;
constexpr int ID_FORWARD = 32775;
constexpr int ID_BACK = 32776;
constexpr int ID_END_TEST = 32777;
constexpr int ID_VIEW_QUESTIONS = 32778;
constexpr int ID_FLAG_QUESTION = 32779;
constexpr int ID_VIEW_LARGER = 32780;
constexpr int ID_VIEW_SMALLER = 32781;
constexpr int ID_VIEW_NORMAL_SIZE = 32782;
constexpr int ID_OPEN_IN_EDITOR = 32783;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_SEPARATOR = 0;

// What the commands act on: the view, the application behind the frame and the frame's toolbar.
// The main frame is the one target.
class CCommandTarget {
public:
    virtual CKvilView* GetActiveView() const = 0;
    virtual CFrameHost& Host() const = 0;
    virtual void OnBarCheck() = 0;
    // The "Вопросы" panel of the navigation aids.
    virtual void OnQuestionsCheck() = 0;
    virtual void OnUpdateQuestionsCheck(CCmdUI* cmdUI) const = 0;
    // The text size changed by a command: the frame remembers it for the account.
    virtual void OnTextSizeChanged() = 0;
    // The teacher's preview: the test on paper, and the test's file in the user's editor.
    virtual void OnFilePrint() {}
    virtual void OnOpenInEditor() {}

protected:
    ~CCommandTarget() = default;
};

using CCommandHandler = void (*)(CCommandTarget&);
using CUpdateHandler = void (*)(const CCommandTarget&, CCmdUI*);

// One command; the table names its fields (.id = ..., .menuText = ...) and leaves out the empty ones.
struct CCommand {
    int id = 0;
    const char* name = nullptr;
    const char* menuText = nullptr;  // nullptr: not in the menu
    const char* keys[2] = {};  // portable key sequences; nullptr where there is none
    const char* image = nullptr;  // the picture of its toolbar button in the resources
    const char* prompt = nullptr;
    const char* tooltip = nullptr;
    CCommandHandler handler = nullptr;  // nullptr: the command takes its keys and does nothing
    CUpdateHandler update = nullptr;  // nullptr: always enabled
};

struct CMenuPopup {
    const char* text;
    std::span<const int> items;  // command ids; ID_SEPARATOR draws a line
    std::span<const int> navigationItems;  // after the items, only while the test asks for navigation aids
};

// Keys a command takes only while the test on the screen asks for navigation aids.
struct CNavigationKeys {
    int id;
    const char* keys[2];
};

std::span<const CCommand> CommandTable();
const CCommand* FindCommand(int id);
// Runs command `id` on `target` when it has a handler and its update (asked now: the state may have
// changed since the actions were last refreshed) leaves it enabled; false when it did not run.
bool RunTableCommand(CCommandTarget& target, int id);
std::span<const CMenuPopup> MenuBar();
// The toolbar from left to right; ID_SEPARATOR is a gap.
std::span<const int> ToolBarLayout();
std::span<const CNavigationKeys> NavigationKeys();
// The commands of the "Вопросы" panel's context menu (the question shown).
std::span<const int> PanelMenu();
// The teacher's preview window: its menu and its toolbar.
std::span<const CMenuPopup> PreviewMenuBar();
std::span<const int> PreviewToolBarLayout();
