#include "MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "CmdUI.h"
#include "KvilView.h"

namespace {

const QString WINDOW_TITLE = QStringLiteral("Тестирование знаний");
const QSize TOOLBAR_IMAGE(44, 37);
const QSize TOOLBAR_BUTTON(51, 44);

QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
    return paths;
}

}  // namespace

CMainFrame::CMainFrame(CFrameHost& host, CFeedback& feedback, const CViewDocument& document) : m_host(host) {
    m_view = new CKvilView(feedback, this);
    m_view->SetDocument(&document);
    setCentralWidget(m_view);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    setAcceptDrops(true);
    UpdateCommands();
}

QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions() {
    for (const CCommand& command : CommandTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(command.name));
        if (command.menuText)
            action->setText(QString::fromUtf8(command.menuText));
        action->setStatusTip(QString::fromUtf8(command.prompt));
        action->setToolTip(QString::fromUtf8(command.tooltip));
        QList<QKeySequence> keys;
        for (const char* key : command.keys)
            if (key)
                keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
        action->setShortcuts(keys);
        // The keys work wherever the focus is, also on an answer or in a floating toolbar.
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (command.image) {
            action->setIcon(QIcon(QString::fromLatin1(command.image)));
            action->setIconVisibleInMenu(false);
        }
        if (command.id == ID_VIEW_TOOLBAR)
            action->setCheckable(true);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action);
        m_actions[id] = action;
    }
}

void CMainFrame::CreateMenus() {
    for (const CMenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        for (const int id : popup.items) {
            if (id == ID_SEPARATOR)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("m_toolBar"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setIconSize(TOOLBAR_IMAGE);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const int id : ToolBarLayout()) {
        if (id == ID_SEPARATOR) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        m_toolBar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setAutoRaise(true);
            button->setFixedSize(TOOLBAR_BUTTON);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateBarCheck);
}

void CMainFrame::RunCommand(int id) {
    const CCommand* command = FindCommand(id);
    if (!command)
        return;
    if (command->update) {
        // The state may have changed since the actions were last refreshed.
        CCmdUI test;
        command->update(*this, &test);
        if (!test.IsEnabled())
            return;
    }
    if (command->handler)
        command->handler(*this);
    UpdateCommands();
}

void CMainFrame::UpdateCommands() {
    for (const CCommand& command : CommandTable()) {
        if (!command.update)
            continue;
        CCmdUI cmdUI(Action(command.id));
        command.update(*this, &cmdUI);
    }
    UpdateBarCheck();
}

void CMainFrame::UpdateBarCheck() { Action(ID_VIEW_TOOLBAR)->setChecked(!m_toolBar->isHidden()); }

void CMainFrame::OnBarCheck() {
    m_toolBar->setVisible(m_toolBar->isHidden());
    UpdateBarCheck();
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle) {
    QString title = documentTitle + QStringLiteral(" - ") + WINDOW_TITLE;
    // "[*]" is the modified mark's place in a Qt window title; doubled it stands for itself.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title);
}

void CMainFrame::DropFiles(const QStringList& paths) {
    activateWindow();
    for (const QString& path : paths)
        if (m_host.OpenDocumentFile(path) == CFrameHost::COpenResult::Kept)
            break;
}

QMenu* CMainFrame::createPopupMenu() { return nullptr; }

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_host.SaveModified())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Opening may show a box; that waits until the drag has ended.
    QMetaObject::invokeMethod(
        this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}
