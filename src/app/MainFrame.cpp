// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "CmdUI.h"
#include "CommandActions.h"
#include "ExamWidgets.h"
#include "KvilView.h"

namespace {

const char* const kWindowTitle = QT_TRANSLATE_NOOP("CMainFrame", "Тестирование знаний");
const QSize kToolbarImage(44, 37);
const QSize kToolbarButton(51, 44);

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
    m_view = new CKvilView(feedback);
    m_view->SetDocument(&document);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateExamAids();
    setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    setAcceptDrops(true);
    UpdateCommands();
}

CMainFrame::~CMainFrame() {
    // The children go after this frame's own part: nothing they signal on their way may reach it.
    qApp->removeEventFilter(this);
    disconnect(m_questionsDock, nullptr, this, nullptr);
    disconnect(m_toolBar, nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
}

QAction* CMainFrame::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions() {
    for (const CCommand& command : CommandTable()) {
        QAction* action = CreateCommandAction(command, this);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action);
        m_actions[id] = action;
    }
}

void CMainFrame::CreateMenus() {
    for (const CMenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(tr(popup.text));
        for (const int id : popup.items) {
            if (id == ID_SEPARATOR)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
        m_menus[menu] = &popup;
    }
}

void CMainFrame::CreateExamAids() {
    // The view with the row under it; the row stays hidden unless the test asks for it, and the
    // view then fills the column as it would alone.
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    m_examRow = new CExamRow(*m_view, column);
    layout->addWidget(m_examRow);
    setCentralWidget(column);

    m_questionsDock = new QDockWidget(tr("Вопросы"), this);
    m_questionsDock->setObjectName(QStringLiteral("questionsDock"));
    auto* panel = new CQuestionPanel(*m_view, m_questionsDock);
    QList<QAction*> panelActions;
    for (const int id : PanelMenu())
        panelActions << Action(id);
    panel->SetContextActions(panelActions);
    m_questionsDock->setWidget(panel);
    addDockWidget(Qt::LeftDockWidgetArea, m_questionsDock);
    m_questionsDock->hide();
    connect(m_questionsDock, &QDockWidget::visibilityChanged, this,
            [this] { Action(ID_VIEW_QUESTIONS)->setChecked(!m_questionsDock->isHidden()); });

    connect(m_view, &CKvilView::AidsChanged, this, &CMainFrame::ApplyAids);
    connect(m_view, &CKvilView::PositionChanged, this, &CMainFrame::UpdateCommands);
    m_view->SetTextSize(m_host.TextSize());
    connect(m_view, &CKvilView::ClockChanged, this, &CMainFrame::UpdateTitle);
    // The mouse's forward and back buttons, wherever they are pressed in the window.
    qApp->installEventFilter(this);
}

void CMainFrame::ApplyAids() {
    const bool navigation = m_view->Session().Settings().navigation;
    for (auto& [menu, popup] : m_menus)
        for (const int id : popup->navigationItems) {
            menu->removeAction(Action(id));
            if (navigation)
                menu->addAction(Action(id));
        }
    for (const CNavigationKeys& keys : NavigationKeys()) {
        QList<QKeySequence> sequences = CommandKeys(FindCommand(keys.id)->keys);
        if (navigation)
            sequences << CommandKeys(keys.keys);
        Action(keys.id)->setShortcuts(sequences);
    }
    m_questionsDock->setVisible(navigation);
    // The panel takes its room beside the view, not from the rows.
    if (navigation && !isMaximized() && !isFullScreen() && screen())
        WidenForWholeRows(screen()->availableGeometry().width() - (frameGeometry().width() - width()));
    UpdateTitle();
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("m_toolBar"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setIconSize(kToolbarImage);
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
            button->setFixedSize(kToolbarButton);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateBarCheck);
}

void CMainFrame::RunCommand(int id) {
    RunTableCommand(*this, id);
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

void CMainFrame::OnQuestionsCheck() {
    m_questionsDock->setVisible(m_questionsDock->isHidden());
    Action(ID_VIEW_QUESTIONS)->setChecked(!m_questionsDock->isHidden());
}

void CMainFrame::OnUpdateQuestionsCheck(CCmdUI* cmdUI) const { cmdUI->Enable(m_view->Session().Settings().navigation); }

void CMainFrame::OnTextSizeChanged() { m_host.SetTextSize(m_view->TextSize()); }

void CMainFrame::WidenForWholeRows(int availableWidth) {
    if (layout())
        layout()->activate();
    if (QWidget* column = centralWidget(); column && column->layout())
        column->layout()->activate();
    const int needed = width() - m_view->width() + m_view->WholeRowsWidth();
    if (needed > width())
        resize(std::min(needed, std::max(availableWidth, width())), height());
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle) {
    m_documentTitle = documentTitle;
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    QString title = m_view->TitlePrefix() + m_documentTitle + QStringLiteral(" - ") + tr(kWindowTitle);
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

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !m_view->Session().Settings().navigation ||
        !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window != this && window != m_questionsDock)
        return QMainWindow::eventFilter(watched, event);
    const auto button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::ForwardButton && button != Qt::BackButton)
        return QMainWindow::eventFilter(watched, event);
    // Dead, as the keys are, while the command is disabled.
    RunCommand(button == Qt::ForwardButton ? ID_FORWARD : ID_BACK);
    return true;
}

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
