// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of the items: plain text, the mnemonic ampersand, the answer states, the names
// read out by screen readers.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "ItemControls.h"
#include "ViewTestSupport.h"

namespace {

TEST(StripMnemonic, ShowsWhatAStaticLineShows) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"", ""},       {"ВОЛГА", "ВОЛГА"}, {"&ВОЛГА", "ВОЛГА"}, {"ВОЛ&ГА", "ВОЛГА"}, {"A && B", "A & B"},
        {"&&&X", "&X"}, {"&&&&", "&&"},     {"КОНЕЦ&", "КОНЕЦ"}, {"&", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripMnemonic(QString::fromUtf8(c.text)).toStdString(), c.shown);
    }
}

TEST(ItemControls, AnswerStateOfEachKind) {
    QWidget page;
    CItemLabel label(QStringLiteral("T"), &page);
    CItemRadio radio(QStringLiteral("R"), &page);
    CItemCheck check(QStringLiteral("C"), &page);
    const struct {
        const char* what;
        std::function<void()> set;
        int label, radio, check;
    } cases[] = {
        {"as made", [] {}, 0, 0, 0},
        {"checked",
         [&] {
             radio.setChecked(true);
             check.setCheckState(Qt::Checked);
         },
         0, 1, 1},
        {"indeterminate",
         [&] {
             check.setTristate(true);
             check.setCheckState(Qt::PartiallyChecked);
         },
         0, 1, 2},
        {"cleared",
         [&] {
             radio.setAutoExclusive(false);
             radio.setChecked(false);
             check.setCheckState(Qt::Unchecked);
         },
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_EQ(label.GetState(), c.label);
        EXPECT_EQ(radio.GetState(), c.radio);
        EXPECT_EQ(check.GetState(), c.check);
    }
}

// "" when the two images are the same, else what differs: the sizes, or how many pixels and where.
std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QRect where;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) {
                ++count;
                where |= QRect(col, row, 1, 1);
            }
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels differ in " + std::to_string(where.left()) + "," +
           std::to_string(where.top()) + " - " + std::to_string(where.right()) + "," + std::to_string(where.bottom());
}

