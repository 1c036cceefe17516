#pragma once
// What the view's tests share: a shown view over a fake document, a recorder in place of the tone
// and the boxes, and test files written in cp866 into a temporary folder.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "CmdUI.h"
#include "FakeDocument.h"
#include "KvilView.h"
#include "RecordingFeedback.h"
#include "TestFiles.h"

// The control widget of item `k` of question `q`, made now if the question was never shown.
inline QWidget* Control(CKvilView& view, int q, int k) {
    view.QuestionPage(q);
    return dynamic_cast<QWidget*>(view.m_questions.at(q)->m_controls.at(k).get());
}

// The state of every answer of the test, question by question; an answer never shown has no
// control yet and counts as not checked.
inline std::vector<std::vector<int>> Answers(const CKvilView& view) {
    std::vector<std::vector<int>> states;
    for (const auto& question : view.m_questions) {
        states.emplace_back(question->GetItemCount(), 0);
        for (std::size_t k = 0; k < question->m_controls.size(); ++k)
            if (question->m_controls[k])
                states.back()[k] = question->m_controls[k]->GetState();
    }
    return states;
}

// True when the controls of question `q`, and no others, are visible.
inline bool OnlyQuestionShown(const CKvilView& view, int q) {
    for (int i = 0; i < static_cast<int>(view.m_questions.size()); ++i)
        for (const auto& control : view.m_questions[i]->m_controls)
            if (control && dynamic_cast<QWidget*>(control.get())->isVisible() != (i == q))
                return false;
    return true;
}

// The item widgets (text lines and answers) on the view's form, shown or not.
inline int ItemWidgetsOnForm(const CKvilView& view) {
    int items = 0;
    for (QWidget* widget : view.Form()->findChildren<QWidget*>())
        items += dynamic_cast<CItemControl*>(widget) != nullptr;
    return items;
}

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
        m_view.resize(600, 400);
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
