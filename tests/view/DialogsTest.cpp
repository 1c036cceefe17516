// SPDX-License-Identifier: GPL-3.0-or-later
// The three dialogs of finishing the test, built from their templates, and printing the report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <sys/mount.h>

#include "DialogTestSupport.h"
#include "DialogUnits.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

struct CDialogCase {
    const char* name;
    std::function<std::unique_ptr<CTemplateDialog>(CFeedback&)> make;
    QString caption;
    bool closeBox;
    bool fixedPitch;
    QSize templateUnits;
    std::vector<QString> labels;  // static texts, in template order
    std::vector<const char*> tabOrder;  // object names, from the default button on
    std::vector<QString> buttons;  // in tab order
};
void PrintTo(const CDialogCase& c, std::ostream* out) { *out << c.name; }

std::vector<CDialogCase> DialogCases() {
    return {
        {"confirm",
         [](CFeedback& feedback) { return std::make_unique<CConfirmEndTest>(feedback); },
         QStringLiteral("Подтвердите окончание тестирования"),
         true,
         false,
         QSize(204, 55),
         {QStringLiteral("Вы действительно закончили тестирование"),
          QStringLiteral("и хотите получить оценку?")},
         {"IDOK", "IDCANCEL"},
         {QStringLiteral("Да"), QStringLiteral("Отмена")}},
        {"ident",
         [](CFeedback& feedback) { return std::make_unique<CFioIdentDlg>(feedback); },
         QStringLiteral("Введите свои личные данные"),
         false,
         false,
         QSize(181, 90),
         {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Класс")},
         {"IDOK", "IDC_SURNAME", "IDC_FIRST_NAME", "IDC_CLASS", "IDC_LETTER"},
         {QStringLiteral("Готово")}},
        {"result",
         [](CFeedback& feedback) { return std::make_unique<CResultDlg>(feedback); },
         QStringLiteral("Результаты тестирования"),
         false,
         true,
         QSize(306, 178),
         {QStringLiteral("После просмотра покажите их своему учиелю для выставления отметки")},
         {"IDOK", "IDC_PRINT", "IDC_REPORT"},
         {QStringLiteral("Закрыть"), QStringLiteral("Печать...")}},
    };
}

// The dialog's own controls that take the focus by Tab, in focus-chain order from `first`.
std::vector<std::string> TabChain(QDialog& dialog, QWidget* first) {
    std::vector<std::string> names;
    QWidget* widget = first;
    do {
        if (widget->parentWidget() == &dialog && (widget->focusPolicy() & Qt::TabFocus))
            names.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != first && names.size() < 20);
    return names;
}

QList<QWidget*> Controls(QDialog& dialog) {
    return dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

bool IsFixedPitch(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('i'));
    for (const QString& sample :
         {QStringLiteral("W"), QStringLiteral("Ж"), QStringLiteral(" "), QStringLiteral("1")})
        if (metrics.horizontalAdvance(sample) != width)
            return false;
    return true;
}

class DialogTemplate : public ::testing::TestWithParam<CDialogCase> {};

TEST_P(DialogTemplate, CaptionFrameAndFont) {
    const CDialogCase& c = GetParam();
    CRecordingFeedback feedback;
    auto dialog = c.make(feedback);
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_EQ(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), c.closeBox);
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(IsFixedPitch(dialog->font()), c.fixedPitch);
    if (c.fixedPitch) {
        EXPECT_EQ(dialog->font().pointSize(), 10);
    } else {
        EXPECT_EQ(dialog->font(), QApplication::font());
    }
    // Fixed size, at least the template's in the dialog's own font.
    const QSize least = CDialogUnits(dialog->font()).Size(c.templateUnits.width(), c.templateUnits.height());
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_GE(dialog->width(), least.width());
    EXPECT_GE(dialog->height(), least.height());
}

