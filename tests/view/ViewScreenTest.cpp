// SPDX-License-Identifier: GPL-3.0-or-later
// What the pupil can see and reach on the testing screen: where a question shown starts, how far
// a focus move scrolls, the rows of texts too long for one row, and the form's height.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <functional>

#include "DialogUnits.h"
#include "ItemControls.h"
#include "ViewTestSupport.h"

namespace {

constexpr int kRow = 20;

// A question of `items` answers ("@CASE" or "@ITEM"), numbered from 1.
std::vector<QString> Question(bool radio, int items) {
    std::vector<QString> lines{radio ? QStringLiteral("@QUESTION RADIO") : QStringLiteral("@QUESTION CHECK")};
    for (int i = 1; i <= items; ++i)
        lines.push_back(radio ? QStringLiteral("@CASE 0 \"ответ %1\"").arg(i)
                              : QStringLiteral("@ITEM 1 0 \"ответ %1\"").arg(i));
    return lines;
}

std::vector<QString> Join(std::initializer_list<std::vector<QString>> parts) {
    std::vector<QString> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// A view lower than the form and narrower than the least rows, on which every question can be
// scrolled both ways.
class ScreenTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_view.resize(150, 200);
    }
    QPoint Scrolled() const {
        return {m_view.horizontalScrollBar()->value(), m_view.verticalScrollBar()->value()};
    }
    void ScrollToTheEnd() {
        m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->maximum());
        m_view.verticalScrollBar()->setValue(m_view.verticalScrollBar()->maximum());
    }
    // The place of `widget` in the form.
    QRect InForm(QWidget* widget) const {
        return QRect(widget->mapTo(m_view.Form(), QPoint(0, 0)), widget->size());
    }
    // The answer's box and the start of its text lie inside the part of the form shown.
    bool BoxShown(QWidget* answer) const {
        const std::optional<QRect> box = AnswerBoxAndTextStart(answer);
        return box &&
            m_view.viewport()->rect().contains(
                box->translated(answer->mapTo(m_view.viewport(), QPoint(0, 0))));
    }
    void Activate() {
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }
};

TEST_F(ScreenTest, EveryQuestionShownStartsAtTheFormsOrigin) {
    const QString three =
        m_files.Write("three.kvil", Join({Question(false, 80), Question(true, 80), Question(false, 80)}));
    const QString other = m_files.Write("other.kvil", Question(true, 90));
    const QString empty = m_files.Write("empty.kvil", {"# nothing yet"});
    const struct {
        const char* what;
        std::function<void()> act;
        int current;
    } steps[] = {
        {"load", [&] { Load(three); }, 0},
        {"forward", [&] { m_view.OnForward(); }, 1},
        {"forward to the last", [&] { m_view.OnForward(); }, 2},
        {"back", [&] { m_view.OnBack(); }, 1},
        {"back to the first", [&] { m_view.OnBack(); }, 0},
        {"forward to a question seen before", [&] { m_view.OnForward(); }, 1},
        {"another test", [&] { Load(other); }, 0},
        {"the same test again", [&] { Load(other); }, 0},
        {"a test without questions", [&] { Load(empty); }, -1},
        {"a new document", [&] { Load(QString()); }, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ScrollToTheEnd();
        ASSERT_NE(Scrolled(), QPoint(0, 0));
        step.act();
        EXPECT_EQ(Scrolled(), QPoint(0, 0));
        if (step.current < 0)
            continue;  // nothing to show
        EXPECT_EQ(m_view.Session().Current(), step.current);
        // The first row is where the pupil looks.
        EXPECT_EQ(Control(m_view, step.current, 0)->mapTo(m_view.viewport(), QPoint(0, 0)), QPoint(25, 15));
    }
}

TEST_F(ScreenTest, TabScrollsOnlyAsFarAsTheAnswersBox) {
    Load(m_files.Write("t.kvil", Question(false, 80)));
    Activate();
    m_view.setFocus(Qt::OtherFocusReason);
    for (int k = 0; k < 80; ++k) {
        SCOPED_TRACE(k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Control(m_view, 0, k));
        EXPECT_TRUE(BoxShown(Control(m_view, 0, k)));
        EXPECT_EQ(Scrolled().x(), 0);  // never sideways off the boxes
    }
    EXPECT_GT(Scrolled().y(), 0);
    // Back up again: each row comes into view from above; the first brings back the origin.
    for (int k = 78; k >= 0; --k) {
        SCOPED_TRACE(k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), Control(m_view, 0, k));
        EXPECT_TRUE(BoxShown(Control(m_view, 0, k)));
    }
    EXPECT_EQ(Scrolled(), QPoint(0, 0));

    // Scrolled sideways past the boxes by hand, the next Tab brings the box back, and no further.
    m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->maximum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(BoxShown(Control(m_view, 0, 1)));
    EXPECT_LE(Scrolled().x(), InForm(Control(m_view, 0, 1)).left());
    // A box already in view scrolls nothing.
    m_view.horizontalScrollBar()->setValue(10);
    const QPoint before = Scrolled();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(BoxShown(Control(m_view, 0, 2)));
    EXPECT_EQ(Scrolled(), before);
}

