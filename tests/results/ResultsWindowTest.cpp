// SPDX-License-Identifier: GPL-3.0-or-later
// The results window offscreen on the fixture folder: its rows, sort and filter, the chart's bars
// and colours, a bar's click, the summary line, the CSV export against the console's journal,
// the printout, the live watch on a clock the test drives, and the reach of the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBarSet>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <sys/stat.h>
#include <functional>
#include <set>
#include <thread>

#include "JournalChart.h"
#include "TestLoader.h"
#include "JournalFixture.h"
#include "JournalModel.h"
#include "JournalPrint.h"
#include "JournalProxy.h"
#include "RecordingResultsFeedback.h"
#include "ResultsWindow.h"
#include "TempFolder.h"

namespace {

const QStringList kFootWords = {"среднее", "доля лучших", "лёгкость, %", "различение", "эффективность"};

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QList<qreal> Values(const QBarSet& set) {
    QList<qreal> values;
    for (int i = 0; i < set.count(); ++i)
        values << set.at(i);
    return values;
}

// Types `text` into `widget` as the keyboard would, letter by letter (QTest knows only ASCII keys).
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The number of pages of a PDF file as Qt writes it: one page object each.
int PdfPages(const QByteArray& pdf) { return static_cast<int>(pdf.count("/Type /Page\n")); }

class ResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixture(m_dir);
        m_window = std::make_unique<CResultsWindow>(m_dir.Path(), m_feedback, m_clock);
        QString error;
        ASSERT_TRUE(m_window->Open(&error)) << error.toStdString();
        m_window->show();
    }
    // The folder's watcher tells of what changed in it (inotify has queued its events by the time
    // a write returns); the folder is read once it has been quiet for the settling time.
    void Watch() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        m_clock.Advance(CResultsWindow::kSettleMs);
    }
    // Prints the table, the print dialog answered with a PDF file at `pdf`.
    void PrintToPdf(const QString& pdf) {
        m_feedback.m_onExec = [pdf](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        m_window->PrintAction()->trigger();
    }
    void ChooseTest(const QString& title) {
        const int index = m_window->TestChooser()->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        m_window->TestChooser()->setCurrentIndex(index);
    }
    QStringList Surnames() const {
        QStringList surnames = Column(*m_window->Proxy(), CJournalModel::kSurnameColumn);
        return surnames.mid(0, surnames.size() - CJournalModel::kFootRows);
    }
    QStringList Foot() const {
        return Column(*m_window->Proxy(), CJournalModel::kTimeColumn)
            .mid(m_window->Proxy()->rowCount() - CJournalModel::kFootRows);
    }
    // The console's `kvil --journal --csv` on the fixture folder.
    QByteArray ConsoleCsv() const {
        QProcess process;
        process.start(QStringLiteral(KVIL_BINARY), {"--journal", "--csv", m_dir.Path()});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        return process.readAllStandardOutput();
    }

    CJournalDir m_dir;
    CDrivenClock m_clock;
    CRecordingResultsFeedback m_feedback;
    std::unique_ptr<CResultsWindow> m_window;
};

TEST_F(ResultsWindowTest, OpensOnTheNewestTestAndShowsTheChosenTestsRows) {
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Журнал — %1 - Kvil").arg(m_dir.Path()));
    QComboBox* tests = m_window->TestChooser();
    ASSERT_EQ(tests->count(), 2);
    EXPECT_EQ(tests->itemText(0), QStringLiteral("history.kvil, вопросов: 2, версия неизвестна"));
    EXPECT_EQ(tests->itemText(1), QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    EXPECT_EQ(tests->currentIndex(), 0);
    EXPECT_EQ(Surnames(), QStringList{"Орлов"});

    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    const QAbstractItemModel& shown = *m_window->Table()->model();
    ASSERT_EQ(shown.rowCount(), static_cast<int>(kGeoTable.size()));
    for (int row = 0; row < shown.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < shown.columnCount(); ++column)
            cells << shown.index(row, column).data().toString();
        EXPECT_EQ(cells, kGeoTable[row]) << row;
    }
    // The total, the maximum and the grade stand right after the pupil's columns.
    const QHeaderView* header = m_window->Table()->horizontalHeader();
    EXPECT_EQ(header->visualIndex(8), 5);
    EXPECT_EQ(header->visualIndex(9), 6);
    EXPECT_EQ(header->visualIndex(10), 7);
    EXPECT_EQ(header->visualIndex(5), 8);
}

TEST_F(ResultsWindowTest, TheSummaryLineCountsPupilsFiguresGradesAndSkippedFiles) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    EXPECT_EQ(
        m_window->Summary()->text(),
        // α = 100·3/2·(1 − (1/4 + 0 + 5/3) / (9/4)), by hand.
        QStringLiteral("учеников: 4 · средний балл: 4,25 из 6 · медиана: 4 · оценки: 5 — 1, 4 — 1, 3 — 2 · "
                       "α: 22,22 % · пропущено файлов: 2"));
    EXPECT_EQ(m_window->Summary()->accessibleName(), m_window->Summary()->text());
    EXPECT_EQ(m_window->Summary()->toolTip(),
              SkippedLine(kDamagedName, kDamagedBytes) + QLatin1Char('\n') +
                  SkippedLine(kForeignName, kForeignBytes));
    Type(m_window->FilterBox(), QStringLiteral("7а"));
    // The figures are those of the two pupils kept; α needs three.
    EXPECT_EQ(m_window->Summary()->text(),
              QStringLiteral("Отбор: 7а, учеников: 2 · средний балл: 4 из 6 · медиана: 4 · оценки: 4 — 1, 3 — 1 · "
                             "пропущено файлов: 2"));
}

