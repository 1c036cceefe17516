// SPDX-License-Identifier: GPL-3.0-or-later
// The real boxes behind the feedback seam and the error report's order.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ViewTestSupport.h"

namespace {

// Runs `act` on the modal widget as soon as it is up. `act` must close it.
void WhenModal(const std::function<void(QWidget*)>& act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

std::vector<std::string> ButtonTexts(const QMessageBox& box) {
    std::vector<std::string> texts;
    for (QAbstractButton* button : box.buttons())
        texts.push_back(button->text().toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(RealFeedback, MessageIsAWarningTitledKvilWithOk) {
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen = box != nullptr;
        if (!box) {
            modal->close();
            return;
        }
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Kvil"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->text(), QStringLiteral("Команда не опознана ,строка 3"));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    CSystemFeedback feedback;
    feedback.Message(nullptr, QStringLiteral("Команда не опознана ,строка 3"));
    EXPECT_TRUE(seen);
}

TEST(RealFeedback, AskOffersDaAndNetWithNetTheDefaultAndEscape) {
    const struct {
        const char* action;
        bool answer;
    } cases[] = {{"Да", true}, {"Нет", false}, {"Escape", false}, {"Return", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                modal->close();
                return;
            }
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Kvil"));
            EXPECT_EQ(box->text(), QStringLiteral("Закрыть?"));
            EXPECT_EQ(ButtonTexts(*box), (std::vector<std::string>{"Да", "Нет"}));
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Нет"));
            const QString action = QString::fromUtf8(c.action);
            if (action == u"Escape") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (action == u"Return") {
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == action)
                        button->click();
            }
            if (box->isVisible())
                box->reject();
        });
        CSystemFeedback feedback;
        EXPECT_EQ(feedback.Ask(nullptr, QStringLiteral("Закрыть?")), c.answer);
    }
}

TEST(RealFeedback, ExecRunsTheDialogModallyAndGivesItsResult) {
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        QDialog dialog;
        WhenModal([&](QWidget* modal) {
            EXPECT_EQ(modal, &dialog);
            dialog.done(result);
        });
        CSystemFeedback feedback;
        EXPECT_EQ(feedback.Exec(dialog), result);
    }
}

TEST(FeedbackSeam, UserErrorIsTheToneThenTheMessage) {
    CRecordingFeedback recorder;
    recorder.ReportUserError(nullptr, QStringLiteral("Недопустимый тип запроса"));
    EXPECT_EQ(recorder.m_events, (std::vector<std::string>{"tone", "message:Недопустимый тип запроса"}));
}

}  // namespace
