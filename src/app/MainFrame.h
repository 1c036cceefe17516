#pragma once
// The main window: the question view in the middle, the menu, the one toolbar and the keys, all
// built from the command table. There is never a status bar.
#include <QMainWindow>
#include <QStringList>
#include <map>

#include "CommandTable.h"
#include "FrameHost.h"

class CFeedback;
class CKvilView;
class CViewDocument;
class QAction;
class QToolBar;

class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // `host`: the application's side of the commands; `feedback` goes on to the view.
    CMainFrame(CFrameHost& host, CFeedback& feedback, const CViewDocument& document);

    CFrameHost& Host() const override { return m_host; }
    CKvilView* GetActiveView() const override { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* Action(int id) const;

    // Runs the command unless its update handler disables it at this moment.
    void RunCommand(int id);
    // Asks every update handler and enables the actions accordingly.
    void UpdateCommands();
    // "<document title> - Тестирование знаний".
    void OnUpdateFrameTitle(const QString& documentTitle);
    // Opens the files one after the other; the last one that opens stays.
    void DropFiles(const QStringList& paths);

    void OnBarCheck() override;

    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void UpdateBarCheck();

    CFrameHost& m_host;
    CKvilView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
};