TEST_F(ResultsWindowTest, SortingByAHeaderKeepsTheFigureRowsAtTheFoot) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    QTableView* table = m_window->Table();
    // A click on the total's header sorts by it; a second click turns the order round.
    const QHeaderView* header = table->horizontalHeader();
    const QPoint total(header->sectionViewportPosition(8) + header->sectionSize(8) / 2, header->height() / 2);
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, total);
    const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
    const QStringList up = {"Иванов", "Сидоров", "Кузнецова", "Петрова"};
    const QStringList down = {"Петрова", "Кузнецова", "Иванов", "Сидоров"};
    EXPECT_EQ(header->sortIndicatorSection(), 8);
    EXPECT_EQ(Surnames(), ascending ? up : down);
    EXPECT_EQ(Foot(), kFootWords);
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, total);
    EXPECT_EQ(Surnames(), ascending ? down : up);
    EXPECT_EQ(Foot(), kFootWords);
}

TEST_F(ResultsWindowTest, TheFilterBoxNarrowsTheRowsAsYouType) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    Type(m_window->FilterBox(), QStringLiteral("к"));
    EXPECT_EQ(Surnames(), QStringList{"Кузнецова"});
    QTest::keyClick(m_window->FilterBox(), Qt::Key_Backspace);
    Type(m_window->FilterBox(), QStringLiteral("10"));
    EXPECT_EQ(Surnames(), QStringList{"Сидоров"});
    EXPECT_EQ(Foot(), kFootWords);
    // The figures, the chart among them, are those of the one pupil kept.
    EXPECT_EQ(m_window->Proxy()->index(1, 5).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(m_window->Chart()->Averages()->points(), (QList<QPointF>{{0, 1}, {1, 1}, {2, 1}}));
    QTest::keyClick(m_window->FilterBox(), Qt::Key_Backspace);
    QTest::keyClick(m_window->FilterBox(), Qt::Key_Backspace);
    EXPECT_EQ(m_window->Proxy()->index(4, 5).data().toString(), QStringLiteral("1,75"));
    EXPECT_EQ(m_window->Chart()->Averages()->points(), (QList<QPointF>{{0, 1.75}, {1, 1}, {2, 1.5}}));
}

TEST_F(ResultsWindowTest, TheChartShowsEachQuestionsShareWithHardAndEasyOnesInTheirColours) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    const CJournalChart* chart = m_window->Chart();
    ASSERT_EQ(chart->QuestionCount(), 3);
    QBarSet& usual = *chart->Bars(CBarKind::Usual);
    QBarSet& hard = *chart->Bars(CBarKind::Hard);
    QBarSet& easy = *chart->Bars(CBarKind::Easy);
    EXPECT_EQ(Values(usual), (QList<qreal>{75, 0, 0}));
    EXPECT_EQ(Values(easy), (QList<qreal>{0, 100, 0}));
    EXPECT_EQ(Values(hard), (QList<qreal>{0, 0, 25}));
    EXPECT_EQ(usual.color(), CJournalChart::kUsualColour);
    EXPECT_EQ(hard.color(), CJournalChart::kHardColour);
    EXPECT_EQ(easy.color(), CJournalChart::kEasyColour);
    EXPECT_NE(hard.color(), usual.color());
    EXPECT_NE(easy.color(), usual.color());
    EXPECT_NE(easy.color(), hard.color());
    // The averages as a line over the same questions.
    EXPECT_EQ(chart->Averages()->points(), (QList<QPointF>{{0, 1.75}, {1, 1}, {2, 1.5}}));
    // Every question of geo.kvil is marked for revision: 1 and 3 tell too little, 2 is too easy.
    EXPECT_EQ(chart->BarToolTip(0), QStringLiteral("Вопрос 1: доля лучших 75%, средний балл 1,75 из 2; "
                                                   "стоит пересмотреть: вероятно"));
    EXPECT_EQ(chart->BarToolTip(1),
              QStringLiteral("Вопрос 2: доля лучших 100%, средний балл 1 из 1 — лёгкий: больше "
                             "девяти десятых учеников набрали лучший балл; стоит пересмотреть: почти все "
                             "отвечают верно"));
    EXPECT_EQ(chart->BarToolTip(2),
              QStringLiteral("Вопрос 3: доля лучших 25%, средний балл 1,5 из 3 — трудный: "
                             "меньше трети учеников набрали лучший балл; стоит пересмотреть: вероятно"));
    EXPECT_EQ(chart->Revisions()->count(), 3);
}

TEST_F(ResultsWindowTest, ClickingABarSelectsItsQuestionsColumn) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    CJournalChart* chart = m_window->Chart();
    auto* series = qobject_cast<QStackedBarSeries*>(chart->chart()->series().front());
    ASSERT_NE(series, nullptr);
    emit series->clicked(2, chart->Bars(CBarKind::Hard));
    const QModelIndexList columns = m_window->Table()->selectionModel()->selectedColumns();
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(m_window->Proxy()->headerData(columns.front().column(), Qt::Horizontal).toString(), "3");
    EXPECT_EQ(chart->CurrentQuestion(), 2);
    // The keys move along the bars too.
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Left);
    const QModelIndexList moved = m_window->Table()->selectionModel()->selectedColumns();
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(m_window->Proxy()->headerData(moved.front().column(), Qt::Horizontal).toString(), "2");
}

