// SPDX-License-Identifier: GPL-3.0-or-later
// A question's detail beside the table: its texts from the test file of the results' version, its
// answers' points, counts and shares, the typed texts grouped, following the filter; and what it
// says when the test file is not the results' version.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "JournalModel.h"
#include "JournalProxy.h"
#include "QuestionDetail.h"
#include "RecordingResultsFeedback.h"
#include "ResultFile.h"
#include "ResultsTestSupport.h"
#include "ResultsWindow.h"
#include "TempFolder.h"

namespace {

const char kTest[] = "#! KEEP CASE\n"
                     "@QUESTION RADIO\n@TEXT \"Какой город является столицей Франции?\"\n"
                     "@CASE 1 \"Париж\"\n@CASE 0 \"Лион\"\n"
                     "@QUESTION CHECK\n@TEXT \"Реки России\"\n@ITEM 1 0 \"Волга\"\n@ITEM -1 0 \"Днепр\"\n"
                     "@QUESTION WORD\n@TEXT \"Столица Франции?\"\n@ANSWER 2 \"Париж\"\n@ANSWER 1 \"Paris\"\n";

struct CChoice {
    CPupil pupil;
    std::vector<std::string> answers;
};

// Four pupils, two of 7А and two of 7Б; by hand: question 1 Париж 3 of 4, question 2 Волга 2 and
// Днепр 2 (one chose nothing), question 3 "Париж" typed twice (once with blanks and small letters).
const CChoice kChoices[] = {
    {{"2026-12-24T09:00:00+03:00", "Аксёнов", "Ян", "7", "А", {1, 1, 2}, ""}, {"1", "1", ":Париж"}},
    {{"2026-12-24T09:01:00+03:00", "Белова", "Ия", "7", "А", {1, 0, 2}, ""}, {"1", "1,2", ": париж "}},
    {{"2026-12-24T09:02:00+03:00", "Волков", "Лев", "7", "Б", {0, -1, 1}, ""}, {"2", "2", ":Paris"}},
    {{"2026-12-24T09:03:00+03:00", "Громова", "Ада", "7", "Б", {1, 0, 0}, ""}, {"1", "", ":Лион"}},
};

class QuestionDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = m_root.Write("geo.kvil", kTest);
        m_digest = LoadTestFile(path).digest;
        ASSERT_FALSE(m_digest.empty());
        for (const CChoice& choice : kChoices) {
            CResultRecord record = Record("geo.kvil", {1, 1, 2}, choice.pupil);
            record.digest = m_digest;
            record.answers = choice.answers;
            ASSERT_TRUE(WriteResultFile(m_root.Dir(), "results", record).result.Ok());
        }
    }
    QString Journal() const { return QString::fromStdString(m_root.Path("results")); }

    CTempFolder m_root;
    std::string m_digest;
};

