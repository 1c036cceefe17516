// SPDX-License-Identifier: GPL-3.0-or-later
// A drawn test on the screen, flags on questions, the text size and the focus on a question shown.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ConfirmEndTestDlg.h"
#include "ExamWidgets.h"
#include "ResultDlg.h"
#include "ViewTestSupport.h"

namespace {

// `count` radio questions, question i (from 1) asking "вопрос i" and giving i points for its
// second answer.
std::vector<QString> NumberedQuestions(int count) {
    std::vector<QString> lines;
    for (int q = 1; q <= count; ++q) {
        lines.push_back(QStringLiteral("@QUESTION RADIO"));
        lines.push_back(QStringLiteral("@TEXT \"вопрос %1\"").arg(q));
        lines.push_back(QStringLiteral("@CASE 0 \"нет\""));
        lines.push_back(QStringLiteral("@CASE %1 \"да\"").arg(q));
    }
    return lines;
}

class PoolsViewTest : public ViewTest {
protected:
    void LoadTest(std::vector<QString> directives, const std::vector<QString>& questions) {
        directives.insert(directives.end(), questions.begin(), questions.end());
        Load(m_files.Write(QStringLiteral("t.kvil"), directives));
    }
    void AcceptEveryDialog() {
        m_feedback.m_onExec = [this](QDialog& dialog) {
            if (auto* result = dynamic_cast<CResultDlg*>(&dialog))
                m_report = result->m_report;
            if (auto* confirm = dynamic_cast<CConfirmEndTest*>(&dialog)) {
                auto* skipped = confirm->findChild<QLabel*>(QStringLiteral("skipped"));
                auto* flagged = confirm->findChild<QLabel*>(QStringLiteral("flagged"));
                m_confirmLines = {skipped ? skipped->text() : QString(), flagged ? flagged->text() : QString()};
            }
            dialog.accept();
            return QDialog::Accepted;
        };
    }
    QString m_report;
    QStringList m_confirmLines;
};

TEST_F(PoolsViewTest, ADrawnTestShowsCountsAndReportsOnlyItsQuestions) {
    LoadTest({QStringLiteral("#! NAVIGATION"), QStringLiteral("#! GRADE 5 1"), QStringLiteral("#! DRAW 20")},
             NumberedQuestions(60));
    const CExamSession& session = m_view.Session();
    ASSERT_EQ(session.ShownCount(), 20u);
    CExamRow row(m_view);
    CQuestionListModel model(m_view);
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(row.PositionText(), QStringLiteral("Вопрос 1 из 20"));
    EXPECT_EQ(row.UnansweredText(), QStringLiteral("Без ответа: 20"));
    EXPECT_EQ(row.FlaggedText(), QString());
    // The last question drawn is the last one: forward stops there, and a jump goes no further.
    m_view.JumpTo(19);
    CCmdUI forward;
    m_view.OnUpdateForward(&forward);
    EXPECT_FALSE(forward.IsEnabled());
    m_view.JumpTo(20);
    EXPECT_EQ(session.Current(), 19);

    // Two flags, one of them taken back and set again, one question answered.
    m_view.JumpTo(4);
    m_view.OnFlag();
    m_view.JumpTo(1);
    m_view.OnFlag();
    m_view.OnFlag();
    m_view.OnFlag();
    m_view.JumpTo(0);
    const int first = session.QuestionAt(0);
    qobject_cast<QAbstractButton*>(Control(m_view, first, 2))->click();
    EXPECT_EQ(row.FlaggedText(), QStringLiteral("Отмечено: 2"));
    EXPECT_TRUE(model.index(4).data(CQuestionListModel::FlaggedRole).toBool());
    EXPECT_FALSE(model.index(3).data(CQuestionListModel::FlaggedRole).toBool());
    EXPECT_TRUE(model.index(1).data(Qt::DisplayRole).toString().startsWith(QStringLiteral("⚑ 2.")));

    AcceptEveryDialog();
    m_view.OnEndTest();
    ASSERT_EQ(m_confirmLines.size(), 2);
    EXPECT_EQ(m_confirmLines[0], QStringLiteral("Без ответа: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, …"));
    EXPECT_EQ(m_confirmLines[1], QStringLiteral("Отмечено: 2, 5"));
    // The report: twenty lines, numbered by the questions' numbers in the file, and the maximum of
    // those given.
    const QStringList lines = m_report.split(QStringLiteral("\r\n"));
    QStringList questionLines;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("Вопрос")))
            questionLines << line;
    ASSERT_EQ(questionLines.size(), 20);
    int maximum = 0;
    for (int p = 0; p < 20; ++p) {
        const int q = session.QuestionAt(p);
        maximum += q + 1;
        EXPECT_EQ(questionLines[p], QStringLiteral("Вопрос %1, получено баллов %2")
                                        .arg(q + 1, 2)
                                        .arg(p == 0 ? q + 1 : 0, 5));
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: %1").arg(first + 1)));
    EXPECT_TRUE(lines.contains(QStringLiteral("МАКСИМУМ: %1").arg(maximum)));
}