TEST_F(ResultsWindowTest, SaveAsWritesTheTestsTableAsTheConsolePrintsIt) {
    const QByteArray console = ConsoleCsv();
    ASSERT_TRUE(console.startsWith("\xEF\xBB\xBF"));
    QString target;
    m_feedback.m_onExec = [&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        EXPECT_EQ(files->directory().absolutePath(), QFileInfo(m_dir.Path()).absolutePath());
        files->selectFile(target);
        return int(QDialog::Accepted);
    };
    // The first block of the console's output is history.kvil's, the second geo.kvil's.
    target = m_dir.FilePath("history.csv");
    m_window->SaveAsAction()->trigger();
    const QByteArray history = Read(target);
    ASSERT_TRUE(history.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(console.startsWith(history + "\r\n")) << console.toStdString();

    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    m_window->Proxy()->sort(8, Qt::DescendingOrder);
    target = m_dir.FilePath("geo.csv");
    m_window->SaveAsAction()->trigger();
    const QByteArray geo = Read(target);
    ASSERT_TRUE(geo.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(console, history + "\r\n" + geo.mid(3));
    EXPECT_EQ(m_feedback.m_events, (std::vector<std::string>{"exec:QFileDialog", "exec:QFileDialog"}));

    // Under a filter, the pupils it keeps and their own figures.
    m_window->FilterBox()->setText(QStringLiteral("пет"));
    target = m_dir.FilePath("geo-pet.csv");
    m_window->SaveAsAction()->trigger();
    const QString petrova = QString::fromUtf8(Read(target));
    EXPECT_TRUE(petrova.contains(QStringLiteral("Петрова")));
    for (const char* other : {"Иванов", "Сидоров", "Кузнецова"})
        EXPECT_FALSE(petrova.contains(QString::fromUtf8(other))) << other;
    EXPECT_TRUE(petrova.contains(QStringLiteral("\"среднее\";;;;;2;1;3;6;"))) << petrova.toStdString();
    m_window->FilterBox()->setText({});
    target = m_dir.FilePath("geo.csv");

    // Saving over an existing file replaces it; a folder that is not there is reported.
    target = m_dir.FilePath("geo.csv");
    m_window->SaveAsAction()->trigger();
    EXPECT_EQ(Read(target), geo);
    target = m_dir.FilePath("gone/geo.csv");
    m_window->SaveAsAction()->trigger();
    EXPECT_EQ(m_feedback.m_events.back(),
              ("message:Таблица не сохранена в " + target + ": No such file or directory").toStdString());
}

TEST_F(ResultsWindowTest, PrintMakesAPdfOfTheTableAndTheChart) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    const QString pdf = m_dir.FilePath("journal.pdf");
    PrintToPdf(pdf);
    EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{"exec:QPrintDialog"});
    const QByteArray bytes = Read(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(bytes), 1);  // the four rows, the chart under them and the summary
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // A ligature that the font draws ("fi" of a random folder name) reads back as one character.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(QStringLiteral("Журнал: ") + m_dir.Path())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна")));
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Кузнецова")));
    EXPECT_TRUE(text.contains(QStringLiteral("доля лучших")));
    EXPECT_TRUE(text.contains(QStringLiteral("различение")));
    // The summary ends the page, and no two column names run together.
    EXPECT_TRUE(text.contains(QStringLiteral("средний балл: 4,25 из 6"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("максимум")));
    EXPECT_FALSE(text.contains(QStringLiteral("максимумоценка")));
    EXPECT_FALSE(text.contains(QStringLiteral("итогомаксимум")));
}

TEST_F(ResultsWindowTest, APrintUnderAFilterSaysSoAndCountsThePupilsItKeeps) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    Type(m_window->FilterBox(), QStringLiteral("7б"));
    const QString pdf = m_dir.FilePath("7b.pdf");
    PrintToPdf(pdf);
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Отбор: 7б, учеников: 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Петрова")));
    EXPECT_FALSE(text.contains(QStringLiteral("Иванов")));
    // Петрова's own points are the averages: 2 1 3, total 6; the whole test's 1,75 is nowhere.
    EXPECT_FALSE(text.contains(QStringLiteral("1,75"))) << text.toStdString();
}

TEST_F(ResultsWindowTest, APrintThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const QString pdf = m_dir.FilePath("gone/journal.pdf");
    PrintToPdf(pdf);
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{
                  "exec:QPrintDialog",
                  ("message:Журнал не напечатан: файл " + pdf + " не записан: No such file or directory")
                      .toStdString()}));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ResultsWindowTest, EveryFortyRowsMakeAPage) {
    for (int i = 0; i < 81; ++i) {
        const std::string minute = (i % 60 < 10 ? "0" : "") + std::to_string(i % 60);
        const std::string hour = std::to_string(11 + i / 60);
        const std::string finished = "2026-12-24T" + hour + ":" + minute + ":00+03:00";
        m_dir.Add(Record("long.kvil", {1}, {finished.c_str(), "Ученик", "Имя", "5", "А", {i % 2}, ""}));
    }
    Watch();
    ChooseTest(QStringLiteral("long.kvil, вопросов: 1, версия неизвестна"));
    ASSERT_EQ(m_window->Model()->PupilCount(), 81);
    QPdfWriter writer(m_dir.FilePath("long.pdf"));
    QString error;
    ASSERT_TRUE(m_window->Print(writer, &error)) << error.toStdString();
    // 40, 40 and 1 rows, the chart and the summary under the last.
    EXPECT_EQ(PdfPages(Read(m_dir.FilePath("long.pdf"))), 3);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // The column names head every page; the figures and the summary only the last.
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QProcess process;
        process.start(pdftotext, {"-f", QString::number(page), "-l", QString::number(page),
                                  m_dir.FilePath("long.pdf"), QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("фамилия")));
        EXPECT_EQ(text.contains(QStringLiteral("среднее")), page == 3);
        EXPECT_EQ(text.contains(QStringLiteral("средний балл:")), page == 3);
    }
}