TEST_F(ScreenTest, ArrowsAmongRadioAnswersScrollTheSameWay) {
    Load(m_files.Write("t.kvil", Question(true, 80)));
    Activate();
    m_view.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Control(m_view, 0, 0));
    int lastY = 0;
    for (int k = 1; k < 80; ++k) {
        SCOPED_TRACE(k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), Control(m_view, 0, k));
        EXPECT_TRUE(BoxShown(Control(m_view, 0, k)));
        EXPECT_EQ(Scrolled().x(), 0);
        EXPECT_GE(Scrolled().y(), lastY);
        lastY = Scrolled().y();
    }
    for (int k = 78; k >= 0; --k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_TRUE(BoxShown(Control(m_view, 0, k))) << k;
    }
    EXPECT_EQ(Scrolled(), QPoint(0, 0));
}

TEST_F(ScreenTest, AClickScrollsNothing) {
    Load(m_files.Write("t.kvil", Question(false, 5)));
    Activate();
    // The boxes are off to the left; the rows' ends are in view.
    m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->maximum());
    const QPoint scrolled = Scrolled();
    QWidget* answer = Control(m_view, 0, 2);
    ASSERT_FALSE(BoxShown(answer));
    QTest::mouseClick(answer, Qt::LeftButton, {}, QPoint(answer->width() - 5, 10));
    EXPECT_EQ(QApplication::focusWidget(), answer);
    EXPECT_EQ(Scrolled(), scrolled);
    EXPECT_EQ(Answers(m_view)[0][2], 1);
}

// Texts that do not fit their row take as many rows as they need at the view's font; the rows
// after them move down; texts that fit keep one row. (Whole rows: the view as wide as they are.)
class WholeRowsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_view.resize(m_view.WholeRowsWidth(), 200);
    }
};

TEST_F(WholeRowsScreenTest, LongTextsWrapOntoRowsOfTheirOwn) {
    QString sentence;
    for (int i = 0; i < 60; ++i)
        sentence += QStringLiteral("слово ");
    const QString word(300, QChar(u'ж'));
    Load(m_files.Write("t.kvil",
                       {
                           "@QUESTION RADIO",
                           "@TEXT \"короткий текст\"",
                           "@TEXT \"" + sentence + "\"",
                           "@CASE 0 \"короткий ответ\"",
                           "@CASE 1 \"&" + sentence + "конец\"",
                           "@TEXT \"" + word + "\"",
                           "@ITEM 1 0 \"" + sentence + "\"",
                           "@CASE 0 \"последний\"",
                       }));
    const CQuestion& question = m_view.Session().Question(0);
    int top = 15;
    for (int k = 0; k < question.GetItemCount(); ++k) {
        SCOPED_TRACE(k);
        QWidget* control = Control(m_view, 0, k);
        const QRect place = InForm(control);
        EXPECT_EQ(place.left(), 25);
        EXPECT_EQ(place.width(), 975);
        EXPECT_EQ(place.top(), top);
        EXPECT_EQ(place.height() % kRow, 0);
        const QString shown = StripMnemonic(QString::fromStdString(std::string(question.Text(k))));
        const int advance = control->fontMetrics().horizontalAdvance(shown);
        const int rows = place.height() / kRow;
        if (advance < 900) {
            EXPECT_EQ(rows, 1);
        } else {
            // At least as many lines as the width of the text calls for, each on a row of its own.
            const int lines = (advance + 974) / 975;
            EXPECT_GE(rows * kRow, lines * control->fontMetrics().lineSpacing());
            EXPECT_LE(rows, 2 * lines + 1);
            EXPECT_GE(rows, 2);
        }
        top += place.height();
    }
    EXPECT_EQ(m_view.Form()->height(), std::max(CDialogUnits(m_view.Form()->font()).Y(756), top + 15));

    // A click on the last row of a wrapped answer chooses it; its name and mnemonic are its
    // whole text.
    auto* wrapped = qobject_cast<QAbstractButton*>(Control(m_view, 0, 3));
    ASSERT_NE(wrapped, nullptr);
    QTest::mouseClick(wrapped, Qt::LeftButton, {}, QPoint(wrapped->width() - 5, wrapped->height() - 3));
    EXPECT_TRUE(wrapped->isChecked());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(wrapped);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name),
              StripMnemonic(QString::fromStdString(std::string(question.Text(3)))));
    Activate();
    QTest::mouseClick(Control(m_view, 0, 2), Qt::LeftButton);
    ASSERT_FALSE(wrapped->isChecked());
    QTest::sendKeyEvent(QTest::KeyAction::Click, &m_view, Qt::Key(u'С'), QStringLiteral("С"),
                        Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wrapped->isChecked(); }));
}

