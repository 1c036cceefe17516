// SPDX-License-Identifier: GPL-3.0-or-later
// The item analysis under the class table: its rows, the questions marked for revision in the
// table and on the chart, and every figure following the filter.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QBrush>
#include <QScatterSeries>
#include <QTableView>

#include "Journal.h"
#include "JournalChart.h"
#include "JournalFixture.h"
#include "JournalModel.h"
#include "JournalProxy.h"

namespace {

QString Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role).toString();
}

class JournalFiguresTest : public ::testing::Test {
protected:
    void Show(CJournalDir& dir, const char* name) {
        CJournalFolderReader reader(dir.Path().toStdString());
        std::string error;
        ASSERT_TRUE(reader.Read(error)) << error;
        m_tests = GroupByTest(reader.Folder().results);
        for (const CJournalTest& test : m_tests)
            if (test.test == name)
                m_model.SetTest(&test);
        m_proxy.setSourceModel(&m_model);
        ASSERT_GT(m_model.rowCount(), 0);
    }
    int FootRow(int foot) const { return m_model.PupilCount() + foot; }

    std::vector<CJournalTest> m_tests;
    CJournalModel m_model;
    CJournalProxy m_proxy;
};

// Three questions that tell the strong pupils from the weak, and one everybody gets right.
void WriteTellingTest(CJournalDir& dir) {
    const std::vector<std::int64_t> best = {1, 1, 1, 1};
    const CPupil pupils[] = {
        {"2026-12-24T09:00:00+03:00", "Аксёнов", "Ян", "7", "А", {1, 1, 1, 1}, ""},
        {"2026-12-24T09:01:00+03:00", "Белова", "Ия", "7", "А", {1, 1, 1, 1}, ""},
        {"2026-12-24T09:02:00+03:00", "Волков", "Лев", "7", "Б", {0, 0, 0, 1}, ""},
        {"2026-12-24T09:03:00+03:00", "Громова", "Ада", "7", "Б", {0, 0, 0, 1}, ""},
    };
    for (const CPupil& pupil : pupils)
        dir.Add(Record("telling.kvil", best, pupil));
}

TEST_F(JournalFiguresTest, OnlyTheQuestionsMarkedForRevisionStandOutWithTheirMarks) {
    CJournalDir dir;
    WriteTellingTest(dir);
    Show(dir, "telling.kvil");
    const QBrush foot = m_model.index(FootRow(CJournalModel::kAverageFoot), 0).data(Qt::BackgroundRole).value<QBrush>();
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const int column = m_model.QuestionColumn(q);
        const bool marked = q == 3;
        EXPECT_EQ(m_model.RevisionMarks(q).isEmpty(), !marked);
        for (const int row : {CJournalModel::kFacilityFoot, CJournalModel::kDiscriminationFoot,
                              CJournalModel::kEfficiencyFoot}) {
            const QBrush background =
                m_model.index(FootRow(row), column).data(Qt::BackgroundRole).value<QBrush>();
            EXPECT_EQ(background != foot, marked) << row;
        }
        EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kFacilityFoot), column), marked ? "100" : "50");
        EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kDiscriminationFoot), column), marked ? "" : "100");
        EXPECT_EQ(m_model.QuestionFigures(q).revision, m_model.RevisionMarks(q));
    }
    EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kFacilityFoot), m_model.QuestionColumn(3), Qt::ToolTipRole),
              QStringLiteral("Вопрос 4: стоит пересмотреть — почти все отвечают верно"));

    CJournalChart chart;
    std::vector<CQuestionBar> bars;
    for (int q = 0; q < 4; ++q)
        bars.push_back(m_model.QuestionFigures(q));
    chart.SetQuestions(bars);
    ASSERT_EQ(chart.Revisions()->count(), 1);
    EXPECT_EQ(chart.Revisions()->at(0).x(), 3);
    EXPECT_TRUE(chart.BarToolTip(3).endsWith(QStringLiteral("; стоит пересмотреть: почти все отвечают верно")));
    EXPECT_FALSE(chart.BarToolTip(0).contains(QStringLiteral("пересмотреть")));
}

