// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's preview: its pages are the pupil's pages, its marks say each answer's points, it
// takes no answer, and a large test is made only where it is seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>

#include "ItemControls.h"
#include "PreviewView.h"
#include "QuestionPageBuilder.h"
#include "ViewTestSupport.h"

namespace {

// A test whose pages show every way a row can be drawn: a text line with a mnemonic, answers of
// both kinds, a text that wraps, a typed question with its field.
std::vector<QString> Varied() {
    std::vector<QString> lines = ThreeQuestions();
    lines.push_back(QStringLiteral("@QUESTION CHECK"));
    lines.push_back(QStringLiteral("@TEXT \"&X: отметьте верное\""));
    lines.push_back(QStringLiteral("@ITEM 2 -1 \"") + QStringLiteral("очень длинный ответ ").repeated(12) +
                    QStringLiteral("\""));
    lines.push_back(QStringLiteral("@ITEM 0 1 \"короткий\""));
    lines.push_back(QStringLiteral("@QUESTION WORD"));
    lines.push_back(QStringLiteral("@TEXT \"Столица России?\""));
    lines.push_back(QStringLiteral("@ANSWER 5 \"Москва\""));
    lines.push_back(QStringLiteral("@ANSWER 2 \"Масква\""));
    lines.push_back(QStringLiteral("@QUESTION NUMBER"));
    lines.push_back(QStringLiteral("@ANSWER 2 \"0,75\""));
    lines.push_back(QStringLiteral("@ANSWER 1 0,05 \"0,75\""));
    return lines;
}

class PreviewViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_preview.resize(1400, 600);
        m_preview.show();
    }
    CPreviewView m_preview;
};

TEST_F(PreviewViewTest, EachPageIsThePupilsPageAtTheSameTextSize) {
    const QString path = m_files.Write(QStringLiteral("varied.kvil"), Varied());
    for (const int size : {100, 150}) {
        SCOPED_TRACE(size);
        m_view.SetTextSize(size);
        m_view.resize(m_view.WholeRowsWidth(), 400);
        Load(path);
        m_preview.SetTextSize(size);
        m_preview.SetTest(m_document.GetTest());
        ASSERT_EQ(m_preview.QuestionCount(), 6);
        for (int q = 0; q < m_preview.QuestionCount(); ++q) {
            SCOPED_TRACE(q);
            if (q > 0)
                m_view.OnForward();
            ASSERT_EQ(m_view.QuestionAt(m_view.Session().Current()), q);
            // The pupil's first answer holds the focus, which the preview never gives: the pages
            // are compared as they look without it.
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            m_preview.ScrollToQuestion(q);
            QWidget* page = m_preview.QuestionPage(q);
            ASSERT_NE(page, nullptr);
            // The marks lie beside the page, never on it: the page alone is the pupil's.
            for (QWidget* mark : m_preview.Marks(q))
                EXPECT_FALSE(page->geometry().intersects(mark->geometry())) << mark->geometry().x();
            const QImage pupil = m_view.QuestionPage(q)->grab().toImage();
            const QImage preview = page->grab().toImage();
            EXPECT_EQ(pupil.devicePixelRatio(), preview.devicePixelRatio());
            ASSERT_EQ(pupil.size(), preview.size());
            EXPECT_TRUE(pupil == preview);
        }
    }
}

TEST_F(PreviewViewTest, AnAnswerMarkedInThePupilsPageWouldShowInTheComparison) {
    // The comparison above sees a single answer's state: it is no comparison of sizes only.
    const QString path = m_files.Write(QStringLiteral("three.kvil"), ThreeQuestions());
    Load(path);
    m_preview.SetTest(m_document.GetTest());
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    static_cast<QRadioButton*>(Control(m_view, 0, 2))->setChecked(true);
    EXPECT_FALSE(m_view.QuestionPage(0)->grab().toImage() == m_preview.QuestionPage(0)->grab().toImage());
}

