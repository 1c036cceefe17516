// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewWindow.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "CmdUI.h"
#include "CommandActions.h"
#include "Feedback.h"
#include "FrameHost.h"
#include "FileFollower.h"
#include "Hints.h"
#include "MessageText.h"
#include "PreviewView.h"
#include "PaperVariants.h"
#include "PrintCommand.h"

namespace {

const char* const kWindowTitle = QT_TRANSLATE_NOOP("CPreviewWindow", "Kvil — просмотр для учителя");
// The line a message item stands for; 0: none.
constexpr int kLineRole = Qt::UserRole;
// The part of the window's height the messages take at most.
constexpr int kMessagesShare = 3;

}  // namespace

CPreviewWindow::CPreviewWindow(CFrameHost& host, CFeedback& feedback, CResultsClock& clock, const QString& path,
                               QWidget* parent)
    : QMainWindow(parent), m_host(host), m_feedback(feedback), m_path(ResolveDocumentPath(path)) {
    setWindowTitle(TitleFor(QFileInfo(m_path).fileName()));
    setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    m_summary = new QLabel(column);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_messages = new QListWidget(column);
    m_messages->setObjectName(QStringLiteral("messages"));
    m_messages->setWordWrap(true);
    m_messages->setTextElideMode(Qt::ElideNone);
    m_messages->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_messages);
    m_view = new CPreviewView(column);
    m_view->SetTextSize(m_host.TextSize());
    layout->addWidget(m_view, 1);
    setCentralWidget(column);
    connect(m_messages, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnMessageClicked(item->data(kLineRole).toInt()); });
    connect(m_messages, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OnMessageClicked(item->data(kLineRole).toInt()); });
    CreateActions();
    CreateMenus();
    CreateToolBar();
    m_follower = new CFileFollower(m_path, clock, this);
    connect(m_follower, &CFileFollower::Changed, this, &CPreviewWindow::Reload);
    Reload();
}

CPreviewWindow::~CPreviewWindow() { disconnect(m_follower, nullptr, this, nullptr); }

QString CPreviewWindow::TitleFor(const QString& fileName) { return fileName + QStringLiteral(" - ") + tr(kWindowTitle); }

QAction* CPreviewWindow::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CPreviewWindow::CreateActions() {
    std::vector<int> ids(PreviewToolBarLayout().begin(), PreviewToolBarLayout().end());
    for (const CMenuPopup& popup : PreviewMenuBar())
        ids.insert(ids.end(), popup.items.begin(), popup.items.end());
    for (const int id : ids) {
        const CCommand* command = FindCommand(id);
        if (!command || m_actions.contains(id))
            continue;
        QAction* action = CreateCommandAction(*command, this);
        // The keys belong to this window: the pupil's window may be open beside it.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action);
        m_actions[id] = action;
    }
}

void CPreviewWindow::CreateMenus() {
    for (const CMenuPopup& popup : PreviewMenuBar()) {
        QMenu* menu = menuBar()->addMenu(QCoreApplication::translate("CMainFrame", popup.text));
        for (const int id : popup.items) {
            if (id == ID_SEPARATOR)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
    }
}

void CPreviewWindow::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("m_toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const int id : PreviewToolBarLayout()) {
        if (id == ID_SEPARATOR)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this,
            [this] { Action(ID_VIEW_TOOLBAR)->setChecked(!m_toolBar->isHidden()); });
    Action(ID_VIEW_TOOLBAR)->setChecked(true);
}

void CPreviewWindow::RunCommand(int id) {
    if (m_actions.contains(id))
        RunTableCommand(*this, id);
}

void CPreviewWindow::OnBarCheck() { m_toolBar->setVisible(m_toolBar->isHidden()); }

void CPreviewWindow::OnUpdateQuestionsCheck(CCmdUI* cmdUI) const { cmdUI->Enable(false); }

void CPreviewWindow::Reload() {
    ++m_loads;
    QString error;
    std::shared_ptr<const CLoadedTest> test;
    QString failure;
    if (m_document.OnOpenDocument(m_path, &error)) {
        m_document.SetPathName(m_path);
        test = m_document.GetTest();
        if (!test)
            failure = QStringLiteral("An unexpected error occurred while reading %1.\n%2")
                          .arg(QFileInfo(m_path).fileName(), m_document.ReadFailure());
    } else {
        // Empty: a sealed test, whose password the preview does not ask.
        failure = error.isEmpty() ? tr("Запечатанный тест в просмотре не показывается.") : error;
    }
    m_last = test;
    m_lastFailed = !test;
    if (test && !test->error) {
        m_good = test;
        m_view->SetTest(m_good, m_view->QuestionInView());
    } else if (!m_good && test) {
        // Nothing good was read yet: what was read before the error is shown.
        m_view->SetTest(test, m_view->QuestionInView());
    }
    ShowMessages(test, failure);
    ShowSummary();
}

