// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "AbsentPupils.h"
#include "JournalChart.h"
#include "MessageText.h"
#include "JournalModel.h"
#include "JournalPools.h"
#include "JournalPrint.h"
#include "QuestionDetail.h"
#include "JournalProxy.h"
#include "SignatureTexts.h"
#include "SignedResult.h"
#include "PdfFile.h"
#include "ResultsFeedback.h"
#include "SafeWrite.h"
#include "WriteReason.h"

namespace {

// Wide tables go on paper sideways.
constexpr int kPortraitColumns = 16;

}  // namespace

CResultsWindow::CResultsWindow(QString folder, CResultsFeedback& feedback, CResultsClock& clock,
                               QWidget* parent)
    : QMainWindow(parent), m_folder(QDir(folder).absolutePath()), m_feedback(feedback), m_clock(clock),
      m_reader(std::make_shared<CJournalFolderReader>(m_folder.toStdString())),
      m_grouping(std::make_shared<CJournalGroups>()),
      m_settle(clock.CreateTimer(true)), m_poll(clock.CreateTimer(false)) {
    setWindowTitle(tr("Журнал — %1 - Kvil").arg(QDir::toNativeSeparators(m_folder)));
    CreateActions();
    CreateMenus();
    CreateWidgets();
    m_settle->m_timeout = [this] { Rescan(); };
    m_poll->m_timeout = [this] { Rescan(); };
}

CResultsWindow::~CResultsWindow() = default;

void CResultsWindow::CreateActions() {
    // The window's commands: text, keys, handler; the menu and the keys are built from them.
    const struct {
        QAction** action;
        const char* text;
        QKeySequence keys;
        void (CResultsWindow::*handler)();
    } commands[] = {
        {&m_saveAs, QT_TRANSLATE_NOOP("CResultsWindow", "Сохранить как…"), QKeySequence::SaveAs, &CResultsWindow::OnSaveAs},
        {&m_print, QT_TRANSLATE_NOOP("CResultsWindow", "Печать…"), QKeySequence::Print, &CResultsWindow::OnPrint},
        {&m_close, QT_TRANSLATE_NOOP("CResultsWindow", "Закрыть"), QKeySequence::Close, nullptr},
    };
    for (const auto& command : commands) {
        QAction* action = new QAction(tr(command.text), this);
        action->setShortcut(command.keys);
        const auto handler = command.handler;
        connect(action, &QAction::triggered, this, [this, handler] {
            if (handler)
                (this->*handler)();
            else
                close();
        });
        *command.action = action;
    }
}

void CResultsWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    file->addAction(m_saveAs);
    file->addAction(m_print);
    file->addSeparator();
    file->addAction(m_close);
}