TEST_F(ResultsWindowTest, ResultsThatLandAppearWithinTheWatchKeepingSortFilterAndSelection) {
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    m_window->Proxy()->sort(8, Qt::DescendingOrder);
    Type(m_window->FilterBox(), QStringLiteral("7"));
    ASSERT_EQ(Surnames(), (QStringList{"Петрова", "Кузнецова", "Иванов"}));
    m_window->Table()->selectRow(1);
    const auto selected = [&] {
        QStringList surnames;
        for (const QModelIndex& index : m_window->Table()->selectionModel()->selectedRows(1))
            surnames << index.data().toString();
        return surnames;
    };
    ASSERT_EQ(selected(), QStringList{"Кузнецова"});

    const QString added = m_dir.Add(Record(
        "geo.kvil", kGeoBest, {"2026-12-24T09:30:00+03:00", "Зайцева", "Ева", "7", "Б", {2, 1, 1}, "4"}));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    m_clock.Advance(CResultsWindow::kSettleMs - 1);
    EXPECT_EQ(m_window->Model()->PupilCount(), 4);  // not yet
    m_clock.Advance(1);
    EXPECT_EQ(m_window->Model()->PupilCount(), 5);
    EXPECT_EQ(Surnames(), (QStringList{"Петрова", "Кузнецова", "Зайцева", "Иванов"}));
    EXPECT_EQ(selected(), QStringList{"Кузнецова"});
    EXPECT_EQ(m_window->FilterBox()->text(), QStringLiteral("7"));
    EXPECT_EQ(m_window->TestChooser()->currentText(), QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    // The figures count the four of class 7, the new one among them: all best on question 1.
    EXPECT_TRUE(m_window->Summary()->text().startsWith(QStringLiteral("Отбор: 7, учеников: 4 ·")));
    EXPECT_EQ(m_window->Chart()->Bars(CBarKind::Easy)->at(0), 100);
    m_window->FilterBox()->clear();
    EXPECT_TRUE(m_window->Summary()->text().startsWith(QStringLiteral("учеников: 5 ·")));
    EXPECT_EQ(m_window->Chart()->Bars(CBarKind::Usual)->at(0), 80);
    Type(m_window->FilterBox(), QStringLiteral("7"));

    m_dir.Remove(added);
    m_dir.Write("20261224-094000-Half-cccccc.tsv", "finished\ttest\tsurname\n");
    Watch();
    EXPECT_EQ(Surnames(), (QStringList{"Петрова", "Кузнецова", "Иванов"}));
    EXPECT_EQ(selected(), QStringList{"Кузнецова"});
    EXPECT_TRUE(m_window->Summary()->text().endsWith(QStringLiteral("пропущено файлов: 3")));
    EXPECT_TRUE(m_window->Summary()->toolTip().contains(QStringLiteral("20261224-094000-Half-cccccc.tsv: ")));

    // A new test lands: it is listed first, and the test chosen stays.
    m_dir.Add(Record("music.kvil", {1}, {"2026-12-24T11:00:00+03:00", "Орлов", "Глеб", "8", "В", {1}, ""}));
    Watch();
    EXPECT_EQ(m_window->TestChooser()->itemText(0), QStringLiteral("music.kvil, вопросов: 1, версия неизвестна"));
    EXPECT_EQ(m_window->TestChooser()->currentText(), QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    EXPECT_EQ(selected(), QStringList{"Кузнецова"});
}

// Everything the window shows of its test, to hold a window that followed the folder against one
// that read it afresh.
struct CShownTest {
    std::vector<QStringList> cells;  // every row, the foot's among them, as the model gives them
    std::vector<QStringList> tips;  // the foot rows' tooltips
    QString summary, absent, title;
    std::vector<QList<qreal>> bars;
    QList<QPointF> averages;
    std::string csv;
    std::vector<std::vector<std::string>> analysis;
    bool operator==(const CShownTest&) const = default;
};

CShownTest Shown(const CResultsWindow& window) {
    CShownTest shown;
    const CJournalModel& model = *window.Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells, tips;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.index(row, column).data().toString();
            if (row >= model.PupilCount())
                tips << model.index(row, column).data(Qt::ToolTipRole).toString();
        }
        shown.cells.push_back(cells);
        shown.tips.push_back(tips);
    }
    shown.summary = window.Summary()->text();
    shown.absent = window.Absent()->isHidden() ? QString() : window.Absent()->text();
    shown.title = window.TestChooser()->currentText();
    for (const CBarKind kind : {CBarKind::Usual, CBarKind::Hard, CBarKind::Easy})
        shown.bars.push_back(Values(*window.Chart()->Bars(kind)));
    shown.averages = window.Chart()->Averages()->points();
    shown.csv = model.CsvBytes();
    shown.analysis = JournalAnalysisCells(model.Analysis(), model.QuestionCount());
    return shown;
}

