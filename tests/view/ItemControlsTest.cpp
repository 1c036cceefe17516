// The widgets of the items: plain text, the mnemonic ampersand, the answer states, the names
// read out by screen readers.
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>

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
    ASSERT_EQ(m_view.m_questions.size(), 2u);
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
