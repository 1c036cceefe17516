// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the question view in the middle, the menu, the one toolbar and the keys, all
// built from the command table. There is never a status bar.
#include <QMainWindow>
#include <QStringList>
#include <map>

#include "CommandTable.h"
#include "FrameHost.h"

class CCmdUI;
class CExamRow;
class CFeedback;
class CKvilView;
class CQuestionPanel;
class CViewDocument;
class QAction;
class QDockWidget;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // `host`: the application's side of the commands; `feedback` goes on to the view.
    CMainFrame(CFrameHost& host, CFeedback& feedback, const CViewDocument& document);
    ~CMainFrame() override;

    CFrameHost& Host() const override { return m_host; }
    CKvilView* GetActiveView() const override { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The exam aids: the row under the view and the "Вопросы" panel, shown as the test asks.
    CExamRow* ExamRow() const { return m_examRow; }
    QDockWidget* QuestionsDock() const { return m_questionsDock; }
    QAction* Action(int id) const;

    // Runs the command unless its update handler disables it at this moment.
    void RunCommand(int id);
    // Asks every update handler and enables the actions accordingly.
    void UpdateCommands();
    // "<document title> - Тестирование знаний"; in the last minute of a time limit the time left
    // comes first ("Осталось 0:59 - ").
    void OnUpdateFrameTitle(const QString& documentTitle);
    // Opens the files one after the other; the last one that opens stays.
    void DropFiles(const QStringList& paths);

    void OnBarCheck() override;
    void OnQuestionsCheck() override;
    void OnUpdateQuestionsCheck(CCmdUI* cmdUI) const override;
    void OnTextSizeChanged() override;
    // Widens the window, within `availableWidth`, until the view shows the form's rows whole.
    void WidenForWholeRows(int availableWidth);

    QMenu* createPopupMenu() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateExamAids();
    void UpdateBarCheck();
    // After each load: the row, the panel, the menu items and the keys that the test asks for.
    void ApplyAids();
    void UpdateTitle();

    CFrameHost& m_host;
    CKvilView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    CExamRow* m_examRow = nullptr;
    QDockWidget* m_questionsDock = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<QMenu*, const CMenuPopup*> m_menus;
    QString m_documentTitle;
};