TEST_F(ScreenTest, TheFormGrowsToHoldTheTallestQuestionShown) {
    const int templateHeight = CDialogUnits(m_view.Form()->font()).Y(756);
    const QString path = m_files.Write(
        "t.kvil",
        Join({Question(false, 3), Question(true, 100), Question(false, 2), Question(false, 10000)}));
    const struct {
        int question;
        int formHeight;
    } steps[] = {
        {0, templateHeight},
        {1, std::max(templateHeight, 15 + 100 * kRow + 15)},
        {2, std::max(templateHeight, 15 + 100 * kRow + 15)},  // never shrinks while the test is open
        {3, 15 + 10000 * kRow + 15},
        {0, 15 + 10000 * kRow + 15},
    };
    Load(path);
    EXPECT_EQ(m_view.Form()->height(), templateHeight);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.question);
        m_view.JumpTo(step.question);
        EXPECT_EQ(m_view.Form()->height(), step.formHeight);
        // Every row can be scrolled to: scrolled to show it, the last row is in view.
        const CQuestion& question = m_view.Session().Question(step.question);
        QWidget* last = Control(m_view, step.question, question.GetItemCount() - 1);
        QScrollBar* bar = m_view.verticalScrollBar();
        EXPECT_LE(InForm(last).bottom() + 1, bar->maximum() + m_view.viewport()->height());
        bar->setValue(InForm(last).bottom() + 1 - m_view.viewport()->height());
        const QRect inView(last->mapTo(m_view.viewport(), QPoint(0, 0)), QSize(20, last->height()));
        EXPECT_TRUE(m_view.viewport()->rect().contains(inView));
        EXPECT_TRUE(last->isVisible());
    }
    // A new load starts from the template's size.
    Load(m_files.Write("short.kvil", Question(true, 2)));
    EXPECT_EQ(m_view.Form()->height(), templateHeight);
}

}  // namespace

// A window narrower than whole rows: the rows end at the visible width, their texts wrap inside
// it, and no horizontal scroll bar is needed; widened and narrowed again, the question shown is
// laid out again at each width with its answers and the focus kept.
class NarrowViewTest : public ScreenTest {
protected:
    // The visible width is `width` less the frame and the vertical scroll bar.
    void ResizeTo(int width) {
        m_view.resize(width, 300);
        m_view.FitRowsToWidth();
    }
    // Every row of question 0 lies inside the form's part that the view shows without scrolling
    // sideways; returns the rows (of kRow pixels) item `k` takes.
    int RowsOf(int k) {
        QWidget* control = Control(m_view, 0, k);
        const QRect place = InForm(control);
        EXPECT_EQ(place.left(), 25);
        EXPECT_EQ(place.right() + 1, m_view.RowsRight());
        return place.height() / kRow;
    }
    void ExpectNoSidewaysScrolling() {
        QApplication::processEvents();
        EXPECT_LE(m_view.Form()->width(), m_view.viewport()->width());
        EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0);
    }
};