TEST_F(JournalFiguresTest, TheFiguresTheSummaryAndTheCsvCountThePupilsTheFilterKeeps) {
    CJournalDir dir;
    WriteFixture(dir);
    Show(dir, "geo.kvil");
    const int q1 = m_model.QuestionColumn(0);
    const int q3 = m_model.QuestionColumn(2);
    const struct {
        const char* filter;
        int counted;
        const char* average3;  // of question 3
        const char* facility3;
        const char* summaryStart;
        int csvRows;  // pupils in the CSV
    } cases[] = {
        {"", 4, "1,5", "50", "учеников: 4 · средний балл: 4,25 из 6", 4},
        // Иванов 2 1 0 and Кузнецова 2 1 2: question 1 everybody gets right, a variance of 0.
        {"7а", 2, "1", "33,33", "Отбор: 7а, учеников: 2 · средний балл: 4 из 6", 2},
        {"10", 1, "1", "33,33", "Отбор: 10, учеников: 1 · средний балл: 3 из 6", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        m_proxy.SetFilterText(QString::fromUtf8(c.filter));
        EXPECT_EQ(m_model.CountedPupils(), c.counted);
        EXPECT_EQ(m_proxy.rowCount(), c.counted + CJournalModel::kFootRows);
        EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kAverageFoot), q3), c.average3);
        EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kFacilityFoot), q3), c.facility3);
        EXPECT_TRUE(m_model.SummaryText().startsWith(QString::fromUtf8(c.summaryStart))) << m_model.SummaryText().toStdString();
        const std::string csv = m_model.CsvBytes();
        int pupils = 0;
        for (const CPupil& pupil : kGeoPupils)
            pupils += csv.find(pupil.surname) != std::string::npos;
        EXPECT_EQ(pupils, c.csvRows);
    }
    m_proxy.SetFilterText(QStringLiteral("7а"));
    EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kDiscriminationFoot), q1), "");
}

TEST_F(JournalFiguresTest, EachFigureCellIsNamedByItsValue) {
    CJournalDir dir;
    WriteFixture(dir);
    Show(dir, "geo.kvil");
    QTableView view;
    view.setModel(&m_proxy);
    view.show();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    for (int foot = 0; foot < CJournalModel::kFootRows; ++foot)
        for (int column = 0; column < m_model.TotalColumn(); ++column) {
            const int row = m_proxy.mapFromSource(m_model.index(FootRow(foot), column)).row();
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), Cell(m_model, FootRow(foot), column)) << foot << ' ' << column;
        }
    EXPECT_EQ(table->tableInterface()->cellAt(m_proxy.rowCount() - 2, m_model.QuestionColumn(0))->text(QAccessible::Name),
              QStringLiteral("25,82"));
}

TEST_F(JournalFiguresTest, UnderAFilterAPupilsTriesCountAsTheJournalChooses) {
    CJournalDir dir;
    const std::vector<std::int64_t> best = {2};
    // Волков of 7Б tries twice; the best try counts: 2, not 0.
    dir.Add(Record("tries.kvil", best, {"2026-12-24T09:00:00+03:00", "Волков", "Лев", "7", "Б", {0}, ""}));
    dir.Add(Record("tries.kvil", best, {"2026-12-24T09:10:00+03:00", "Волков", "Лев", "7", "Б", {2}, ""}));
    dir.Add(Record("tries.kvil", best, {"2026-12-24T09:05:00+03:00", "Аксёнов", "Ян", "7", "А", {1}, ""}));
    Show(dir, "tries.kvil");
    const int q = m_model.QuestionColumn(0);
    EXPECT_EQ(m_model.CountedPupils(), 2);
    EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kAverageFoot), q), "1,5");
    m_proxy.SetFilterText(QStringLiteral("7б"));
    EXPECT_EQ(m_proxy.rowCount(), 2 + CJournalModel::kFootRows);  // both tries are shown
    EXPECT_EQ(m_model.CountedPupils(), 1);  // one of them counts
    EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kAverageFoot), q), "2");
    EXPECT_EQ(Cell(m_model, FootRow(CJournalModel::kFacilityFoot), q), "100");
    EXPECT_TRUE(m_model.SummaryText().startsWith(QStringLiteral("Отбор: 7б, учеников: 1 ·")));
}

}  // namespace
