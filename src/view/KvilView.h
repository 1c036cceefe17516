#pragma once
// The testing screen: one question at a time on a form, forward and back, finishing the test.
#include <QScrollArea>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Question.h"

class CCmdUI;
class CFeedback;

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
    // The load: everything old goes, the file is read and parsed, the controls are made and the
    // first question is shown.
    void OnUpdate();
    void CreateControls();
    void ShowCurrentQuestion();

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
    // A hidden widget covering the form.
    QWidget* NewCover(QWidget* parent);
    CItemControl* CreateControl(int kind, const std::string& text, int row, QWidget* page);
    // Gives every text line of `question` whose text has a mnemonic the answer it leads to.
    static void LinkMnemonics(const CQuestion& question);
    void NoteAnswerChanged();

    CFeedback& m_feedback;
    const CViewDocument* m_document = nullptr;
    QWidget* m_form = nullptr;
    // One page per question. The pages lie in groups of about the square root of their number,
    // children of m_form, so that no widget has a great many siblings to walk when one is shown.
    std::vector<QWidget*> m_pages;
    std::vector<QWidget*> m_groups;
    QWidget* m_shownPage = nullptr;
    bool m_answersChanged = false;
};