TEST_P(DialogTemplate, TextsButtonsAndTabOrder) {
    const CDialogCase& c = GetParam();
    CRecordingFeedback feedback;
    auto dialog = c.make(feedback);
    std::vector<QString> labels;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
            labels.push_back(label->text());
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    EXPECT_EQ(labels, c.labels);

    auto* ok = Child<QPushButton>(*dialog, "IDOK");
    ASSERT_NE(ok, nullptr);
    std::vector<QString> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        buttons.push_back(button->text());
    EXPECT_EQ(buttons, c.buttons);

    dialog->show();
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(dialog->focusWidget(), ok);
    const std::vector<std::string> expected(c.tabOrder.begin(), c.tabOrder.end());
    EXPECT_EQ(TabChain(*dialog, ok), expected);
}

// Every control lies inside the dialog, no two overlap, and no text is cut in the dialog's font.
TEST_P(DialogTemplate, NothingClippedOrOverlapping) {
    CRecordingFeedback feedback;
    auto dialog = GetParam().make(feedback);
    dialog->show();
    const QList<QWidget*> controls = Controls(*dialog);
    ASSERT_FALSE(controls.empty());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        EXPECT_TRUE(dialog->rect().contains(control->geometry()))
            << control->geometry().x() << "," << control->geometry().right();
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(control->geometry().intersects(controls[j]->geometry()))
                << "overlaps " << controls[j]->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_GE(label->height(), label->fontMetrics().height());
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8);
        }
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            EXPECT_GE(list->width(), list->sizeHint().width());
        }
    }
}

TEST_P(DialogTemplate, EnterAcceptsEscRejects) {
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Enter, QDialog::Accepted},
          std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        SCOPED_TRACE(key);
        CRecordingFeedback feedback;
        auto dialog = GetParam().make(feedback);
        dialog->open();
        QTest::keyClick(dialog.get(), key);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), result);
        EXPECT_TRUE(dialog->WasClosed());
    }
}

// Window managers may draw a close box and a minimise button whatever the hints ask. A close
// request through the window does what Esc does; a minimised dialog is shown again at once.
TEST_P(DialogTemplate, CloseRequestDoesWhatEscDoes) {
    CRecordingFeedback feedback;
    auto dialog = GetParam().make(feedback);
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_NE(dialog->windowHandle(), nullptr);
    dialog->windowHandle()->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->WasClosed());
}

TEST_P(DialogTemplate, MinimisedComesBackAtOnce) {
    CRecordingFeedback feedback;
    auto dialog = GetParam().make(feedback);
    dialog->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    for (const char* how : {"showMinimized", "window state"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "showMinimized")
            dialog->showMinimized();
        else
            dialog->windowHandle()->setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(dialog->windowState() & Qt::WindowMinimized); }));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->WasClosed());
    }
    // Still running: it ends as it always does.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// The caption in the title font, with room for the title bar's icon and three buttons of at least
// 16 pixels each, fits the dialog's width; the template's controls stay within the dialog.
TEST_P(DialogTemplate, CaptionIsNeverCut) {
    CRecordingFeedback feedback;
    auto dialog = GetParam().make(feedback);
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    EXPECT_GE(dialog->width(), title.horizontalAdvance(GetParam().caption) + 4 * 16);
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        EXPECT_TRUE(dialog->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTemplate, ::testing::ValuesIn(DialogCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Dialog units become pixels as MapDialogRect makes them: scaled by the font's base units and
// rounded to the nearest pixel, each edge of a rectangle on its own.
TEST(DialogUnits, RoundToTheNearestPixel) {
    const struct {
        int baseX, baseY, units;
        int x, y;
    } cases[] = {
        {7, 14, 37, 65, 65},  // 64.75 and 64.75
        {7, 14, 1, 2, 2},  // 1.75 and 1.75
        {6, 13, 2, 3, 3},  // 3 and 3.25
        {6, 13, 4, 6, 7},  // 6 and 6.5: a half goes up
        {6, 13, 0, 0, 0},       {6, 13, -4, -6, -7},  // halves away from zero on both sides
        {8, 16, 306, 612, 612},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baseX << "x" << c.baseY << " " << c.units);
        const CDialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.X(c.units), c.x);
        EXPECT_EQ(units.Y(c.units), c.y);
    }
    // A rectangle spans from edge to edge, each rounded: 37..187 across is 65..327, 7..15 down 12..26.
    EXPECT_EQ(CDialogUnits(7, 14).Rect(37, 7, 150, 8), QRect(65, 12, 327 - 65, 26 - 12));
}

// Where each control of a template stands: its object name or, for a static text, its text; its
// rectangle in dialog units of the dialog's font.
struct CTemplateControl {
    const char* control;
    int x, y, width, height;
    bool dropDown = false;  // the height is the open list's, not the box's
};

QWidget* FindControl(QDialog& dialog, const char* control) {
    const QString key = QString::fromUtf8(control);
    for (QWidget* widget : Controls(dialog)) {
        if (widget->objectName() == key)
            return widget;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == key)
            return widget;
    }
    return nullptr;
}