// Texts that fit their row are laid out once and drawn from that layout; on the screen they look
// exactly as the toolkit's own label, radio button and check box draw the same text, in every
// state. Each case paints a stock widget and the item's widget side by side and compares pixels.
TEST(ItemControls, TextsThatFitLookAsTheStockControlsDrawThem) {
    enum EKind { kLabel, kRadio, kCheck };
    const struct {
        const char* what;
        EKind kind;
        const char* text;
        bool checked = false, focus = false, disabled = false, buddy = false;
        int pointSize = 0;  // 0: the default font
        bool fontAfterPlacing = false;  // the font is set once the item has been placed
    } cases[] = {
        {"radio", kRadio, "ОТВЕТ 1"},
        {"radio checked, mnemonic", kRadio, "&да <b>", true},
        {"radio focused", kRadio, "A && B", false, true},
        {"radio disabled", kRadio, "Москва", true, false, true},
        {"radio, a tab and trailing spaces", kRadio, "a\tb   "},
        {"check checked", kCheck, "Волга", true},
        {"check disabled, mnemonic", kCheck, "ОТВЕТ &2", false, false, true},
        {"check focused, mnemonic", kCheck, "&Енисей", true, true},
        {"check, a font taller than the row", kCheck, "Обь", false, false, false, false, 22},
        {"label", kLabel, "Вопрос 1?"},
        {"label leading to an answer", kLabel, "&Столица", false, false, false, true},
        {"label without an answer after it", kLabel, "A && B &x"},
        {"label disabled", kLabel, "Текст", false, false, true},
        {"label, a font taller than the row", kLabel, "Пётр", false, false, false, false, 22},
        {"radio, its font changed after placing", kRadio, "Нева", true, false, false, false, 14, true},
        {"label, its font changed after placing", kLabel, "Ока", false, false, false, false, 14, true},
    };
    // The stock widget and the item's each on a page of their own, as radio answers are exclusive
    // among the children of one parent.
    QWidget window;
    window.resize(1000, 60);
    QWidget stockPage(&window), page(&window);
    stockPage.setGeometry(0, 0, 1000, 20);
    page.setGeometry(0, 20, 1000, 20);
    QRadioButton buddy(&window);
    buddy.setGeometry(0, 40, 20, 20);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As after a Tab: the style draws the focus frame only once the keyboard has moved the focus.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromUtf8(c.text);
        QWidget* stock = nullptr;
        CItemWidget* item = nullptr;
        if (c.kind == kLabel) {
            auto* label = new QLabel(&stockPage);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setText(c.buddy ? text : StripMnemonic(text));
            if (c.buddy)
                label->setBuddy(&buddy);
            stock = label;
            auto* ours = new CItemLabel(text, &page);
            item = ours;
        } else {
            QAbstractButton* button = c.kind == kRadio ? static_cast<QAbstractButton*>(new QRadioButton(text, &stockPage))
                                                       : new QCheckBox(text, &stockPage);
            button->setChecked(c.checked);
            stock = button;
            auto* ours = c.kind == kRadio ? static_cast<CItemWidget*>(new CItemRadio(text, &page))
                                          : new CItemCheck(text, &page);
            qobject_cast<QAbstractButton*>(ours->Widget())->setChecked(c.checked);
            item = ours;
        }
        QWidget* widget = item->Widget();
        const auto setFont = [&](QWidget* w) {
            if (c.pointSize) {
                QFont font = w->font();
                font.setPointSize(c.pointSize);
                w->setFont(font);
            }
        };
        for (QWidget* w : {stock, widget}) {
            w->setAutoFillBackground(true);
            w->setEnabled(!c.disabled);
            if (!c.fontAfterPlacing)
                setFont(w);
            w->show();
        }
        stock->setGeometry(0, 0, 975, 20);
        ASSERT_EQ(item->Place(0, 0, 975, 20), 1);
        if (c.fontAfterPlacing) {
            setFont(stock);
            setFont(widget);
        }
        if (auto* label = dynamic_cast<CItemLabel*>(item); label && c.buddy)
            label->SetMnemonicTarget(&buddy);
        const auto paint = [&](QWidget* w) {
            if (c.focus)
                w->setFocus(Qt::TabFocusReason);
            return w->grab().toImage();
        };
        const QImage expected = paint(stock);
        const QImage shown = paint(widget);
        EXPECT_EQ(Difference(shown, expected), "");
        if (c.focus) {  // the focus frame is drawn: the focused widget differs from the unfocused
            EXPECT_TRUE(widget->hasFocus());
            EXPECT_NE(Difference(shown, (widget->clearFocus(), widget->grab().toImage())), "");
        }
        delete stock;
        delete widget;
    }
}

std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "<none>";
}

// Texts from the file reach the screen as plain text: markup is shown as written, and '&' marks a
// mnemonic as it does on the form's controls.
TEST_F(ViewTest, TextsAreShownPlainWithTheirMnemonics) {
    Load(m_files.Write("t.kvil",
                       {
                           "@QUESTION RADIO",
                           "@TEXT \"<b>жирный</b> & <i>курсив</i>\"",
                           "@TEXT \"A && B\"",
                           "@CASE 1 \"&да <b>\"",
                           "@QUESTION CHECK",
                           "@ITEM 1 0 \"A && B\"",
                       }));
    ASSERT_EQ(m_view.Session().QuestionCount(), 2u);
    const struct {
        int question, item;
        const char* text;  // the widget's own text
        const char* name;  // what a screen reader reads
    } cases[] = {
        // Text lines followed by an answer keep their '&' for the mnemonic; it is not shown.
        {0, 0, "<B>ЖИРНЫЙ</B> & <I>КУРСИВ</I>", "<B>ЖИРНЫЙ</B>  <I>КУРСИВ</I>"},
        {0, 1, "A && B", "A & B"},
        {0, 2, "&ДА <B>", "ДА <B>"},
        {1, 0, "A && B", "A & B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget* widget = Control(m_view, c.question, c.item);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->text().toStdString(), c.text);
        } else {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->text().toStdString(), c.text);
        }
        EXPECT_EQ(AccessibleName(widget), c.name);
    }
}

}  // namespace