TEST_F(PoolsViewTest, WithoutNavigationNothingIsFlagged) {
    LoadTest({}, NumberedQuestions(3));
    CCmdUI flag;
    m_view.OnUpdateFlag(&flag);
    EXPECT_FALSE(flag.IsEnabled());
    m_view.OnFlag();
    EXPECT_EQ(m_view.Session().FlaggedCount(), 0u);
}

TEST_F(PoolsViewTest, TheTextGrowsWithItsRowsAndTheFormFollows) {
    LoadTest({}, NumberedQuestions(2));
    // Wide enough for whole rows at every size.
    m_view.resize(2 * m_view.WholeRowsWidth(), 400);
    QWidget* answer = Control(m_view, 0, 2);
    const QRect normal(answer->mapTo(m_view.Form(), QPoint(0, 0)), answer->size());
    const qreal normalFont = answer->font().pointSizeF();
    const QSize normalForm = m_view.Form()->size();
    EXPECT_EQ(normal, QRect(25, 15 + 2 * 20, 975, 20));
    qobject_cast<QAbstractButton*>(answer)->click();
    const struct {
        void (CKvilView::*command)();
        int size;
    } steps[] = {{&CKvilView::OnLarger, 125}, {&CKvilView::OnLarger, 150}, {&CKvilView::OnLarger, 175},
                 {&CKvilView::OnLarger, 200}, {&CKvilView::OnLarger, 200}, {&CKvilView::OnSmaller, 175},
                 {&CKvilView::OnNormalSize, 100}, {&CKvilView::OnSmaller, 100}, {&CKvilView::OnLarger, 125}};
    for (const auto& step : steps) {
        (m_view.*step.command)();
        SCOPED_TRACE(step.size);
        ASSERT_EQ(m_view.TextSize(), step.size);
        QWidget* now = Control(m_view, 0, 2);
        const QRect place(now->mapTo(m_view.Form(), QPoint(0, 0)), now->size());
        const int left = 25 * step.size / 100;
        EXPECT_EQ(place, QRect(left, (15 * step.size / 100) + 2 * (20 * step.size / 100),
                               1000 * step.size / 100 - left, 20 * step.size / 100));
        EXPECT_DOUBLE_EQ(now->font().pointSizeF(), normalFont * step.size / 100);
        EXPECT_EQ(m_view.Form()->width(), normalForm.width() * step.size / 100);
        EXPECT_GE(m_view.Form()->height(), normalForm.height() * step.size / 100 - 1);
        // The answer stays as the pupil gave it.
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(now)->isChecked());
    }
    CCmdUI larger, smaller;
    m_view.SetTextSize(200);
    m_view.OnUpdateLarger(&larger);
    m_view.OnUpdateSmaller(&smaller);
    EXPECT_FALSE(larger.IsEnabled());
    EXPECT_TRUE(smaller.IsEnabled());
}

TEST_F(PoolsViewTest, ShowingAQuestionPutsTheFocusOnItsFirstAnswer) {
    LoadTest({QStringLiteral("#! NAVIGATION"), QStringLiteral("#! SHUFFLE")}, NumberedQuestions(3));
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    const auto firstAnswer = [this] {
        const int q = m_view.Session().QuestionAt(m_view.Session().Current());
        for (std::size_t row = 0;; ++row) {
            const std::size_t item = m_view.Session().ItemAt(static_cast<std::size_t>(q), row);
            if (m_view.Session().Question(static_cast<std::size_t>(q)).Kind(item) != CItemKind::Text)
                return Control(m_view, q, static_cast<int>(item));
        }
    };
    m_view.ShowCurrentQuestion();
    EXPECT_EQ(QApplication::focusWidget(), firstAnswer());
    m_view.OnForward();
    EXPECT_EQ(QApplication::focusWidget(), firstAnswer());
    m_view.JumpTo(2);
    EXPECT_EQ(QApplication::focusWidget(), firstAnswer());
    m_view.OnBack();
    EXPECT_EQ(QApplication::focusWidget(), firstAnswer());
    // Space now answers the question shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(m_view.Session().IsAnsweredAt(1));
}

}  // namespace