TEST_F(QuestionDetailTest, TheTestFileOfTheVersionGivesTheTextsAndPoints) {
    const std::shared_ptr<const CLoadedTest> loaded = FindTestFile(Journal(), "geo.kvil", m_digest);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FindTestFile(Journal(), "geo.kvil", std::string(m_digest.size(), '0')), nullptr);
    EXPECT_EQ(FindTestFile(Journal(), "geo.kvil", ""), nullptr);
    EXPECT_EQ(FindTestFile(Journal(), "gone.kvil", m_digest), nullptr);

    CJournalFolderReader reader(Journal().toStdString());
    std::string error;
    ASSERT_TRUE(reader.Read(error)) << error;
    const std::vector<CJournalTest> tests = GroupByTest(reader.Folder().results);
    ASSERT_EQ(tests.size(), 1u);
    CJournalModel model;
    model.SetTest(&tests[0]);
    EXPECT_EQ(model.headerData(model.QuestionColumn(0), Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Вопрос 1"));
    model.SetTestFile(loaded);
    EXPECT_TRUE(model.headerData(model.QuestionColumn(0), Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral("Вопрос 1: Какой город является столицей Франции?")));

    const CQuestionDescription first = DescribeQuestion(loaded.get(), 0, model.Analysis().questions[0]);
    EXPECT_EQ(first.texts, QStringList{QStringLiteral("Какой город является столицей Франции?")});
    EXPECT_EQ(first.answers, (std::vector<CDetailRow>{{"Париж", "1", 3, 0.75}, {"Лион", "0", 1, 0.25}}));
    EXPECT_TRUE(first.typed.empty());
    EXPECT_TRUE(first.title.startsWith(QStringLiteral("Вопрос 1 · лёгкость 75 %"))) << first.title.toStdString();

    const CQuestionDescription second = DescribeQuestion(loaded.get(), 1, model.Analysis().questions[1]);
    EXPECT_EQ(second.answers, (std::vector<CDetailRow>{{"Волга", "1", 2, 0.5}, {"Днепр", "-1", 2, 0.5}}));

    const CQuestionDescription typed = DescribeQuestion(loaded.get(), 2, model.Analysis().questions[2]);
    EXPECT_EQ(typed.texts, QStringList{QStringLiteral("Столица Франции?")});
    EXPECT_TRUE(typed.answers.empty());
    EXPECT_EQ(typed.typed,
              (std::vector<CDetailRow>{{"Париж", "2", 2, 0.5}, {"Paris", "1", 1, 0.25}, {"Лион", "0", 1, 0.25}}));

    // Without the file of the version: no texts, the answers by their numbers, no points.
    const CQuestionDescription unknown = DescribeQuestion(nullptr, 0, model.Analysis().questions[0]);
    EXPECT_EQ(unknown.texts, QStringList{QStringLiteral("текст вопроса недоступен")});
    EXPECT_EQ(unknown.answers, (std::vector<CDetailRow>{{"ответ 1", "", 3, 0.75}, {"ответ 2", "", 1, 0.25}}));
}

TEST_F(QuestionDetailTest, ClickingAQuestionsColumnOpensItsDetailWhichFollowsTheFilter) {
    CRecordingResultsFeedback feedback;
    CDrivenClock clock;
    CResultsWindow window(Journal(), feedback, clock);
    QString error;
    ASSERT_TRUE(window.Open(&error)) << error.toStdString();
    window.show();
    ASSERT_EQ(window.TestChooser()->count(), 1);
    ASSERT_FALSE(window.Detail()->isVisible());

    QTableView* table = window.Table();
    const int column = window.Proxy()->mapFromSource(window.Model()->index(0, window.Model()->QuestionColumn(0))).column();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(window.Proxy()->index(0, column)).center());
    ASSERT_TRUE(window.Detail()->isVisible());
    EXPECT_EQ(window.Detail()->Question(), 0);
    EXPECT_EQ(window.Detail()->Texts()->text(), QStringLiteral("Какой город является столицей Франции?"));
    QTableWidget* answers = window.Detail()->Answers();
    ASSERT_EQ(answers->rowCount(), 2);
    EXPECT_EQ(answers->item(0, 0)->text(), QStringLiteral("Париж"));
    EXPECT_EQ(answers->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(answers->item(0, 2)->text(), QStringLiteral("3"));
    auto* bar = qobject_cast<QProgressBar*>(answers->cellWidget(0, 3));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 75);

    // Under the filter the detail counts the two of 7Б.
    window.FilterBox()->setText(QStringLiteral("7б"));
    EXPECT_EQ(answers->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(qobject_cast<QProgressBar*>(answers->cellWidget(1, 3))->value(), 50);

    // From the keyboard: Enter on a cell of question 2.
    const int second = window.Model()->QuestionColumn(1);  // the proxy keeps the columns as they are
    table->setFocus();
    table->setCurrentIndex(window.Proxy()->index(1, second));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(window.Detail()->Question(), 1);
    EXPECT_EQ(window.Detail()->Texts()->text(), QStringLiteral("Реки России"));

    // The typed question, chosen on the chart.
    window.FilterBox()->clear();
    window.SelectQuestion(2);
    EXPECT_EQ(window.Detail()->Question(), 2);
    ASSERT_EQ(answers->rowCount(), 3);
    EXPECT_EQ(answers->item(0, 0)->text(), QStringLiteral("«Париж»"));
    EXPECT_EQ(answers->item(0, 2)->text(), QStringLiteral("2"));
}

TEST_F(QuestionDetailTest, ATestFileOfAnotherVersionGivesNoTexts) {
    m_root.Write("geo.kvil", std::string(kTest) + "@QUESTION RADIO\n@TEXT \"Новый\"\n@CASE 1 \"да\"\n");
    CRecordingResultsFeedback feedback;
    CDrivenClock clock;
    CResultsWindow window(Journal(), feedback, clock);
    QString error;
    ASSERT_TRUE(window.Open(&error)) << error.toStdString();
    window.show();
    EXPECT_EQ(window.Model()->TestFile(), nullptr);
    window.SelectQuestion(0);
    EXPECT_EQ(window.Detail()->Texts()->text(), QStringLiteral("текст вопроса недоступен"));
    EXPECT_EQ(window.Detail()->Answers()->item(0, 0)->text(), QStringLiteral("ответ 1"));
    EXPECT_EQ(window.Model()->headerData(window.Model()->QuestionColumn(0), Qt::Horizontal, Qt::ToolTipRole)
                  .toString()
                  .section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Вопрос 1"));
}

}  // namespace
