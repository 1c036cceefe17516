// SPDX-License-Identifier: GPL-3.0-or-later
// The class table as a model: the rows and figures of a test as the journal has them, the sort
// and the filter with the foot rows always last, and live updates that change only what changed.
#include <gtest/gtest.h>

#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "Journal.h"
#include "JournalFixture.h"
#include "JournalModel.h"
#include "JournalProxy.h"

namespace {

QStringList Row(const QAbstractItemModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

std::vector<QStringList> Table(const QAbstractItemModel& model) {
    std::vector<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(Row(model, row));
    return rows;
}

const QStringList kFoot = {"среднее", "доля лучших", "лёгкость, %", "различение", "эффективность"};

class JournalModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixture(m_dir);
        Read();
    }
    void Read() {
        std::string error;
        ASSERT_TRUE(m_reader.Read(error)) << error;
        m_tests = GroupByTest(m_reader.Folder().results);
    }
    const CJournalTest& Test(const char* name) const {
        for (const CJournalTest& test : m_tests)
            if (test.test == name)
                return test;
        throw std::runtime_error(name);
    }
    void Show(const char* name) {
        m_model.SetTest(&Test(name));
        m_proxy.setSourceModel(&m_model);
    }

    CJournalDir m_dir;
    CJournalFolderReader m_reader{m_dir.Path().toStdString()};
    std::vector<CJournalTest> m_tests;
    CJournalModel m_model;
    CJournalProxy m_proxy;
};

TEST_F(JournalModelTest, TheRowsAndFiguresOfATestAreTheJournals) {
    ASSERT_EQ(m_tests.size(), 2u);
    EXPECT_EQ(TestTitle(m_tests[0]), QStringLiteral("history.kvil, вопросов: 2, версия неизвестна"));  // the newest first
    EXPECT_EQ(TestTitle(m_tests[1]), QStringLiteral("geo.kvil, вопросов: 3, версия неизвестна"));
    Show("geo.kvil");
    QStringList header;
    for (int column = 0; column < m_model.columnCount(); ++column)
        header << m_model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(header,
              (QStringList{"время", "фамилия", "имя", "класс", "буква", "1", "2", "3", "итого", "максимум",
                           "оценка", "владелец"}));
    EXPECT_EQ(Table(m_model), kGeoTable);
    for (int row = 0; row < m_model.rowCount(); ++row)
        EXPECT_EQ(m_model.index(row, 0).data(CJournalModel::FootRole).toBool(), row >= 4) << row;

    const struct { double share, average, best; } questions[] = {{0.75, 1.75, 2}, {1, 1, 1}, {0.25, 1.5, 3}};
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        const CQuestionBar bar = m_model.QuestionFigures(q);
        EXPECT_DOUBLE_EQ(bar.bestShare, questions[q].share);
        EXPECT_DOUBLE_EQ(bar.average, questions[q].average);
        EXPECT_DOUBLE_EQ(bar.best, questions[q].best);
    }
    EXPECT_DOUBLE_EQ(m_model.Figures().totalMedian, 4);
    EXPECT_EQ(
        m_model.SummaryText(),
        QStringLiteral("учеников: 4 · средний балл: 4,25 из 6 · медиана: 4 · оценки: 5 — 1, 4 — 1, 3 — 2 · α: 22,22 %"));
    // The foot cells of a question say what its bar says, for whoever cannot see the chart.
    EXPECT_TRUE(m_model.index(5, 6).data(Qt::ToolTipRole).toString().contains(QStringLiteral("лёгкий")));
    EXPECT_TRUE(m_model.index(5, 7).data(Qt::ToolTipRole).toString().contains(QStringLiteral("трудный")));
    EXPECT_EQ(m_model.SuggestedFileName(), QStringLiteral("geo.csv"));
}

TEST_F(JournalModelTest, DamagedAndForeignFilesAreSkippedNeverRows) {
    std::vector<std::string> names;
    for (const CSkippedFile& file : m_reader.Folder().skipped) {
        names.push_back(file.name);
        EXPECT_FALSE(file.reason.Empty()) << file.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{kDamagedName, kForeignName}));
    Show("geo.kvil");
    EXPECT_EQ(m_model.PupilCount(), 4);
}

TEST_F(JournalModelTest, ATestWithoutAScaleCountsNoGrades) {
    Show("history.kvil");
    EXPECT_EQ(
        Table(m_model),
        (std::vector<QStringList>{
            {"2026-12-24 10:00:00", "Орлов", "Глеб", "8", "В", "1", "0", "1", "2", "", RunningAccount()},
            {"среднее", "", "", "", "", "1", "0", "1", "", "", ""},
            {"доля лучших", "", "", "", "", "100%", "0%", "", "", "", ""},
            // One pupil: a facility, but no spread to tell anybody apart.
            {"лёгкость, %", "", "", "", "", "100", "0", "", "", "", ""},
            {"различение", "", "", "", "", "", "", "", "", "", ""},
            {"эффективность", "", "", "", "", "", "", "", "", "", ""}}));
    EXPECT_EQ(m_model.SummaryText(), QStringLiteral("учеников: 1 · средний балл: 1 из 2 · медиана: 1"));
}