void CPreviewWindow::ShowMessages(const std::shared_ptr<const CLoadedTest>& test, const QString& failure) {
    m_messages->clear();
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    auto add = [&](const QIcon& icon, long long line, const CMessage& message, const CMessage& note) {
        QString text = line > 0 ? tr("строка %1: %2").arg(line).arg(MessageText(message)) : MessageText(message);
        // The note as --check prints it.
        if (!note.Empty())
            text += QLatin1Char('\n') + QCoreApplication::translate("Checker", "примечание: %1").arg(MessageText(note));
        if (const CMessage hint = HintFor(message); !MessageText(hint).isEmpty())
            text += QLatin1Char('\n') + MessageText(hint);
        auto* item = new QListWidgetItem(icon, text, m_messages);
        item->setData(kLineRole, static_cast<int>(line));
        item->setToolTip(text);
    };
    if (!failure.isEmpty()) {
        auto* item = new QListWidgetItem(errorIcon, failure, m_messages);
        item->setData(kLineRole, 0);
    }
    if (test) {
        if (test->error)
            add(errorIcon, test->error->line, test->error->message, test->error->note);
        for (const CWarning& warning : test->warnings)
            add(warningIcon, warning.line, warning.message, {});
    }
    m_messages->setVisible(m_messages->count() > 0);
    FitMessages();
}

void CPreviewWindow::FitMessages() {
    // As high as its messages, up to a part of the window; the test keeps the rest.
    if (m_messages->count() == 0)
        return;
    int height = 2 * m_messages->frameWidth();
    for (int row = 0; row < m_messages->count(); ++row)
        height += m_messages->sizeHintForRow(row);
    m_messages->setFixedHeight(std::max(std::min(height, this->height() / kMessagesShare), m_messages->sizeHintForRow(0)));
}

void CPreviewWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitMessages();
}

void CPreviewWindow::ShowSummary() {
    QStringList lines;
    const CLoadedTest* shown = m_view->Test();
    if (shown) {
        int maximum = 0;
        for (const auto& question : shown->questions)
            maximum += BestAnswer(*question).points;
        lines << tr("Вопросов: %1 · наибольшая сумма: %2").arg(shown->questions.size()).arg(maximum);
        QStringList directives;
        for (const CDirective& directive : shown->directives.understood)
            directives << QStringLiteral("#! %1 %2").arg(QString::fromStdString(directive.word),
                                                         QString::fromStdString(directive.written)).trimmed();
        lines << (directives.isEmpty() ? tr("Директив нет: тест идёт как написан.")
                                       : tr("Действуют директивы: %1").arg(directives.join(QStringLiteral("; "))));
    }
    if (m_good && (m_lastFailed || (m_last && m_last->error)))
        lines << tr("Файл сохранён с ошибкой: ниже — последнее верное содержание.");
    m_summary->setText(lines.join(QLatin1Char('\n')));
    m_summary->setVisible(!lines.isEmpty());
}

void CPreviewWindow::OnMessageClicked(int line) {
    if (line > 0)
        m_view->ScrollToQuestion(m_view->QuestionOfLine(line));
}

int CPreviewWindow::EditorLine() const {
    if (m_last && m_last->error)
        return static_cast<int>(m_last->error->line);
    if (m_last && !m_last->warnings.empty())
        return static_cast<int>(m_last->warnings.front().line);
    return 0;
}

QString CPreviewWindow::PromptPdfPath(const QString& suggested) {
    QFileDialog dialog(this, tr("Печать теста в PDF"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (m_feedback.Exec(dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void CPreviewWindow::OnFilePrint() {
    if (!m_good) {
        m_feedback.Message(this, tr("В тесте ошибка: он не напечатан."));
        return;
    }
    const QString path = PromptPdfPath(QString::fromStdString(PdfNameOf(m_path.toStdString())));
    if (path.isEmpty())
        return;
    CPaperOptions options;
    options.title = QFileInfo(m_path).completeBaseName();
    // The dialog has asked before a file there is replaced.
    const CPdfWritten written =
        WriteTestPdf(*m_good, QFile::encodeName(path).toStdString(), CWriteCommit::Replace, options, std::nullopt, PrintSeed());
    if (!written.Ok())
        m_feedback.Message(this, tr("%1 не записан: %2").arg(QFileInfo(path).fileName(), written.reason));
}

CEditorSetting CPreviewWindow::EditorSetting() const { return CEditorSetting::FromSystem(); }

bool CPreviewWindow::StartEditor(const CEditorLaunch& launch) {
    return QProcess::startDetached(launch.program, launch.arguments);
}

void CPreviewWindow::OnOpenInEditor() {
    const std::optional<CEditorLaunch> launch = ChooseEditor(EditorSetting(), m_path, EditorLine());
    if (!launch) {
        m_feedback.Message(this, tr("Не найден текстовый редактор: назначьте его для текстовых файлов или задайте VISUAL или EDITOR."));
        return;
    }
    if (!StartEditor(*launch))
        m_feedback.Message(this, tr("Редактор %1 не запускается.").arg(launch->program));
}