// Every control starts at its template place, moved right only as far as a control before it on
// its row grew, keeps at least the template's width and, but for a drop-down list, its height.
TEST(DialogTemplates, ControlsAtTheirPlacesInDialogUnits) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<CTemplateDialog>(CFeedback&)> make;
        std::vector<CTemplateControl> controls;  // in template order
    } cases[] = {
        {"confirm",
         [](CFeedback& feedback) { return std::make_unique<CConfirmEndTest>(feedback); },
         {{"IDOK", 52, 34, 50, 14},
          {"IDCANCEL", 107, 34, 50, 14},
          {"Вы действительно закончили тестирование", 37, 7, 150, 8},
          {"и хотите получить оценку?", 60, 20, 90, 8}}},
        {"ident",
         [](CFeedback& feedback) { return std::make_unique<CFioIdentDlg>(feedback); },
         {{"IDOK", 66, 69, 50, 14},
          {"Фамилия", 7, 15, 34, 8},
          {"Имя", 7, 33, 16, 8},
          {"Класс", 7, 50, 22, 8},
          {"IDC_SURNAME", 45, 11, 129, 14},
          {"IDC_FIRST_NAME", 45, 29, 129, 14},
          {"IDC_CLASS", 45, 48, 97, 130, true},
          {"IDC_LETTER", 147, 48, 27, 70, true}}},
        {"result",
         [](CFeedback& feedback) { return std::make_unique<CResultDlg>(feedback); },
         {{"IDOK", 249, 7, 50, 14},
          {"IDC_PRINT", 249, 25, 50, 14},
          {"IDC_REPORT", 7, 7, 237, 153},
          {"После просмотра покажите их своему учиелю для выставления отметки", 7, 163, 261, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingFeedback feedback;
        auto dialog = c.make(feedback);
        dialog->show();
        const CDialogUnits units(dialog->font());
        for (const CTemplateControl& t : c.controls) {
            SCOPED_TRACE(t.control);
            QWidget* widget = FindControl(*dialog, t.control);
            ASSERT_NE(widget, nullptr);
            const QRect place = units.Rect(t.x, t.y, t.width, t.height);
            const QRect actual = widget->geometry();
            EXPECT_EQ(actual.top(), place.top());
            EXPECT_GE(actual.width(), place.width());
            if (t.dropDown)
                EXPECT_LT(actual.height(), place.height());
            else
                EXPECT_GE(actual.height(), place.height());
            // Pushed right by exactly what the controls before it on its row grew.
            int pushed = 0;
            for (const CTemplateControl& other : c.controls) {
                const QRect otherPlace = units.Rect(other.x, other.y, other.width, other.height);
                if (otherPlace.right() < place.left() && otherPlace.top() <= place.bottom() &&
                    place.top() <= otherPlace.bottom())
                    pushed += std::max(0, FindControl(*dialog, other.control)->width() - otherPlace.width());
            }
            EXPECT_EQ(actual.left(), place.left() + pushed);
        }
    }
}

TEST(ConfirmEndTest, ButtonsAndCloseBox) {
    const struct {
        const char* how;
        std::function<void(CConfirmEndTest&)> act;
        int result;
    } cases[] = {
        {"Да", [](CConfirmEndTest& d) { Child<QPushButton>(d, "IDOK")->click(); }, QDialog::Accepted},
        {"Отмена", [](CConfirmEndTest& d) { Child<QPushButton>(d, "IDCANCEL")->click(); }, QDialog::Rejected},
        {"close box", [](CConfirmEndTest& d) { d.close(); }, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CRecordingFeedback feedback;
        CConfirmEndTest dialog(feedback);
        dialog.open();
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(ConfirmEndTest, IconShownWhenTheResourceExists) {
    CRecordingFeedback feedback;
    CConfirmEndTest dialog(feedback);
    auto* icon = Child<QLabel>(dialog, "icon129");
    ASSERT_NE(icon, nullptr);
    const bool exists = QFile::exists(QStringLiteral(":/res/icons/icon129.svg"));
    EXPECT_EQ(!icon->pixmap().isNull(), exists);
    EXPECT_EQ(icon->pos(), QPoint(CDialogUnits(dialog.font()).X(7), CDialogUnits(dialog.font()).Y(7)));
}

TEST(FioIdentDlg, ListsInTemplateOrderNothingSelected) {
    CRecordingFeedback feedback;
    CFioIdentDlg dialog(feedback);
    dialog.show();
    auto* classes = Child<QComboBox>(dialog, "IDC_CLASS");
    auto* letters = Child<QComboBox>(dialog, "IDC_LETTER");
    ASSERT_TRUE(classes && letters);
    const QStringList expectedClasses = {
        QStringLiteral("1 (первый класс)"),        QStringLiteral("2 (второй класс)"),
        QStringLiteral("3 (третий класс)"),        QStringLiteral("4 (четвертый класс)"),
        QStringLiteral("5 (пятый класс)"),         QStringLiteral("6 (шестой класс)"),
        QStringLiteral("7 (седьмой класс)"),       QStringLiteral("8 (восьмой класс)"),
        QStringLiteral("9 (девятый класс)"),       QStringLiteral("10 (десятый класс)"),
        QStringLiteral("11 (одиннадцатый класс)"),
    };
    const QStringList expectedLetters = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                         QStringLiteral("Г"), QStringLiteral("Д"), QStringLiteral("Е")};
    for (const auto& [list, expected] :
         {std::pair{classes, expectedClasses}, std::pair{letters, expectedLetters}}) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        EXPECT_EQ(entries, expected);
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_EQ(list->currentText(), QString());
    }
    for (const char* name : {"IDC_SURNAME", "IDC_FIRST_NAME"}) {
        auto* edit = Child<QLineEdit>(dialog, name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(edit->maxLength(), QLineEdit().maxLength());
    }
}

// What the pupil entered reaches the members only through "Готово"; every run starts from them.
TEST(FioIdentDlg, ExchangeOnDoneOnly) {
    CRecordingFeedback feedback;
    CFioIdentDlg dialog(feedback);
    auto* surname = Child<QLineEdit>(dialog, "IDC_SURNAME");
    auto* firstName = Child<QLineEdit>(dialog, "IDC_FIRST_NAME");
    auto* classes = Child<QComboBox>(dialog, "IDC_CLASS");
    auto* letters = Child<QComboBox>(dialog, "IDC_LETTER");
    ASSERT_TRUE(surname && firstName && classes && letters);
    auto fill = [&] {
        dialog.open();
        TypeText(surname, QStringLiteral("Сидорова"));
        TypeText(firstName, QStringLiteral("Анна 100%"));
        QTest::keyClick(classes, Qt::Key_Down);  // from nothing to the first entry
        QTest::keyClick(classes, Qt::Key_Down);
        QTest::keyClick(letters, Qt::Key_Down);
    };

    fill();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.m_surname, QString());
    EXPECT_EQ(dialog.m_firstName, QString());
    EXPECT_EQ(dialog.m_classIndex, -1);
    EXPECT_EQ(dialog.m_letterIndex, -1);

    dialog.open();
    EXPECT_EQ(surname->text(), QString());
    EXPECT_EQ(classes->currentIndex(), -1);
    dialog.reject();

    fill();
    QTest::mouseClick(Child<QPushButton>(dialog, "IDOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_surname, QStringLiteral("Сидорова"));
    EXPECT_EQ(dialog.m_firstName, QStringLiteral("Анна 100%"));
    EXPECT_EQ(dialog.m_classIndex, 1);
    EXPECT_EQ(dialog.m_letterIndex, 0);
}

TEST(FioIdentDlg, EnterInAFieldIsDone) {
    CRecordingFeedback feedback;
    CFioIdentDlg dialog(feedback);
    dialog.open();
    auto* surname = Child<QLineEdit>(dialog, "IDC_SURNAME");
    ASSERT_NE(surname, nullptr);
    TypeText(surname, QStringLiteral("Ким"));
    QTest::keyClick(surname, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_surname, QStringLiteral("Ким"));
}

// The report is shown by the same upper-casing as test texts: the letters of the Cyrillic code page
// and Latin a-z, nothing else.
TEST(ResultDlg, ReportReadOnlyInCapitals) {
    const struct {
        QString report;
        QString shown;
    } cases[] = {
        {QStringLiteral("Фамилия: иванов\r\nИмя:     ёжик abc\r\n"),
         QStringLiteral("ФАМИЛИЯ: ИВАНОВ\nИМЯ:     ЁЖИК ABC\n")},
        {QStringLiteral("ї ґ ў є\r\n"), QStringLiteral("Ї Ґ Ў Є\n")},
        {QStringLiteral("straße é ω ǆ\r\n"), QStringLiteral("STRAßE é ω ǆ\n")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        CRecordingFeedback feedback;
        CResultDlg dialog(feedback);
        dialog.m_report = c.report;
        dialog.open();
        auto* edit = Child<QPlainTextEdit>(dialog, "IDC_REPORT");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(dialog.ShownReport(), c.shown);
        EXPECT_EQ(edit->toPlainText(), c.shown);
        EXPECT_TRUE(edit->isReadOnly());
        edit->setFocus();
        TypeText(edit, QStringLiteral("xж"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->toPlainText(), c.shown);
        EXPECT_EQ(dialog.m_report, c.report);
        dialog.reject();
    }
}

TEST(ResultDlg, FixedPitchNoWrapVerticalBarOnly) {
    CRecordingFeedback feedback;
    CResultDlg dialog(feedback);
    dialog.m_report = QString(200, QLatin1Char('w')) + QStringLiteral("\r\n");
    dialog.show();
    auto* edit = Child<QPlainTextEdit>(dialog, "IDC_REPORT");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(IsFixedPitch(edit->font()));
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(edit->document()->lineCount(), 2);  // the long line and the empty one after it
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(edit->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

// A new run shows the report held at that moment.
TEST(ResultDlg, EachRunShowsTheCurrentReport) {
    CRecordingFeedback feedback;
    CResultDlg dialog(feedback);
    auto* edit = Child<QPlainTextEdit>(dialog, "IDC_REPORT");
    ASSERT_NE(edit, nullptr);
    for (const QString& report : {QStringLiteral("один\r\n"), QStringLiteral("два\r\n")}) {
        dialog.m_report = report;
        dialog.open();
        EXPECT_EQ(edit->toPlainText(), dialog.ShownReport());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

// --- printing ---

class PrintTest : public ::testing::Test {
protected:
    QString Pdf(const char* name) const { return m_files.Path(QString::fromLatin1(name)); }
    static void ToPdf(QPrinter& printer, const QString& path) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    CTestFiles m_files;
};

std::vector<QString> Texts(const CPdfPage& page) {
    std::vector<QString> texts;
    for (const CPdfLine& line : page.lines)
        texts.push_back(LineText(line));
    return texts;
}

// The width of one character of `word`, in points.
double CharWidth(const CPdfWord& word) { return (word.right - word.left) / word.text.size(); }

TEST_F(PrintTest, OnePageHeadingThenTheLinesAsShown) {
    const QString path = Pdf("one.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    ASSERT_TRUE(
        PrintReport(printer, QStringLiteral("география.kvil"),
                    QStringLiteral("РЕЗУЛЬТАТЫ\n\n    ФАМИЛИЯ: ИВАНОВ\nВОПРОС  1, ПОЛУЧЕНО БАЛЛОВ     5\n"
                                   "ВОПРОС 10, ПОЛУЧЕНО БАЛЛОВ -1234\n")));
    const std::vector<CPdfPage> pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Texts(pages[0]),
              (std::vector<QString>{QStringLiteral("география.kvil"), QStringLiteral("РЕЗУЛЬТАТЫ"),
                                    QStringLiteral("ФАМИЛИЯ: ИВАНОВ"),
                                    QStringLiteral("ВОПРОС 1, ПОЛУЧЕНО БАЛЛОВ 5"),
                                    QStringLiteral("ВОПРОС 10, ПОЛУЧЕНО БАЛЛОВ -1234")}));
    const std::vector<CPdfLine>& lines = pages[0].lines;
    ASSERT_EQ(lines.size(), 5u);
    // The fixed pitch keeps the columns: four spaces of indent, numbers right-aligned.
    const double pitch = CharWidth(lines[1][0]);
    EXPECT_NEAR(lines[2][0].left - lines[1][0].left, 4 * pitch, 0.5);
    EXPECT_NEAR(lines[3].back().right, lines[4].back().right, 0.5);
    EXPECT_NEAR(lines[3][1].left - lines[4][1].left, pitch, 0.5);  // " 1," and "10," in one field
    EXPECT_NEAR(CharWidth(lines[2][0]), pitch, 0.05);
    // One empty line between the heading and the report.
    const double spacing = lines[4][0].top - lines[3][0].top;
    EXPECT_NEAR(lines[1][0].top - lines[0][0].top, 2 * spacing, 1.0);
}

TEST_F(PrintTest, ManyPagesEachWithTheHeadingNothingLost) {
    const QString path = Pdf("many.pdf");
    QString text;
    const int count = 300;
    auto line = [](int i) {
        return QStringLiteral("ВОПРОС %1, ПОЛУЧЕНО БАЛЛОВ %2").arg(i, 3).arg(i * 7 % 50 - 20, 5);
    };
    for (int i = 1; i <= count; ++i)
        text += line(i) + QLatin1Char('\n');
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    ASSERT_TRUE(PrintReport(printer, QStringLiteral("Длинный тест"), text));
    const std::vector<CPdfPage> pages = PdfPages(path);
    ASSERT_GE(pages.size(), 3u);
    int next = 1;
    for (const CPdfPage& page : pages) {
        ASSERT_GE(page.lines.size(), 2u);
        EXPECT_EQ(LineText(page.lines[0]), QStringLiteral("Длинный тест"));
        for (std::size_t i = 1; i < page.lines.size(); ++i, ++next) {
            EXPECT_EQ(LineText(page.lines[i]), line(next).simplified());
            EXPECT_NEAR(page.lines[i].back().right, pages[0].lines[1].back().right, 0.5) << next;
        }
    }
    EXPECT_EQ(next, count + 1);
    EXPECT_LT(pages.back().lines.size(), pages[0].lines.size());
}

// A line wider than the paper goes on in the next printed line instead of being cut off.
TEST_F(PrintTest, LongLineContinues) {
    const QString path = Pdf("long.pdf");
    QString surname;
    for (int i = 0; i < 40; ++i)
        surname += QStringLiteral("ИВАНОВ%1").arg(i);
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    ASSERT_TRUE(PrintReport(printer, QStringLiteral("т"),
                            QStringLiteral("    ФАМИЛИЯ: ") + surname + QStringLiteral("\nКОНЕЦ\n")));
    const std::vector<CPdfPage> pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<CPdfLine>& lines = pages[0].lines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(LineText(lines.back()), QStringLiteral("КОНЕЦ"));
    QString joined;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        joined += LineText(lines[i]).remove(QLatin1Char(' '));
        EXPECT_LE(lines[i].back().right, pages[0].width);
    }
    EXPECT_EQ(joined, QStringLiteral("ФАМИЛИЯ:") + surname);
}

// "Печать..." asks the print dialog first; cancelled, nothing is printed; either way the results
// dialog stays open.
TEST_F(PrintTest, PrintButtonThroughThePrintDialog) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const QString path = Pdf(accept ? "printed.pdf" : "cancelled.pdf");
        CScriptedFeedback feedback([&](QDialog& dialog) {
            auto* print = dynamic_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            ToPdf(*print->printer(), path);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        CResultDlg dialog(feedback, QStringLiteral("биология.kvil"));
        dialog.m_report = QStringLiteral("    Фамилия: петрова\r\nИТОГО ПО ВСЕМ ВОПРОСАМ: 3\r\n");
        dialog.open();
        QTest::mouseClick(Child<QPushButton>(dialog, "IDC_PRINT"), Qt::LeftButton);
        EXPECT_EQ(feedback.m_events, std::vector<std::string>{"print"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.WasClosed());
        EXPECT_EQ(QFile::exists(path), accept);
        if (accept) {
            const std::vector<CPdfPage> pages = PdfPages(path);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(
                Texts(pages[0]),
                (std::vector<QString>{QStringLiteral("биология.kvil"), QStringLiteral("ФАМИЛИЯ: ПЕТРОВА"),
                                      QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 3")}));
        }
        dialog.reject();
    }
}

// A print that fails says so in a box, and the results dialog stays open: a PDF file that cannot
// be written whole (the old file then stays as it was), and a printer that refuses the job.
TEST_F(PrintTest, AFailedPrintIsReportedAndTheResultsStayOpen) {
    const QString notAFolder = m_files.Write(QStringLiteral("file"), std::string("not a folder"));
    struct CCase {
        const char* name;
        std::function<void(QPrinter&)> choose;  // what the print dialog sets
        QString message;
    };
    const QString inFile = notAFolder + QStringLiteral("/report.pdf");
    const CCase cases[] = {
        {"a PDF file where a folder should be", [&](QPrinter& printer) { ToPdf(printer, inFile); },
         QStringLiteral("Отчет не напечатан: файл %1 не записан (Not a directory)").arg(inFile)},
        // Qt forgets the name of a printer it does not know.
        {"a printer that does not exist",
         [](QPrinter& printer) {
             printer.setOutputFormat(QPrinter::NativeFormat);
             printer.setPrinterName(QStringLiteral("kvil-no-such-printer"));
         },
         QStringLiteral("Отчет не напечатан: система печати не приняла задание")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedFeedback feedback([&](QDialog& dialog) {
            auto* print = dynamic_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            c.choose(*print->printer());
            return int(QDialog::Accepted);
        });
        CResultDlg dialog(feedback, QStringLiteral("биология.kvil"));
        dialog.m_report = QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 3\r\n");
        dialog.open();
        QTest::mouseClick(Child<QPushButton>(dialog, "IDC_PRINT"), Qt::LeftButton);
        EXPECT_EQ(feedback.m_events,
                  (std::vector<std::string>{"print", "message:" + c.message.toStdString()}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.WasClosed());
        QFile kept(notAFolder);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "not a folder");
        dialog.reject();
    }
}

TEST_F(PrintTest, APdfFileOnAFullDiskLeavesTheOldFile) {
    CTempFolder disk;
    if (::mount("tmpfs", disk.Dir().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString path = QFile::decodeName(disk.Path("report.pdf").c_str());
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF old");
    }
    QString report;
    for (int i = 0; i < 3000; ++i)
        report += QStringLiteral("ВОПРОС %1, ПОЛУЧЕНО БАЛЛОВ %2\n").arg(i).arg(i % 7);
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    QString reason;
    const bool printed = PrintReport(printer, QStringLiteral("т"), report, &reason);
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    ::umount2(disk.Dir().c_str(), MNT_DETACH);
    EXPECT_FALSE(printed);
    EXPECT_EQ(reason, QStringLiteral("файл %1 не записан (No space left on device)").arg(path));
    EXPECT_TRUE(opened);
    EXPECT_EQ(bytes, "%PDF old");
}

}  // namespace
