// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and typed answers on the testing screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "AnswerField.h"
#include "PictureChecker.h"
#include "PictureItem.h"
#include "ViewTestSupport.h"

namespace {

class TypedItemsViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_document.m_pictureChecker = &m_checker;
    }
    // A picture of `width` × `height` written as PNG into the test's folder.
    void WritePicture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(m_files.Path(name), "PNG"));
    }
    void LoadText(const std::string& utf8) {
        Load(m_files.Write(QStringLiteral("test.kvil"), utf8));
    }
    CItemPicture* Picture(int q, std::size_t item) { return dynamic_cast<CItemPicture*>(m_view.Control(q, item)); }
    CQtPictureChecker m_checker;
};

TEST_F(TypedItemsViewTest, APictureIsScaledDownToItsRowAndTakesTheRowsItNeeds) {
    WritePicture(QStringLiteral("big.png"), 1950, 1000);
    WritePicture(QStringLiteral("small.png"), 300, 90);
    LoadText("@QUESTION RADIO\n@TEXT \"a\"\n@PICTURE \"big.png\" \"Карта\"\n@PICTURE \"small.png\"\n"
             "@CASE 1 \"b\"\n");
    ASSERT_TRUE(m_feedback.m_events.empty());
    CItemPicture* big = Picture(0, 1);
    CItemPicture* small = Picture(0, 2);
    ASSERT_TRUE(big && small);
    // Row width 975: half the width, aspect kept; never scaled up.
    EXPECT_EQ(big->ShownSize(), QSize(975, 500));
    EXPECT_EQ(small->ShownSize(), QSize(300, 90));
    const int top = Control(m_view, 0, 0)->y();
    EXPECT_EQ(big->y(), top + 20);
    EXPECT_EQ(small->y(), top + 20 + 25 * 20);  // 500 px: 25 rows
    EXPECT_EQ(Control(m_view, 0, 3)->y(), top + 20 + 25 * 20 + 5 * 20);  // 90 px: 5 rows
    // The alternative text, or the file name, is what a screen reader says.
    EXPECT_EQ(big->accessibleName(), QStringLiteral("КАРТА"));
    EXPECT_EQ(small->accessibleName(), QStringLiteral("small.png"));
    EXPECT_EQ(big->focusPolicy(), Qt::NoFocus);
}

TEST_F(TypedItemsViewTest, OnlyPicturesShownAreHeldAtTheirShownSize) {
    std::string test;
    for (int q = 0; q < 30; ++q)
        test += "@QUESTION RADIO\n@PICTURE \"p.png\"\n@CASE 1 \"a\"\n";
    WritePicture(QStringLiteral("p.png"), 2000, 1500);
    LoadText(test);
    ASSERT_TRUE(m_feedback.m_events.empty());
    QCoreApplication::processEvents();
    m_view.repaint();
    m_view.Form()->grab();
    CItemPicture* shown = Picture(0, 0);
    ASSERT_NE(shown, nullptr);
    const qreal ratio = shown->devicePixelRatioF();
    EXPECT_FALSE(shown->Failed());
    EXPECT_EQ(shown->HeldSize(), (QSizeF(975, 731) * ratio).toSize());
    // A question never shown has no widgets; one made ahead but not painted holds no bitmap.
    EXPECT_EQ(m_view.Control(20, 0), nullptr);
    m_view.QuestionPage(1);
    ASSERT_NE(Picture(1, 0), nullptr);
    EXPECT_TRUE(Picture(1, 0)->HeldSize().isEmpty());
}

TEST_F(TypedItemsViewTest, AWordIsTypedWithTheKeyboardAndEnterStaysInTheField) {
    LoadText("@QUESTION WORD\n@TEXT \"Столица Франции?\"\n@ANSWER 1 \"Paris\"\n@ANSWER -1 \"*\"\n"
             "@QUESTION RADIO\n@CASE 1 \"a\"\n");
    auto* line = qobject_cast<QLineEdit*>(Control(m_view, 0, 1));
    ASSERT_NE(line, nullptr);
    // The second answer has no row of its own.
    EXPECT_EQ(m_view.Control(0, 2), nullptr);
    EXPECT_EQ(line->maxLength(), 200);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral(" pARis "));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(m_view.Session().Answer(0).typed, " pARis ");
    EXPECT_EQ(m_view.Session().CountPoints(0).points, 1);
    EXPECT_TRUE(m_feedback.m_events.empty());  // no confirmation: Enter did not finish the test
    EXPECT_TRUE(m_view.HasChangedAnswers());
}

TEST_F(TypedItemsViewTest, ANumberFieldSaysWhenItHoldsNoNumber) {
    LoadText("@QUESTION NUMBER\n@ANSWER 2 \"0,75\"\n");
    auto* field = dynamic_cast<CItemField*>(m_view.Control(0, 0));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->Hint()->isVisibleTo(field));
    const struct {
        const char* typed;
        bool hint;
        int points;
    } cases[] = {{"0,75", false, 2}, {"три", true, 0}, {"", false, 0}, {"0.750", false, 2}, {"1/2", true, 0}};
    for (const auto& c : cases) {
        field->Edit()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(field->Hint()->isVisibleTo(field), c.hint) << c.typed;
        EXPECT_EQ(field->Hint()->text(), QStringLiteral("Введите число"));
        EXPECT_EQ(m_view.Session().CountPoints(0).points, c.points) << c.typed;
    }
}

TEST_F(TypedItemsViewTest, APictureMissingIsAFaultOnItsLine) {
    LoadText("@QUESTION RADIO\n@CASE 1 \"a\"\n@QUESTION RADIO\n@PICTURE \"нет.png\"\n@CASE 1 \"b\"\n");
    // The tone, then the box with the file and the reason.
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"tone", "message:Картинка \"нет.png\": файла нет ,строка 4"}));
    EXPECT_EQ(m_view.Session().QuestionCount(), 2u);
    EXPECT_EQ(m_view.Session().Question(1).GetItemCount(), 0);
}

}  // namespace