TEST_F(PreviewViewTest, EveryAnswerIsMarkedWithItsPoints) {
    const QString path = m_files.Write(QStringLiteral("varied.kvil"), Varied());
    m_preview.SetTest(LoadedFrom(path));
    const struct {
        int question;
        std::vector<QString> marks;
    } cases[] = {
        {0, {CPreviewView::CaseMark(0), CPreviewView::CaseMark(1), CPreviewView::CaseMark(0)}},
        {1, {CPreviewView::CheckMark(1, 0), CPreviewView::CheckMark(-1, 0)}},
        {2, {CPreviewView::CaseMark(1), CPreviewView::CaseMark(0)}},
        {3, {CPreviewView::CheckMark(2, -1), CPreviewView::CheckMark(0, 1)}},
        {4, {CPreviewView::AnswerMark(QStringLiteral("МОСКВА"), 5) + QStringLiteral("; ") +
             CPreviewView::AnswerMark(QStringLiteral("МАСКВА"), 2)}},
        // A NUMBER answer with its tolerance, in the answer's own decimal sign.
        {5, {CPreviewView::AnswerMark(QStringLiteral("0,75"), 2) + QStringLiteral("; ") +
             CPreviewView::AnswerMark(QStringLiteral("0,75 ± 0,05"), 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        m_preview.ScrollToQuestion(c.question);
        std::vector<QString> shown;
        for (QWidget* mark : m_preview.Marks(c.question))
            shown.push_back(static_cast<QLabel*>(mark)->text());
        EXPECT_EQ(shown, c.marks);
    }
    // The heading of each question: its best and the test's maximum (1 + 1 + 1 + 3 + 5 + 2).
    m_preview.ScrollToQuestion(3);
    QStringList headings;
    for (QLabel* label : m_preview.QuestionPage(3)->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        headings << label->text();
    EXPECT_TRUE(headings.contains(QStringLiteral("Вопрос 4 из 6 · строка 14 · лучший ответ: 3 из 13"))) << headings.join('|').toStdString();
}

TEST_F(PreviewViewTest, NoAnswerCanBeGivenByMouseOrKeyboard) {
    const QString path = m_files.Write(QStringLiteral("varied.kvil"), Varied());
    m_preview.SetTest(LoadedFrom(path));
    m_preview.activateWindow();
    m_preview.ScrollToQuestion(0);
    auto* radio = m_preview.QuestionPage(0)->findChildren<QRadioButton*>().front();
    QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
    QTest::keyClick(radio, Qt::Key_Space);
    EXPECT_FALSE(radio->isChecked());
    m_preview.ScrollToQuestion(3);
    auto* check = m_preview.QuestionPage(3)->findChildren<QCheckBox*>().front();
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    // The text line's mnemonic would take the focus to the answer.
    QTest::keyClick(&m_preview, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(check->hasFocus());
    m_preview.ScrollToQuestion(4);
    auto* field = m_preview.QuestionPage(4)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("moskva"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(field->hasFocus());
    // Looking as they would: neither disabled nor read-only.
    EXPECT_TRUE(radio->isEnabled());
    EXPECT_FALSE(field->isReadOnly());
}

TEST_F(PreviewViewTest, ALargeTestIsMadeOnlyWhereItIsSeen) {
    constexpr int kQuestions = 100000;
    std::string bytes;
    for (int q = 0; q < kQuestions; ++q)
        bytes += "@QUESTION RADIO\r\n@TEXT \"Q" + std::to_string(q) + "\"\r\n@CASE 1 \"A\"\r\n@CASE 0 \"B\"\r\n";
    const QString path = m_files.Write(QStringLiteral("large.kvil"), bytes);
    m_preview.SetTest(LoadedFrom(path));
    ASSERT_EQ(m_preview.QuestionCount(), kQuestions);
    const int made = m_preview.MadeCount();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 100);
    m_preview.ScrollToQuestion(kQuestions / 2);
    EXPECT_EQ(m_preview.QuestionInView(), kQuestions / 2);
    EXPECT_NE(m_preview.QuestionPage(kQuestions / 2), nullptr);
    // What was made at the start went once it was far away.
    EXPECT_EQ(m_preview.QuestionPage(0), nullptr);
    EXPECT_LT(m_preview.MadeCount(), 3 * made);
    m_preview.ScrollToQuestion(kQuestions - 1);
    EXPECT_NE(m_preview.QuestionPage(kQuestions - 1), nullptr);
}

TEST_F(PreviewViewTest, ATestShownAgainKeepsTheQuestionInView) {
    const QString path = m_files.Write(QStringLiteral("varied.kvil"), Varied());
    m_preview.resize(1400, 150);
    m_preview.SetTest(LoadedFrom(path));
    m_preview.ScrollToQuestion(3);
    m_preview.SetTest(LoadedFrom(path), m_preview.QuestionInView());
    EXPECT_EQ(m_preview.QuestionInView(), 3);
    // A test of fewer questions keeps the nearest.
    const QString shorter = m_files.Write(QStringLiteral("three.kvil"), ThreeQuestions());
    m_preview.SetTest(LoadedFrom(shorter), m_preview.QuestionInView());
    EXPECT_EQ(m_preview.QuestionInView(), 2);
}

TEST_F(PreviewViewTest, ALineBelongsToTheQuestionThatBeginsAtOrBeforeIt) {
    const QString path = m_files.Write(QStringLiteral("three.kvil"), ThreeQuestions());
    m_preview.SetTest(LoadedFrom(path));
    // The questions begin at lines 2, 8 and 11.
    const struct {
        long long line;
        int question;
    } cases[] = {{1, 0}, {2, 0}, {7, 0}, {8, 1}, {10, 1}, {11, 2}, {40, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(m_preview.QuestionOfLine(c.line), c.question) << c.line;
}

}  // namespace