void CResultsWindow::CreateWidgets() {
    QWidget* central = new QWidget(this);
    QVBoxLayout* layout = new QVBoxLayout(central);

    QHBoxLayout* controls = new QHBoxLayout();
    QLabel* testLabel = new QLabel(tr("&Тест:"), central);
    m_tests = new QComboBox(central);
    m_tests->setAccessibleName(tr("Тест"));
    m_tests->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    testLabel->setBuddy(m_tests);
    QLabel* filterLabel = new QLabel(tr("&Отбор:"), central);
    m_filter = new QLineEdit(central);
    m_filter->setAccessibleName(tr("Отбор по фамилии или классу"));
    m_filter->setPlaceholderText(tr("фамилия или класс"));
    m_filter->setClearButtonEnabled(true);
    filterLabel->setBuddy(m_filter);
    controls->addWidget(testLabel);
    controls->addWidget(m_tests, 1);
    controls->addSpacing(12);
    controls->addWidget(filterLabel);
    controls->addWidget(m_filter, 1);
    layout->addLayout(controls);

    m_model = new CJournalModel(this);
    m_model->SetClock(&m_clock);
    m_proxy = new CJournalProxy(this);
    m_proxy->setSourceModel(m_model);

    m_table = new QTableView(central);
    m_table->setAccessibleName(tr("Таблица результатов"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setTabKeyNavigation(false);  // Tab leaves the table for the chart
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionsMovable(true);
    // Columns fit the first hundred rows, not every row of a folder of thousands.
    m_table->horizontalHeader()->setResizeContentsPrecision(100);

    m_chart = new CJournalChart(central);
    m_chart->setMinimumHeight(240);

    // The files the table leaves out, each with its reason: a panel the teacher opens.
    m_skippedPanel = new QTreeWidget(central);
    m_skippedPanel->setAccessibleName(tr("Пропущенные файлы"));
    m_skippedPanel->setColumnCount(2);
    m_skippedPanel->setHeaderLabels({tr("Файл"), tr("Причина")});
    m_skippedPanel->setRootIsDecorated(false);
    m_skippedPanel->setUniformRowHeights(true);
    m_skippedPanel->setVisible(false);
    // Opened, it takes its room from the table and the chart at once.
    m_skippedPanel->setMinimumHeight(140);

    QSplitter* splitter = new QSplitter(Qt::Vertical, central);
    // The chart with its scroll bar under it, for a test of more questions than it shows at once.
    QWidget* chartPane = new QWidget(central);
    QVBoxLayout* chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    m_chart->setParent(chartPane);
    chartLayout->addWidget(m_chart, 1);
    m_chart->ScrollBar()->setParent(chartPane);
    chartLayout->addWidget(m_chart->ScrollBar());
    // A question's detail opens beside the table.
    QSplitter* beside = new QSplitter(Qt::Horizontal, central);
    m_detail = new CQuestionDetail(beside);
    m_detail->setVisible(false);
    beside->addWidget(m_table);
    beside->addWidget(m_detail);
    beside->setStretchFactor(0, 3);
    beside->setStretchFactor(1, 1);
    splitter->addWidget(beside);
    splitter->addWidget(chartPane);
    splitter->addWidget(m_skippedPanel);
    splitter->setCollapsible(2, false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({380, 300});
    layout->addWidget(splitter, 1);

    m_summary = new QLabel(central);
    m_summary->setAccessibleName(tr("Итоги"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFocusPolicy(Qt::TabFocus);
    m_skippedButton = new QPushButton(central);
    m_skippedButton->setCheckable(true);
    m_skippedButton->setVisible(false);
    m_prepare = new QPushButton(tr("Подготовить папку для класса…"), central);
    m_prepare->setToolTip(tr("Папка станет вашей, каждый ученик сможет записать в неё результат, но не "
                             "увидит список файлов и не удалит чужой (режим 1733)"));
    QHBoxLayout* foot = new QHBoxLayout();
    foot->addWidget(m_summary, 1);
    foot->addWidget(m_skippedButton);
    foot->addWidget(m_prepare);
    layout->addLayout(foot);
    m_absent = new QLabel(central);
    m_absent->setAccessibleName(tr("Не писали"));
    m_absent->setTextFormat(Qt::PlainText);
    m_absent->setWordWrap(true);
    m_absent->hide();
    layout->addWidget(m_absent);
    setCentralWidget(central);
    connect(m_skippedButton, &QPushButton::toggled, m_skippedPanel, &QWidget::setVisible);
    connect(m_prepare, &QPushButton::clicked, this, &CResultsWindow::OnPrepareFolder);

    setTabOrder(m_tests, m_filter);
    setTabOrder(m_filter, m_table);
    setTabOrder(m_table, m_detail->Answers());
    setTabOrder(m_detail->Answers(), m_chart);
    setTabOrder(m_chart, m_chart->ScrollBar());
    setTabOrder(m_chart->ScrollBar(), m_summary);
    setTabOrder(m_summary, m_skippedButton);
    setTabOrder(m_skippedButton, m_prepare);

    connect(m_tests, &QComboBox::currentIndexChanged, this, &CResultsWindow::OnTestChosen);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &CJournalProxy::SetFilterText);
    // The figures of a filter, a test file or a landing may come after it, made away from the interface.
    connect(m_model, &CJournalModel::FiguresUpdated, this, [this] {
        UpdateChart();
        UpdateSummary();
        UpdateDetail();
    });
    connect(m_chart, &CJournalChart::QuestionChosen, this, &CResultsWindow::SelectQuestion);
    // A click in a question's column, or on its header (which sorts too), opens its detail.
    const auto questionAt = [this](int proxyColumn) {
        return m_proxy->mapToSource(m_proxy->index(0, proxyColumn)).column() - CJournalModel::kFirstQuestionColumn;
    };
    const auto openDetail = [this](int question) {
        if (question < 0 || question >= m_model->QuestionCount())
            return;
        m_detail->SetQuestion(question);
        m_chart->SetCurrentQuestion(question);
        UpdateDetail();
    };
    connect(m_table, &QTableView::clicked, this,
            [=](const QModelIndex& index) { openDetail(questionAt(index.column())); });
    // Enter on a question's cell does it from the keyboard.
    connect(m_table, &QTableView::activated, this,
            [=](const QModelIndex& index) { openDetail(questionAt(index.column())); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [=](int column) { openDetail(questionAt(column)); });
    resize(1000, 720);
}

// What a read of the folder brings back to the interface.
struct CResultsWindow::CReadOutcome {
    bool changed = false;
    std::vector<std::shared_ptr<const CJournalGroup>> tests;
    std::vector<CJournalGroups::CChange> changes;
    // Of the test shown, when it changed: its figures for the filter and the test file shown, and
    // the pupils of its class list without a result.
    std::shared_ptr<CJournalFigureSet> figures;
    std::optional<QStringList> absent;
    std::vector<CSkippedFile> skipped;
    std::vector<CSkippedFile> forged;
    bool signedResults = false;
};

bool CResultsWindow::Open(QString* error) {
    std::string reason;
    CReadOutcome outcome;
    const auto read = [&] {
        if (!m_reader->Read(reason)) {
            if (error)
                *error = QString::fromStdString(reason);
            return false;
        }
        for (CJournalGroups::CChange& change : m_grouping->Apply(m_reader->Changes(), m_folder.toStdString()))
            outcome.changes.push_back(std::move(change));
        return true;
    };
    if (!read())
        return false;
    if (AskSignaturePassword() && !read())
        return false;
    m_signedResults = m_reader->SignedResults();
    m_forged = m_reader->Forged();
    outcome.changed = true;
    outcome.tests = m_grouping->Groups();
    outcome.skipped = m_reader->Skipped();
    ShowJournal(outcome);
    if (!WatchFolder() || IsNetworkFolder(m_folder.toStdString()))
        m_poll->Start(kPollMs);
    return true;
}

bool CResultsWindow::WatchFolder() {
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle->Start(kSettleMs); });
    return m_watcher->addPath(m_folder);
}

bool CResultsWindow::Polls() const { return m_poll->IsActive(); }

void CResultsWindow::Rescan() {
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    auto outcome = std::make_shared<CReadOutcome>();
    // The test shown, as the interface shows it now: its new version's figures are made aside.
    struct CShown {
        std::shared_ptr<const CJournalGroup> group;
        QString filter;
        std::vector<std::size_t> answerCounts;
        std::vector<CListedPupil> classList;
    };
    CShown shown{m_model->Group(), m_model->FilterText(), m_model->AnswerCountsOfTestFile(), m_classList};
    // The versions the interface no longer shows are let go away from it too.
    auto stale = std::make_shared<std::vector<std::shared_ptr<const CJournalGroup>>>(std::move(m_stale));
    m_stale.clear();
    // A share that went away keeps its last table; the watch goes on and picks it up again.
    m_clock.RunAside(
        [reader = m_reader, grouping = m_grouping, outcome, shown = std::move(shown),
         folder = m_folder.toStdString(), stale] {
            stale->clear();
            std::string reason;
            if (!reader->ReadNew(reason) || !reader->Changed())
                return;
            outcome->changed = true;
            outcome->changes = grouping->Apply(reader->Changes(), folder);
            outcome->tests = grouping->Groups();
            for (const CJournalGroups::CChange& change : outcome->changes) {
                if (change.before != shown.group || !change.after)
                    continue;
                outcome->figures = std::make_shared<CJournalFigureSet>(
                    ComputeFigureSet(change.after, shown.filter, shown.answerCounts));
                if (!shown.classList.empty())
                    outcome->absent = PupilsWithoutResult(shown.classList, *change.after);
            }
            outcome->skipped = reader->Skipped();
            outcome->forged = reader->Forged();
            outcome->signedResults = reader->SignedResults();
        },
        [this, alive = std::weak_ptr<bool>(m_alive), outcome] {
            if (alive.expired())
                return;
            m_reading = false;
            if (outcome->changed) {
                m_signedResults = outcome->signedResults;
                m_forged = std::move(outcome->forged);
                ShowJournal(*outcome);
                for (CJournalGroups::CChange& change : outcome->changes)
                    m_stale.push_back(std::move(change.before));
                outcome->changes.clear();
                // The first signed result asks for the password; the folder is then read again.
                if (AskSignaturePassword())
                    m_readAgain = true;
            }
            if (m_watcher && m_watcher->directories().isEmpty())
                m_watcher->addPath(m_folder);
            if (m_readAgain) {
                m_readAgain = false;
                Rescan();
            }
        });
}

void CResultsWindow::ShowJournal(const CReadOutcome& outcome) {
    m_journal = outcome.tests;
    m_skipped = outcome.skipped;
    const QString chosen = m_tests->currentData().toString();
    // The list is made again only when its tests or their order changed.
    bool same = m_tests->count() == static_cast<int>(m_journal.size());
    for (int i = 0; same && i < m_tests->count(); ++i)
        same = m_tests->itemData(i).toString() == TestKey(m_journal[i]->test);
    if (!same) {
        const QSignalBlocker blocker(m_tests);
        m_tests->clear();
        for (const auto& test : m_journal)
            m_tests->addItem(TestTitle(test->test), TestKey(test->test));
        int index = m_tests->findData(chosen);
        if (index < 0 && m_tests->count() > 0)
            index = 0;
        m_tests->setCurrentIndex(index);
    }
    ShowTest(&outcome);
}

void CResultsWindow::OnTestChosen(int) { ShowTest(); }

void CResultsWindow::ShowTest(const CReadOutcome* outcome) {
    const int index = m_tests->currentIndex();
    const std::shared_ptr<const CJournalGroup> test =
        index >= 0 && index < static_cast<int>(m_journal.size()) ? m_journal[index] : nullptr;
    const bool sameTest = test && m_model->Key() == TestKey(test->test);
    const CJournalGroups::CChange* change = nullptr;
    if (outcome)
        for (const CJournalGroups::CChange& c : outcome->changes)
            if (c.after == test && c.before == m_model->Group())
                change = &c;
    const bool landed = sameTest && change;
    if (landed) {
        // Only the rows that came, went or changed; the figures were made aside.
        m_model->SetGroup(test, &change->edits, outcome->figures);
    } else if (sameTest && test != m_model->Group()) {
        const CGroupEdits edits = GroupEdits(m_model->Group()->rows, test->rows);
        m_model->SetGroup(test, &edits);
    } else if (!sameTest) {
        m_model->SetGroup(test);
    }
    if (!sameTest) {
        m_model->SetTestFile(test ? FindTestFile(m_folder, test->test.test, test->test.digest) : nullptr);
        m_detail->SetQuestion(-1);
        m_detail->hide();
        // The total, the maximum and the grade stand beside the pupil's name, before the questions.
        QHeaderView* header = m_table->horizontalHeader();
        for (int logical = 0; logical < header->count(); ++logical)
            header->moveSection(header->visualIndex(logical), logical);
        for (int i = 0; i < 3; ++i) {
            const int logical = m_model->TotalColumn() + i;
            header->moveSection(header->visualIndex(logical), CJournalModel::kFirstQuestionColumn + i);
        }
        m_table->resizeColumnsToContents();
        // The figures at the foot change as results land: their columns leave room for any.
        QFont bold = m_table->font();
        bold.setBold(true);
        const int figure = QFontMetrics(bold).horizontalAdvance(QStringLiteral("-00,00")) + 8;
        for (int column = CJournalModel::kFirstQuestionColumn; column <= m_model->TotalColumn(); ++column)
            m_table->setColumnWidth(column, std::max(m_table->columnWidth(column), figure));
    }
    if (!sameTest)
        m_classList = test ? ClassListOf(m_folder, test->test.test) : std::vector<CListedPupil>();
    m_saveAs->setEnabled(test != nullptr);
    m_print->setEnabled(test != nullptr);
    UpdateChart();
    UpdateSummary();
    UpdateSkipped();
    UpdateAbsent(landed && outcome->absent ? &*outcome->absent : nullptr);
    UpdateDetail();
}

void CResultsWindow::UpdateDetail() {
    const int question = m_detail->Question();
    const CTestAnalysis& analysis = m_model->Analysis();
    if (question < 0 || static_cast<std::size_t>(question) >= analysis.questions.size())
        return;
    m_detail->Show(DescribeQuestion(m_model->TestFile(), question, analysis.questions[question]));
}

void CResultsWindow::UpdateAbsent(const QStringList* made) {
    const int index = m_tests->currentIndex();
    const QStringList absent = made ? *made
        : m_classList.empty() || index < 0 || index >= static_cast<int>(m_journal.size())
        ? QStringList()
        : PupilsWithoutResult(m_classList, *m_journal[index]);
    m_absent->setVisible(!absent.isEmpty());
    m_absent->setText(absent.isEmpty() ? QString() : tr("не писали: %1").arg(absent.join(QStringLiteral(", "))));
}
void CResultsWindow::UpdateSkipped() {
    m_skippedPanel->clear();
    QList<QTreeWidgetItem*> items;
    for (const CSkippedFile& file : m_skipped)
        items << new QTreeWidgetItem(QStringList{QString::fromStdString(TerminalSafeText(file.name)),
                                                 QString::fromStdString(TerminalSafeText(MessageUtf8(file.reason)))});
    m_skippedPanel->addTopLevelItems(items);
    m_skippedPanel->resizeColumnToContents(0);
    m_skippedButton->setText(tr("Пропущено файлов: %1").arg(m_skipped.size()));
    m_skippedButton->setVisible(!m_skipped.empty());
    if (m_skipped.empty())
        m_skippedButton->setChecked(false);
}

void CResultsWindow::OnPrepareFolder() {
    const CWriteResult result = PrepareJournalFolder(m_folder.toStdString());
    if (!result.Ok()) {
        m_feedback.Message(this, tr("Папка %1 не подготовлена: %2.")
                                     .arg(QDir::toNativeSeparators(m_folder), WriteReason(result)));
        return;
    }
    m_feedback.Message(this, QString::fromStdString(
                                 PreparedJournalText(QDir::toNativeSeparators(m_folder).toStdString())));
}

void CResultsWindow::UpdateChart() {
    std::vector<CQuestionBar> bars;
    for (int q = 0; q < m_model->QuestionCount(); ++q)
        bars.push_back(m_model->QuestionFigures(q));
    m_chart->SetQuestions(bars);
}

void CResultsWindow::UpdateSummary() {
    // Under a filter the line opens with it and the pupils it keeps.
    QString text = m_model->SummaryText();
    QStringList skipped;
    for (const CSkippedFile& file : m_skipped)
        skipped << QString::fromStdString(TerminalSafeText(file.name + ": " + MessageUtf8(file.reason)));
    if (!skipped.isEmpty())
        text += tr(" · пропущено файлов: %1").arg(skipped.size());
    const int chosen = m_tests->currentIndex();
    const QString signatures = CSignatureTexts::Summary(
        chosen >= 0 && chosen < static_cast<int>(m_journal.size()) ? m_journal[chosen]->signatures
                                                                   : CSignatureCounts(),
        m_forged, m_signaturesChecked || m_signedResults);
    if (!signatures.isEmpty())
        text += QStringLiteral(" · ") + signatures;
    m_summary->setText(text);
    // A screen reader reads the line itself, not only what it is.
    m_summary->setAccessibleName(text);
    m_summary->setToolTip(skipped.join(QLatin1Char('\n')));
    m_summary->setAccessibleDescription(skipped.join(QLatin1Char('\n')));
}

void CResultsWindow::SetSignaturePassword(CSecret password) {
    m_passwordAsked = true;
    m_signaturesChecked = true;
    m_reader->SetSignatureChecker(std::make_shared<CSignatureChecker>(std::move(password)));
}

bool CResultsWindow::AskSignaturePassword() {
    if (m_passwordAsked || !m_reader->SignedResults())
        return false;
    m_passwordAsked = true;
    CSecret password;
    if (!m_feedback.AskPassword(this, password))
        return false;
    SetSignaturePassword(std::move(password));
    return true;
}

void CResultsWindow::SelectQuestion(int question) {
    if (question < 0 || question >= m_model->QuestionCount())
        return;
    const int column = m_proxy->mapFromSource(m_model->index(0, m_model->QuestionColumn(question))).column();
    m_table->selectColumn(column);
    m_table->scrollTo(m_proxy->index(0, column));
    m_detail->SetQuestion(question);
    UpdateDetail();
    m_chart->SetCurrentQuestion(question);
}

std::vector<int> CResultsWindow::ShownColumns() const {
    std::vector<int> columns;
    const QHeaderView* header = m_table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            columns.push_back(header->logicalIndex(visual));
    return columns;
}

bool CResultsWindow::SaveCsv(const QString& path, QString* error) const {
    const std::string bytes = m_model->CsvBytes();
    const CWriteResult result = SafeWriteFile(path.toStdString(), bytes, CWriteCommit::Replace);
    if (!result.Ok() && error)
        *error = WriteReason(result);
    return result.Ok();
}

void CResultsWindow::OnSaveAs() {
    QFileDialog dialog(this, tr("Сохранить как"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Таблица CSV (*.csv)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Beside the journal folder, not in it, where the table would be one more foreign file.
    dialog.setDirectory(QFileInfo(m_folder).absolutePath());
    dialog.selectFile(m_model->SuggestedFileName());
    if (m_feedback.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    QString error;
    if (!SaveCsv(path, &error))
        m_feedback.Message(this, tr("Таблица не сохранена в %1: %2").arg(path, error));
}

bool CResultsWindow::Print(QPagedPaintDevice& device, QString* error) const {
    CPrintHeader header;
    header.folder = QDir::toNativeSeparators(m_folder);
    header.test = m_tests->currentText();
    header.date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    header.filter = m_model->SelectionText();
    header.summary = m_summary->text();
    return PrintJournal(device, *m_proxy, ShownColumns(), header, m_chart, error);
}

bool CResultsWindow::PrintOut(QPrinter& printer, QString* error) const {
    if (!PrintsToPdfFile(printer)) {
        // What the print system lets us see: a job it will not start, or one it ends in an error.
        if (!Print(printer, error))
            return false;
        if (!PrintJobAccepted(printer)) {
            if (error)
                *error = tr("система печати не приняла задание");
            return false;
        }
        return true;
    }
    // On a failed painting, Print has told why.
    const CPdfWritten written = WritePdfFile(printer, [&](QPdfWriter& pdf) { return Print(pdf, error); });
    if (written.failure == CPdfWritten::CFailure::Writing && error)
        *error = tr("файл %1 не записан: %2").arg(printer.outputFileName(), written.reason);
    return written.Ok();
}

void CResultsWindow::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_model->columnCount() > kPortraitColumns ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    // The name of the document is also the PDF file's name that the dialog suggests.
    printer.setDocName(
        tr("Журнал %1").arg(QFileInfo(m_model->SuggestedFileName()).completeBaseName()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Печать"));
    if (m_feedback.Exec(dialog) != QDialog::Accepted)
        return;
    QString error;
    if (!PrintOut(printer, &error))
        m_feedback.Message(this, tr("Журнал не напечатан: %1").arg(error));
}
