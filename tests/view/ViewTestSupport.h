// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the view's tests share: a shown view over a fake document, a recorder in place of the tone
// and the boxes, and test files written in cp866 into a temporary folder.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "CmdUI.h"
#include "FakeDocument.h"
#include "ItemControls.h"
#include "KvilView.h"
#include "TestLoader.h"
#include "RecordingFeedback.h"
#include "TestFiles.h"

// The control widget of item `k` (in the file's order) of question `q`, made now if the question
// was never shown.
inline QWidget* Control(CKvilView& view, int q, int k) {
    view.QuestionPage(q);
    CItemWidget* control = view.Control(q, static_cast<std::size_t>(k));
    return control ? control->Widget() : nullptr;
}

// The state of every answer of the test as the session holds it, question by question.
inline std::vector<std::vector<int>> Answers(const CKvilView& view) {
    const CExamSession& session = view.Session();
    std::vector<std::vector<int>> states;
    for (std::size_t q = 0; q < session.QuestionCount(); ++q) {
        states.emplace_back(session.Question(q).GetItemCount(), 0);
        for (std::size_t k = 0; k < states.back().size(); ++k)
            states.back()[k] = session.ItemState(q, k);
    }
    return states;
}

// The state of every answer as its control shows it; an answer never shown has no control yet
// and counts as not checked.
inline std::vector<std::vector<int>> ShownAnswers(const CKvilView& view) {
    const CExamSession& session = view.Session();
    std::vector<std::vector<int>> states;
    for (std::size_t q = 0; q < session.QuestionCount(); ++q) {
        states.emplace_back(session.Question(q).GetItemCount(), 0);
        for (std::size_t k = 0; k < states.back().size(); ++k)
            if (CItemWidget* control = view.Control(static_cast<int>(q), k))
                states.back()[k] = control->GetState();
    }
    return states;
}

// True when the controls of question `q`, and no others, are visible.
inline bool OnlyQuestionShown(const CKvilView& view, int q) {
    const CExamSession& session = view.Session();
    for (int i = 0; i < static_cast<int>(session.QuestionCount()); ++i)
        for (int k = 0; k < session.Question(static_cast<std::size_t>(i)).GetItemCount(); ++k)
            if (CItemWidget* control = view.Control(i, static_cast<std::size_t>(k));
                control && control->Widget()->isVisible() != (i == q))
                return false;
    return true;
}

// The item widgets (text lines and answers) on the view's form, shown or not.
inline int ItemWidgetsOnForm(const CKvilView& view) {
    int items = 0;
    for (QWidget* widget : view.Form()->findChildren<QWidget*>())
        items += dynamic_cast<CItemWidget*>(widget) != nullptr;
    return items;
}

// The test in the file at `path`, loaded as the shell loads it, and open to change by the test
// (the view only reads it): a fault in memory that no file can hold.
inline std::shared_ptr<CLoadedTest> LoadedFrom(const QString& path) {
    return std::make_shared<CLoadedTest>(LoadTestFile(QFile::encodeName(path).toStdString()));
}

// A kind that no item has.
constexpr CItemKind kUnknownKind = static_cast<CItemKind>(7);

struct CCommandStates {
    bool forward, back, endTest;
    bool operator==(const CCommandStates&) const = default;
};

inline CCommandStates States(const CKvilView& view) {
    CCmdUI forward, back, endTest;
    view.OnUpdateForward(&forward);
    view.OnUpdateBack(&back);
    view.OnUpdateEndTest(&endTest);
    return {forward.IsEnabled(), back.IsEnabled(), endTest.IsEnabled()};
}

inline std::ostream& operator<<(std::ostream& out, const CCommandStates& s) {
    return out << "{forward " << s.forward << ", back " << s.back << ", end " << s.endTest << "}";
}

// A shown view over a fake document, its side effects going to a `Feedback`; Load opens a path
// the way the shell does.
template <class Feedback> class CShownViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_view.SetDocument(&m_document);
        // As wide as the main window opens where the screen has room: the rows whole.
        m_view.resize(m_view.WholeRowsWidth(), 400);
        m_view.show();
    }
    void Load(const QString& path) {
        m_document.m_path = path;
        m_view.OnInitialUpdate();
    }
    Feedback m_feedback;
    CFakeDocument m_document;
    CTestFiles m_files;
    CKvilView m_view{m_feedback};
};

using ViewTest = CShownViewTest<CRecordingFeedback>;

// The geography test: a radio question with a text line between its answers, a check question,
// and a radio question of one answer.
inline std::vector<QString> ThreeQuestions() {
    return {
        QStringLiteral("# три вопроса"),
        QStringLiteral("@QUESTION RADIO"),
        QStringLiteral("@TEXT \"Столица Франции?\""),
        QStringLiteral("@CASE 0 \"Лондон\""),
        QStringLiteral("@CASE 1 \"Париж\""),
        QStringLiteral("@TEXT \"или\""),
        QStringLiteral("@CASE 0 \"Рим\""),
        QStringLiteral("@QUESTION CHECK"),
        QStringLiteral("@ITEM 1 0 \"Волга\""),
        QStringLiteral("@ITEM -1 0 \"Днепр\""),
        QStringLiteral("@QUESTION RADIO"),
        QStringLiteral("@CASE 1 \"Да\""),
        QStringLiteral("@CASE 0 \"Нет\""),
    };
}