TEST_F(JournalModelTest, SortingByAnyColumnKeepsTheFootRowsLast) {
    Show("geo.kvil");
    const struct {
        const char* name;
        int column;
        Qt::SortOrder order;
        QStringList surnames;
    } cases[] = {
        {"total, highest first", 8, Qt::DescendingOrder, {"Петрова", "Кузнецова", "Иванов", "Сидоров"}},
        {"total, lowest first", 8, Qt::AscendingOrder, {"Иванов", "Сидоров", "Кузнецова", "Петрова"}},
        {"class as a number", 3, Qt::AscendingOrder, {"Иванов", "Петрова", "Кузнецова", "Сидоров"}},
        {"class, highest first", 3, Qt::DescendingOrder, {"Сидоров", "Иванов", "Петрова", "Кузнецова"}},
        {"surname", 1, Qt::AscendingOrder, {"Иванов", "Кузнецова", "Петрова", "Сидоров"}},
        {"a question", 7, Qt::DescendingOrder, {"Петрова", "Кузнецова", "Сидоров", "Иванов"}},
        {"time, latest first", 0, Qt::DescendingOrder, {"Кузнецова", "Сидоров", "Петрова", "Иванов"}},
        {"grade", 10, Qt::DescendingOrder, {"Петрова", "Кузнецова", "Иванов", "Сидоров"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_proxy.sort(c.column, c.order);
        EXPECT_EQ(Column(m_proxy, 1).mid(0, 4), c.surnames);
        EXPECT_EQ(Column(m_proxy, 0).mid(4), kFoot);
    }
}

TEST_F(JournalModelTest, TheFilterNarrowsBySurnameOrClassAsTyped) {
    Show("geo.kvil");
    const struct {
        const char* text;
        QStringList surnames;
    } cases[] = {
        {"", {"Иванов", "Петрова", "Сидоров", "Кузнецова"}},
        {"пет", {"Петрова"}},
        {"ИВАН", {"Иванов"}},
        {"ова", {"Петрова", "Кузнецова"}},
        {"10", {"Сидоров"}},
        {"7а", {"Иванов", "Кузнецова"}},
        {" 7  Б ", {"Петрова"}},
        {"Глеб", {}},  // names are not searched
        {"ъ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_proxy.SetFilterText(QString::fromUtf8(c.text));
        QStringList column = Column(m_proxy, 1);
        EXPECT_EQ(column.mid(0, column.size() - CJournalModel::kFootRows), c.surnames);
        EXPECT_EQ(Column(m_proxy, 0).mid(column.size() - CJournalModel::kFootRows), kFoot);
    }
}

TEST_F(JournalModelTest, ALiveUpdateChangesOnlyTheRowsThatCameOrWent) {
    Show("geo.kvil");
    m_proxy.sort(8, Qt::DescendingOrder);
    m_proxy.SetFilterText(QStringLiteral("7"));
    QItemSelectionModel selection(&m_proxy);
    const QModelIndex petrova = m_proxy.index(0, 1);
    ASSERT_EQ(petrova.data().toString(), QStringLiteral("Петрова"));
    selection.select(petrova, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    const auto selectedSurnames = [&] {
        QStringList surnames;
        for (const QModelIndex& index : selection.selectedRows(1))
            surnames << index.data().toString();
        return surnames;
    };

    // A result that lands in the middle of the time order, and one of another class.
    const QString late = m_dir.Add(Record(
        "geo.kvil", kGeoBest, {"2026-12-24T09:12:00+03:00", "Зайцева", "Ева", "7", "Б", {2, 1, 3}, "5"}));
    m_dir.Add(Record("geo.kvil", kGeoBest,
                     {"2026-12-24T09:20:00+03:00", "Орлова", "Вера", "8", "А", {0, 0, 0}, "2"}));
    Read();
    m_model.SetTest(&Test("geo.kvil"));
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[0][1].toInt(), 3);  // Зайцева between Сидоров and Кузнецова
    EXPECT_EQ(inserted[1][1].toInt(), 5);
    EXPECT_EQ(Column(m_model, 1).mid(0, 6),
              (QStringList{"Иванов", "Петрова", "Сидоров", "Зайцева", "Кузнецова", "Орлова"}));
    EXPECT_EQ(Column(m_proxy, 1).mid(0, 4), (QStringList{"Петрова", "Зайцева", "Кузнецова", "Иванов"}));
    EXPECT_EQ(Column(m_proxy, 0).mid(4), kFoot);
    EXPECT_EQ(selectedSurnames(), QStringList{"Петрова"});
    // The figures count the four of class 7 the filter keeps, the new one among them.
    EXPECT_EQ(Row(m_model, 6).mid(5, 4), (QStringList{"2", "1", "2", "5"}));
    m_proxy.SetFilterText({});
    EXPECT_EQ(Row(m_model, 6).mid(5, 4), (QStringList{"1,5", "0,83", "1,5", "3,83"}));
    m_proxy.SetFilterText(QStringLiteral("7"));

    m_dir.Remove(late);
    m_dir.Write("20261224-092500-Half-cccccc.tsv", "finished\ttest\tsurname\tname\tclass\n");
    Read();
    m_model.SetTest(&Test("geo.kvil"));
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(m_model.PupilCount(), 5);
    EXPECT_EQ(Column(m_proxy, 1).mid(0, 3), (QStringList{"Петрова", "Кузнецова", "Иванов"}));
    EXPECT_EQ(m_proxy.rowCount(), 3 + CJournalModel::kFootRows);
    EXPECT_EQ(selectedSurnames(), QStringList{"Петрова"});
    EXPECT_EQ(m_reader.Folder().skipped.size(), 3u);

    // Another test resets the table.
    m_model.SetTest(&Test("history.kvil"));
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(JournalModelTest, AResultRewrittenInPlaceChangesItsRowOnly) {
    Show("geo.kvil");
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    // The same finishing with the same total, its points otherwise spread.
    CPupil ivanov = kGeoPupils[0];
    ivanov.points = {0, 1, 2};
    const CResultRecord record = Record("geo.kvil", kGeoBest, ivanov);
    const QString path = m_dir.FilePath(
        QString::fromStdString(ResultFileName(Record("geo.kvil", kGeoBest, kGeoPupils[0]), "r1")));
    ASSERT_TRUE(QFile::exists(path));
    const QString fresh = m_dir.Write(".rewritten", ResultFileBytes(record));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(fresh, path));
    Read();
    m_model.SetTest(&Test("geo.kvil"));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(Row(m_model, 0).mid(5, 3), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(m_model.PupilCount(), 4);
}

}  // namespace

namespace {

// Pupils given some of the questions: the cell of a question not given is empty and sorts as no
// value; a question given to nobody has no figures, no colour and no bar.
TEST(JournalModelDrawTest, QuestionsNotGiven) {
    CResultRecord a =
        Record("draw.kvil", {1, 1, 1}, {"2026-12-24T09:00:00+03:00", "А", "а", "7", "А", {1, 0, 0}, ""});
    a.given = {true, false, false};
    a.total = 1;
    CResultRecord b =
        Record("draw.kvil", {1, 1, 1}, {"2026-12-24T09:05:00+03:00", "Б", "б", "7", "А", {0, 1, 0}, ""});
    b.given = {false, true, false};
    CJournalDir dir;
    dir.Add(a);
    dir.Add(b);
    CJournalFolderReader reader(dir.Path().toStdString());
    std::string error;
    ASSERT_TRUE(reader.Read(error)) << error;
    ASSERT_TRUE(reader.Folder().skipped.empty());
    const std::vector<CJournalTest> tests = GroupByTest(reader.Folder().results);
    ASSERT_EQ(tests.size(), 1u);
    CJournalModel model;
    model.SetTest(&tests[0]);
    EXPECT_EQ(Table(model),
              (std::vector<QStringList>{
                  {"2026-12-24 09:00:00", "А", "а", "7", "А", "1", "", "", "1", "3", "", RunningAccount()},
                  {"2026-12-24 09:05:00", "Б", "б", "7", "А", "", "1", "", "1", "3", "", RunningAccount()},
                  {"среднее", "", "", "", "", "1", "1", "", "1", "", "", ""},
                  {"доля лучших", "", "", "", "", "100%", "100%", "", "", "", "", ""},
                  // Each question over the one pupil given it; the third over nobody.
                  {"лёгкость, %", "", "", "", "", "100", "100", "", "", "", "", ""},
                  {"различение", "", "", "", "", "", "", "", "", "", "", ""},
                  {"эффективность", "", "", "", "", "", "", "", "", "", "", ""},
              }));
    EXPECT_FALSE(model.index(0, model.QuestionColumn(1)).data(CJournalModel::SortRole).isValid());
    EXPECT_EQ(model.index(1, model.QuestionColumn(1)).data(CJournalModel::SortRole).toLongLong(), 1);
    EXPECT_TRUE(model.QuestionFigures(0).given);
    EXPECT_FALSE(model.QuestionFigures(2).given);
    EXPECT_EQ(BarToolTip(model.QuestionFigures(2), 2), QStringLiteral("Вопрос 3: не задавался"));
    const QModelIndex share = model.index(3, model.QuestionColumn(2));
    EXPECT_EQ(share.data(Qt::BackgroundRole), model.index(3, 0).data(Qt::BackgroundRole));
}

}  // namespace
