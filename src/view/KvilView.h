#pragma once
// The testing screen: one question at a time on a form, forward and back, finishing the test.
#include <QScrollArea>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Directives.h"
#include "Question.h"

class CCmdUI;
class CFeedback;
class CItemWidget;

// What the view needs of its document.
class CViewDocument {
public:
    virtual ~CViewDocument() = default;
    virtual QString GetPathName() const = 0;  // "" for a new document
    virtual QString GetTitle() const = 0;  // "Untitled" or the file's title
};

class CKvilView : public QScrollArea {
    Q_OBJECT
public:
    // `feedback`: where the tone, the boxes and the dialogs of the test go.
    explicit CKvilView(CFeedback& feedback, QWidget* parent = nullptr);
    ~CKvilView() override;

    void SetDocument(const CViewDocument* document) { m_document = document; }
    const CViewDocument* GetDocument() const { return m_document; }

    // Called each time a document has been opened or made: the load, then the frame shrinks to
    // the form in each dimension where it is larger.
    void OnInitialUpdate();
    // The load: everything old goes, the file is read and parsed, and the first question is shown.
    void OnUpdate();
    // Makes room for one page per question. A question's controls are made when it is first shown
    // (QuestionPage), so opening a test costs what is shown, not the size of the test.
    void CreateControls();
    // Shows the question at position m_current, alone, scrolled to the form's origin.
    void ShowCurrentQuestion();

    // The question shown at `position` of the pupil's way through the test (the file's order),
    // or -1 where there is none.
    int QuestionAt(int position) const;
    // The page of question `q` with its controls, made on first asking: every showing comes here.
    QWidget* QuestionPage(int q);

    void OnForward();
    void OnBack();
    void OnEndTest();
    void OnUpdateForward(CCmdUI* cmdUI) const;
    void OnUpdateBack(CCmdUI* cmdUI) const;
    void OnUpdateEndTest(CCmdUI* cmdUI) const;

    // True when the pupil has changed an answer since the test was loaded or last finished.
    bool HasChangedAnswers() const { return m_answersChanged; }

    // The form widget of the template's size on which the questions' pages lie.
    QWidget* Form() const { return m_form; }

    int m_current = 0;
    std::vector<std::string> m_lines;
    CQuestionList m_questions;
    // What the test's directives ask for; the defaults for a test without them.
    CTestSettings m_settings;

signals:
    // Emitted after the pupil changed an answer.
    void AnswerChanged();

private:
    // Reads and parses the document's file into m_lines and m_questions; false when the file
    // could not be read (reported, everything left empty).
    bool ParseTest();
    // Deletes the questions with their controls, then the pages that held them.
    void ReleaseQuestions();
    // The part of the view that shows the form, with the scroll bars the form's size calls for.
    QSize ClientSize() const;
    // Makes the controls of question `q` on `page`, row after row, and lets the form grow to hold them.
    void CreateQuestionControls(int q, QWidget* page);
    CItemWidget* CreateControl(int kind, const std::string& text, QWidget* page);
    // The form is at least the template's height and holds every row of every question shown.
    void GrowFormTo(int height);
    // Scrolls just as far as needed to show the box and the start of the text of the answer that
    // has taken the focus; never sideways past the box.
    void ShowFocusedAnswer(QWidget* answer);
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Gives every text line of `question` whose text has a mnemonic the answer it leads to.
    static void LinkMnemonics(const CQuestion& question);
    void NoteAnswerChanged();

    CFeedback& m_feedback;
    const CViewDocument* m_document = nullptr;
    QWidget* m_form = nullptr;
    // One page per question, null until the question is first shown; children of m_form.
    std::vector<QWidget*> m_pages;
    int m_templateHeight = 0;  // the form's height in pixels as the template gives it
    QWidget* m_shownPage = nullptr;
    bool m_answersChanged = false;
};