void PrintTo(const CShownTest& shown, std::ostream* os) {
    for (const QStringList& row : shown.cells)
        *os << row.join(QLatin1Char('|')).toStdString() << "\n";
    *os << shown.summary.toStdString() << "\n" << shown.absent.toStdString();
}

// A result that lands is shown as a fresh reading of the folder shows it: rows, foot rows, chart,
// summary, item analysis and export, under a filter too; and only the rows that came or went change.
TEST_F(ResultsWindowTest, ALandingShowsWhatAFreshWindowOnTheFolderShows) {
    const QString geo = QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна");
    ChooseTest(geo);
    const auto fresh = [&] {
        CDrivenClock clock;
        CRecordingResultsFeedback feedback;
        CResultsWindow window(m_dir.Path(), feedback, clock);
        EXPECT_TRUE(window.Open(nullptr));
        const int index = window.TestChooser()->findText(m_window->TestChooser()->currentText());
        window.TestChooser()->setCurrentIndex(index);
        window.FilterBox()->setText(m_window->FilterBox()->text());
        return Shown(window);
    };
    QSignalSpy resets(m_window->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(m_window->Model(), &QAbstractItemModel::rowsInserted);
    // The rows of results (not the foot) that the model said changed.
    std::set<int> changedRows;
    QObject::connect(m_window->Model(), &QAbstractItemModel::dataChanged, m_window.get(),
                     [&](const QModelIndex& first, const QModelIndex& last) {
                         for (int row = first.row(); row <= last.row(); ++row)
                             if (row < m_window->Model()->PupilCount())
                                 changedRows.insert(row);
                     });
    QString replaced;
    const struct {
        const char* name;
        std::function<void()> change;
        int resets;  // of the model, since the last step
        int inserted;
        std::set<int> changed;  // rows of results whose cells changed
    } steps[] = {
        {"a result lands in the middle of the time order",
         [&] {
             replaced = m_dir.Add(Record("geo.kvil", kGeoBest,
                                         {"2026-12-24T09:07:00+03:00", "Зайцева", "Ева", "7", "Б", {2, 0, 3}, "5"}));
         },
         0, 1},
        {"one lands under a filter", [&] {
             Type(m_window->FilterBox(), QStringLiteral("7"));
             m_dir.Add(Record("geo.kvil", kGeoBest, {"2026-12-24T09:40:00+03:00", "Орлова", "Вера", "7", "А", {0, 0, 1}, "2"}));
         }, 0, 1},
        {"one the filter leaves out", [&] {
             m_dir.Add(Record("geo.kvil", kGeoBest, {"2026-12-24T09:41:00+03:00", "Белов", "Лев", "9", "А", {2, 1, 3}, "5"}));
         }, 0, 1},
        {"a result is replaced", [&] {
             const QString part = m_dir.Write(".replacing", ResultFileBytes(Record(
                 "geo.kvil", kGeoBest, {"2026-12-24T09:07:00+03:00", "Зайцева", "Ева", "7", "Б", {0, 0, 0}, "2"})));
             ASSERT_TRUE(QFile::remove(replaced));
             ASSERT_TRUE(QFile::rename(part, replaced));
         }, 0, 1},
        {"a result is renamed in", [&] {
             const QString part = m_dir.Write(".arriving", ResultFileBytes(Record(
                 "geo.kvil", kGeoBest, {"2026-12-24T09:42:00+03:00", "Гусев", "Ян", "7", "В", {1, 1, 1}, "3"})));
             ASSERT_TRUE(QFile::rename(part, m_dir.FilePath(QStringLiteral("20261224-094200-Gusev-r99.tsv"))));
         }, 0, 1},
        {"a result goes", [&] { ASSERT_TRUE(m_dir.Remove(replaced)); }, 0, 0},
        {"a pupil's second try brings the column of tries", [&] {
             m_dir.Add(Record("geo.kvil", kGeoBest, {"2026-12-24T09:50:00+03:00", "Иванов", "Пётр", "7", "А", {2, 1, 3}, "5"}));
         }, 1, 0},
        // Иванов's first two tries become "1 из 3" and "2 из 3".
        {"the tries go on", [&] {
             m_dir.Add(Record("geo.kvil", kGeoBest, {"2026-12-24T09:55:00+03:00", "Иванов", "Пётр", "7", "А", {0, 1, 0}, "2"}));
         }, 0, 1, {0, 7}},
        {"another test lands", [&] {
             m_dir.Add(Record("music.kvil", {1}, {"2026-12-24T11:00:00+03:00", "Орлов", "Глеб", "8", "В", {1}, ""}));
         }, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        resets.clear();
        inserted.clear();
        changedRows.clear();
        step.change();
        Watch();
        EXPECT_EQ(changedRows, step.changed);
        EXPECT_EQ(m_window->TestChooser()->currentText(), geo);
        EXPECT_EQ(Shown(*m_window), fresh());
        EXPECT_EQ(resets.count(), step.resets);
        EXPECT_EQ(inserted.count(), step.inserted);
    }
}

// A re-scan of a folder where nothing changed changes nothing shown.
TEST_F(ResultsWindowTest, AnUnchangedFolderChangesNothing) {
    QSignalSpy resets(m_window->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(m_window->Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_window->Model(), &QAbstractItemModel::rowsInserted);
    m_window->Rescan();
    m_window->Rescan();
    EXPECT_EQ(resets.count() + changed.count() + inserted.count(), 0);
}

// A window whose watcher cannot follow its folder.
class CUnwatchedResultsWindow : public CResultsWindow {
public:
    using CResultsWindow::CResultsWindow;

protected:
    bool WatchFolder() override { return false; }
};

// The folder is read every so often only where the watcher cannot follow it.
TEST_F(ResultsWindowTest, OnlyAFolderTheWatcherCannotFollowIsPolled) {
    EXPECT_FALSE(m_window->Polls());
    CDrivenClock clock;
    CRecordingResultsFeedback feedback;
    CUnwatchedResultsWindow window(m_dir.Path(), feedback, clock);
    ASSERT_TRUE(window.Open(nullptr));
    EXPECT_TRUE(window.Polls());
    window.TestChooser()->setCurrentIndex(window.TestChooser()->findText(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна")));
    m_dir.Add(Record("geo.kvil", kGeoBest, {"2026-12-24T09:30:00+03:00", "Зайцева", "Ева", "7", "Б", {2, 1, 1}, "4"}));
    QCoreApplication::processEvents();
    clock.Advance(CResultsWindow::kPollMs - 1);
    EXPECT_EQ(window.Model()->PupilCount(), 4);
    clock.Advance(1);
    EXPECT_EQ(window.Model()->PupilCount(), 5);
}

// The skipped files are a panel the teacher opens, each file with its reason, and a name that
// carries control characters shows them as '?', in the panel as in the table.
TEST_F(ResultsWindowTest, TheSkippedFilesAreAPanelWithTheirReasons) {
    QPushButton* button = m_window->SkippedButton();
    QTreeWidget* panel = m_window->SkippedPanel();
    ASSERT_TRUE(button->isVisibleTo(m_window.get()));
    EXPECT_EQ(button->text(), QStringLiteral("Пропущено файлов: 2"));
    EXPECT_FALSE(panel->isVisibleTo(m_window.get()));
    button->click();
    EXPECT_TRUE(panel->isVisibleTo(m_window.get()));
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    const QStringList damaged = SkippedLine(kDamagedName, kDamagedBytes).split(QStringLiteral(": ")).mid(1);
    EXPECT_EQ(panel->topLevelItem(0)->text(0), QString::fromStdString(kDamagedName));
    EXPECT_EQ(panel->topLevelItem(0)->text(1), damaged.join(QStringLiteral(": ")));
    EXPECT_EQ(panel->topLevelItem(1)->text(0), QString::fromStdString(kForeignName));

    m_dir.Write("\x1b[2Jfake\x07.tsv", "x");
    CResultRecord hostile = Record("geo.kvil", kGeoBest, kGeoPupils[0]);
    hostile.surname = std::string("Зло\x1b[2J\0й", 13);
    m_dir.Add(hostile, "zz-hostile.tsv");
    Watch();
    ASSERT_EQ(panel->topLevelItemCount(), 3);
    EXPECT_EQ(panel->topLevelItem(0)->text(0), QStringLiteral("?[2Jfake?.tsv"));
    EXPECT_EQ(button->text(), QStringLiteral("Пропущено файлов: 3"));
    ChooseTest(QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    EXPECT_TRUE(Surnames().contains(QStringLiteral("Зло?[2J?й")));

    // A folder of nothing skipped has no button and closes the panel.
    for (const std::string& name : {kDamagedName, kForeignName, std::string("\x1b[2Jfake\x07.tsv")})
        ASSERT_TRUE(m_dir.Remove(m_dir.FilePath(QString::fromStdString(name))));
    Watch();
    EXPECT_FALSE(button->isVisibleTo(m_window.get()));
    EXPECT_FALSE(panel->isVisibleTo(m_window.get()));
}

// The button prepares the folder for a room and says what that means; a folder it cannot prepare
// is told with the reason.
TEST_F(ResultsWindowTest, ThePrepareButtonMakesTheFolderARoomsAndExplainsIt) {
    m_window->PrepareButton()->click();
    struct stat info {};
    ASSERT_EQ(::stat(m_dir.Path().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 01733u);
    ASSERT_FALSE(m_feedback.m_events.empty());
    EXPECT_EQ(m_feedback.m_events.back(),
              "message:" + PreparedJournalText(m_dir.Path().toStdString()));

    CJournalDir other;
    other.Write("x", "x");
    CResultsWindow gone(other.FilePath(QStringLiteral("x")) + QStringLiteral("/res"), m_feedback, m_clock);
    gone.PrepareButton()->click();
    EXPECT_EQ(m_feedback.m_events.back(),
              "message:Папка " + other.FilePath(QStringLiteral("x")).toStdString() +
                  "/res не подготовлена: часть пути — не папка.");
}

// A test of 10,000 questions: the table has a column for each, the chart shows a slice of them
// with a scroll bar, their numbers thinned to what fits, and the current question is always shown.
TEST(ResultsWindowLargeTest, ATestOfTenThousandQuestionsShowsASliceOfItsBars) {
    CJournalDir dir;
    const std::vector<std::int64_t> best(10000, 1);
    for (int p = 0; p < 3; ++p) {
        const std::string finished = "2026-12-24T09:0" + std::to_string(p) + ":00+03:00";
        // Three pupils, not one pupil's three tries.
        const std::string surname = "Ученик" + std::to_string(p);
        const CPupil pupil{finished.c_str(), surname.c_str(), "", "7", "А", std::vector<std::int64_t>(10000, p % 2), ""};
        dir.Add(Record("big.kvil", best, pupil));
    }
    CDrivenClock clock;
    CRecordingResultsFeedback feedback;
    CResultsWindow window(dir.Path(), feedback, clock);
    QString error;
    ASSERT_TRUE(window.Open(&error)) << error.toStdString();
    window.resize(900, 700);
    window.show();
    ASSERT_EQ(window.Model()->QuestionCount(), 10000);
    CJournalChart* chart = window.Chart();
    EXPECT_EQ(chart->QuestionCount(), 10000);
    EXPECT_EQ(chart->Bars(CBarKind::Usual)->count(), CJournalChart::kShownBars);
    EXPECT_TRUE(chart->ScrollBar()->isVisibleTo(&window));
    EXPECT_EQ(chart->ScrollBar()->maximum(), 10000 - CJournalChart::kShownBars);
    // Five-digit numbers under sixty bars of a chart this wide: not every one of them.
    QStringList numbers;
    for (const QString& label : chart->ShownLabels())
        if (!label.isEmpty())
            numbers << label;
    EXPECT_LT(numbers.size(), CJournalChart::kShownBars);
    EXPECT_GT(numbers.size(), 1);
    chart->ScrollBar()->setValue(5000);
    EXPECT_EQ(chart->FirstShown(), 5000);
    EXPECT_EQ(chart->Averages()->points().front(), QPointF(0, 1.0 / 3.0));
    // Choosing the last question from the table's side scrolls the chart to it.
    window.SelectQuestion(9999);
    EXPECT_EQ(chart->FirstShown(), 10000 - CJournalChart::kShownBars);
    EXPECT_EQ(chart->CurrentQuestion(), 9999);
    EXPECT_TRUE(chart->Bars(CBarKind::Usual)->isBarSelected(CJournalChart::kShownBars - 1));
    // The keys go on past the slice.
    chart->ShowFrom(0);
    chart->SetCurrentQuestion(CJournalChart::kShownBars - 1);
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(chart->CurrentQuestion(), CJournalChart::kShownBars);
    EXPECT_EQ(chart->FirstShown(), 1);
}

TEST_F(ResultsWindowTest, EveryControlHasAnAccessibleNameAndTabReachesTableAndChart) {
    std::vector<QWidget*> controls = {m_window->TestChooser(), m_window->FilterBox(), m_window->Table(),
                                      m_window->Chart(), m_window->Summary()};
    if (m_window->SkippedButton()->isVisibleTo(m_window.get()))
        controls.push_back(m_window->SkippedButton());
    controls.push_back(m_window->PrepareButton());
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
    }
    // The order Tab takes them in, from the test chooser on.
    std::vector<QWidget*> order;
    QWidget* widget = m_window->TestChooser();
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(m_window.get()) &&
            widget->isEnabled())
            order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != m_window->TestChooser() && order.size() < 20);
    EXPECT_EQ(order, controls);
}

}  // namespace

namespace {

// Qt's clock reads away from the interface and hands the outcome back to it, even to a window
// that has gone meanwhile.
TEST(QtClockTest, WorkRunsAsideAndItsEndOnTheInterfaceThread) {
    CQtClock clock;
    std::thread::id workThread, doneThread;
    bool done = false;
    clock.RunAside([&] { workThread = std::this_thread::get_id(); },
                   [&] {
                       doneThread = std::this_thread::get_id();
                       done = true;
                   });
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(done);  // not before the event loop runs it
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(done);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(doneThread, std::this_thread::get_id());
}

TEST(QtClockTest, AWindowClosedWhileItReadsTakesNothingBack) {
    CJournalDir dir;
    WriteFixture(dir);
    CQtClock clock;
    CRecordingResultsFeedback feedback;
    auto window = std::make_unique<CResultsWindow>(dir.Path(), feedback, clock);
    ASSERT_TRUE(window->Open(nullptr));
    dir.Add(Record("geo.kvil", kGeoBest,
                   {"2026-12-24T09:30:00+03:00", "Зайцева", "Ева", "7", "Б", {2, 1, 1}, "4"}));
    window->Rescan();
    window.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(feedback.m_events.empty());
}

TEST(QtClockTest, ARescanAskedForWhileOneRunsFollowsIt) {
    CJournalDir dir;
    WriteFixture(dir);
    CQtClock clock;
    CRecordingResultsFeedback feedback;
    CResultsWindow window(dir.Path(), feedback, clock);
    ASSERT_TRUE(window.Open(nullptr));
    window.Rescan();
    dir.Add(Record("history.kvil", {1, 1},
                   {"2026-12-24T10:30:00+03:00", "Зайцева", "Ева", "8", "В", {1, 1}, ""}));
    window.Rescan();  // while the first may still read: it comes after
    for (int i = 0; i < 2; ++i) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(window.Model()->PupilCount(), 2);
}

}  // namespace

// A drawn test whose file lies beside the journal folder: the summary's α is over its pools (as
// the item analysis computes it by hand, 200 · (1 − 15/19)); without that file, none.
TEST(ResultsWindowPoolsTest, TheSummarysAlphaOfADrawnTestIsOverItsPools) {
    const CTempFolder parent;
    const std::string file = parent.Write("drawn.kvil", "@QUESTION RADIO\n@CASE 2 \"а\"\n@CASE 0 \"б\"\n#! DRAW 1\n"
                                                        "@QUESTION RADIO\n@CASE 1 \"в\"\n@CASE 0 \"г\"\n"
                                                        "@QUESTION RADIO\n@CASE 1 \"д\"\n@CASE 0 \"е\"\n"
                                                        "@QUESTION RADIO\n@CASE 1 \"ж\"\n@CASE 0 \"з\"\n");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(parent.Path("journal"))));
    const std::string digest = LoadTestFile(file).digest;
    const std::vector<std::pair<std::vector<std::int64_t>, std::vector<bool>>> pupils = {
        {{2, 1, 0, 0}, {true, true, false, false}}, {{0, 0, 0, 0}, {true, false, true, false}},
        {{1, 0, 0, 1}, {true, false, false, true}}, {{2, 0, 0, 0}, {true, true, false, false}}};
    int n = 0;
    for (const auto& [points, given] : pupils) {
        CResultRecord record = Record("drawn.kvil", {2, 1, 1, 1}, kGeoPupils[n]);
        record.points = points;
        record.given = given;
        record.total = points[0] + points[1] + points[2] + points[3];
        record.maximum = 3;
        record.digest = digest;
        parent.Write("journal/" + ResultFileName(record, "p" + std::to_string(++n)), ResultFileBytes(record));
    }
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside);
        if (!beside)
            ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
        CDrivenClock clock;
        CRecordingResultsFeedback feedback;
        CResultsWindow window(QString::fromStdString(parent.Path("journal")), feedback, clock);
        QString error;
        ASSERT_TRUE(window.Open(&error)) << error.toStdString();
        EXPECT_EQ(window.Summary()->text().contains(QStringLiteral(" · α: 42,11 %")), beside)
            << window.Summary()->text().toStdString();
        EXPECT_EQ(window.Summary()->text().contains(QStringLiteral("α")), beside);
    }
}
namespace {

// A pupil who tried twice: the table numbers the tries, the figures count the best one and say
// so, and the pupils of the test's class list without a result are named under the figures.
TEST(ResultsWindowTriesTest, APupilsTwoTriesAndThePupilsWhoDidNotWrite) {
    CTempFolder top;
    top.Write("geo.kvil", "#! JOURNAL \"results\"\n#! PUPILS \"7.txt\"\n@QUESTION RADIO\n@CASE 2 \"да\"\n");
    top.Write("7.txt", "7;А;Иванов;Пётр\n7;А;Сидоров;Илья\n7;Б;Петрова;Анна\n");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(top.Path("results"))));
    const CPupil tries[] = {
        {"2026-12-24T09:00:00+03:00", "Иванов", "Пётр", "7", "А", {0}, ""},
        {"2026-12-24T09:05:00+03:00", "Петрова", "Анна", "7", "Б", {2}, ""},
        {"2026-12-24T09:10:00+03:00", "Иванов", "Пётр", "7", "А", {2}, ""},
    };
    int n = 0;
    for (const CPupil& pupil : tries) {
        const CResultRecord record = Record("geo.kvil", {2}, pupil);
        top.Write("results/" + ResultFileName(record, "t" + std::to_string(++n)), ResultFileBytes(record));
    }
    CDrivenClock clock;
    CRecordingResultsFeedback feedback;
    CResultsWindow window(QString::fromStdString(top.Path("results")), feedback, clock);
    ASSERT_TRUE(window.Open(nullptr));
    const QAbstractItemModel& shown = *window.Table()->model();
    // The try's number stands between the grade and the owner of the file.
    ASSERT_EQ(shown.columnCount(), 11);
    EXPECT_EQ(shown.headerData(9, Qt::Horizontal).toString(), QStringLiteral("попытка"));
    EXPECT_EQ(shown.headerData(10, Qt::Horizontal).toString(), QStringLiteral("владелец"));
    QStringList numbers;
    for (int row = 0; row < 3; ++row)
        numbers << shown.index(row, 9).data().toString();
    EXPECT_EQ(numbers, (QStringList{"1 из 2", "1", "2 из 2"}));
    EXPECT_EQ(window.Summary()->text(),
              QStringLiteral("учеников: 2 · средний балл: 2 из 2 · медиана: 2 · в итогах: лучшая попытка каждого "
                             "ученика"));
    EXPECT_FALSE(window.Absent()->isHidden());
    EXPECT_EQ(window.Absent()->text(), QStringLiteral("не писали: Сидоров Илья (7А)"));
}

// Without a class list beside the test nobody is named.
TEST(ResultsWindowTriesTest, WithoutAClassListNobodyIsNamed) {
    CJournalDir dir;
    WriteFixture(dir);
    CDrivenClock clock;
    CRecordingResultsFeedback feedback;
    CResultsWindow window(dir.Path(), feedback, clock);
    ASSERT_TRUE(window.Open(nullptr));
    EXPECT_TRUE(window.Absent()->isHidden());
    EXPECT_EQ(window.Table()->model()->columnCount(), 11);  // history.kvil: two questions, the owner, no tries
}

}  // namespace