TEST_F(NarrowViewTest, ACutTextWrapsAtTheVisibleWidthAndAgainAtEveryWidth) {
    QString sentence;
    for (int i = 0; i < 7; ++i)
        sentence += QStringLiteral("учебника история ");
    Load(m_files.Write("t.kvil", {"@QUESTION RADIO", "@TEXT \"" + sentence + "\"", "@CASE 0 \"один\"",
                                  "@CASE 1 \"два\"", "@CASE 0 \"три\""}));
    Activate();
    const int advance = Control(m_view, 0, 0)->fontMetrics().horizontalAdvance(sentence.trimmed());
    ASSERT_LT(advance, 975);  // one row where the rows are whole
    auto* chosen = qobject_cast<QAbstractButton*>(Control(m_view, 0, 2));
    QTest::mouseClick(chosen, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), chosen);
    const int whole = m_view.WholeRowsWidth();
    const struct {
        int width;
        int rowsRight;  // 0: the visible width
        bool wraps;
    } widths[] = {{whole, 1000, false}, {350, 0, true}, {whole + 200, 1000, false}, {500, 0, true}, {350, 0, true}};
    for (const auto& c : widths) {
        SCOPED_TRACE(c.width);
        ResizeTo(c.width);
        const int visible = m_view.maximumViewportSize().width() - m_view.verticalScrollBar()->sizeHint().width();
        EXPECT_EQ(m_view.RowsRight(), c.rowsRight > 0 ? c.rowsRight : visible);
        const int rows = RowsOf(0);
        if (c.wraps) {
            EXPECT_GE(rows, 2);
            EXPECT_GE(rows * kRow, (advance / (m_view.RowsRight() - 25) + 1) * Control(m_view, 0, 0)->fontMetrics().lineSpacing());
            ExpectNoSidewaysScrolling();
        } else {
            EXPECT_EQ(rows, 1);
            EXPECT_EQ(m_view.Form()->width(), CDialogUnits(m_view.Form()->font()).X(682));
        }
        // The answers follow the wrapped text down, one row each, the one chosen still chosen.
        int top = 15 + rows * kRow;
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(RowsOf(k), 1);
            EXPECT_EQ(InForm(Control(m_view, 0, k)).top(), top);
            top += kRow;
        }
        auto* now = qobject_cast<QAbstractButton*>(Control(m_view, 0, 2));
        EXPECT_TRUE(now->isChecked());
        EXPECT_EQ(Answers(m_view)[0], (std::vector<int>{0, 0, 1, 0}));
        EXPECT_EQ(QApplication::focusWidget(), now);
    }
}

// A typed answer keeps its text and its field the focus; a drag of the window's edge lays the
// page out once the width has settled; never narrower than the least rows.
TEST_F(NarrowViewTest, AResizeLaysOutOnceSettledAndKeepsATypedAnswersFocus) {
    Load(m_files.Write("t.kvil", {"@QUESTION WORD", "@TEXT \"Назовите столицу государства, в котором вы живёте сейчас\"",
                                  "@ANSWER 1 \"Москва\""}));
    Activate();
    ResizeTo(m_view.WholeRowsWidth());
    ASSERT_EQ(m_view.RowsRight(), 1000);
    auto* edit = qobject_cast<QLineEdit*>(Control(m_view, 0, 1));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    edit->insert(QStringLiteral("Моск"));
    for (int width = 600; width >= 400; width -= 50)
        m_view.resize(width, 300);
    // Nothing laid out while the drag goes on; once it has stopped, the page at the last width.
    EXPECT_EQ(m_view.RowsRight(), 1000);
    const int visible = m_view.maximumViewportSize().width() - m_view.verticalScrollBar()->sizeHint().width();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_view.RowsRight() == visible; }));
    EXPECT_GE(RowsOf(0), 2);
    auto* now = qobject_cast<QLineEdit*>(Control(m_view, 0, 1));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->text(), QStringLiteral("Моск"));
    EXPECT_EQ(QApplication::focusWidget(), now);
    EXPECT_EQ(m_view.Session().Answer(0).typed, "Моск");

    // The focus elsewhere in the window stays there.
    QLineEdit outside(&m_view);
    outside.show();
    outside.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &outside);
    ResizeTo(m_view.WholeRowsWidth());
    EXPECT_EQ(m_view.RowsRight(), 1000);
    EXPECT_EQ(QApplication::focusWidget(), &outside);

    ResizeTo(60);
    EXPECT_EQ(m_view.RowsRight(), 200);
    EXPECT_EQ(m_view.Form()->width(), 200);
    EXPECT_GT(m_view.horizontalScrollBar()->maximum(), 0);
}
