#pragma once
// The testing screen: one question at a time on a form, forward and back, finishing the test.
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Directives.h"
#include "ExamAids.h"
#include "LineStore.h"
#include "Question.h"
#include "TestLoader.h"

class CCmdUI;
class CConfirmEndTest;
class CExamClock;
class CFeedback;
class CItemWidget;
class QTimer;

// What the view needs of its document.
class CViewDocument {
public:
    virtual ~CViewDocument() = default;
    virtual QString GetPathName() const = 0;  // "" for a new document
    virtual QString GetTitle() const = 0;  // "Untitled" or the file's title
    // The test the document opened, loaded once; null for a new document or a file that could not
    // be read.
    virtual std::shared_ptr<const CLoadedTest> GetTest() const = 0;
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
    // Makes the controls of the first question shown. A question's controls are made when it is
    // first shown (QuestionPage), so opening a test costs what is shown, not the size of the test.
    void CreateControls();
    // Shows the question at position m_current, alone, scrolled to the form's origin.
    void ShowCurrentQuestion();

    // The question shown at `position` of the pupil's way through the test (the file's order, or
    // the shuffled one when the test asks for it), or -1 where there is none.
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

    // The exam aids that the test's directives switch on.
    //
    // Positions count the questions in the order shown, from 0 (QuestionAt gives the question).
    // Shows the question at `position` (the panel's jump); the enabling rules follow it.
    void JumpTo(int position);
    // Whether the question shown at `position` counts as answered, and how many do not.
    bool IsAnsweredAt(int position) const;
    std::size_t UnansweredCount() const { return m_unanswered; }
    // The numbers (from 1, in the order shown) of the questions without an answer.
    std::vector<std::size_t> SkippedNumbers() const;
    // The count-down of the time limit; none without one.
    const CCountdown* Countdown() const { return m_countdown ? &*m_countdown : nullptr; }
    // "Осталось 0:59 - " in the last minute of a time limit, else "".
    QString TitlePrefix() const;
    // True once the time is over or the test was handed in under a time limit: no answer changes.
    bool IsFrozen() const { return m_frozen; }
    // Reads the clock: the count-down moves on, and at zero the time-over flow starts. The view's
    // timer calls it; tests call it after setting their clock.
    void OnClockTick();
    // `clock` (not owned) replaces the system's clock from the next load on; nullptr restores it.
    void SetClock(CExamClock* clock);

    int m_current = 0;
    CLineStore m_lines;  // the lines of the file as read, decoded when asked for
    CQuestionList m_questions;
    // What the test's directives ask for; the defaults for a test without them.
    CTestSettings m_settings;

signals:
    // Emitted after the pupil changed an answer.
    void AnswerChanged();
    // A load has settled which exam aids the test asks for (also when it asks for none).
    void AidsChanged();
    // Another question is shown (forward, back, a jump).
    void PositionChanged();
    // The question at `position` became answered.
    void AnsweredChanged(int position);
    // The time left as shown has changed, or the count-down has stopped.
    void ClockChanged();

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
    // `question`: the control's question, which its answer changes tell.
    CItemWidget* CreateControl(int kind, const std::string& text, QWidget* page, int question);
    // The form is at least the template's height and holds every row of every question shown.
    void GrowFormTo(int height);
    // Makes the pages of the questions next to the one shown, with their controls polished.
    void PrepareNeighbours();
    // Scrolls just as far as needed to show the box and the start of the text of the answer that
    // has taken the focus; never sideways past the box.
    void ShowFocusedAnswer(QWidget* answer);
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Gives every text line of `question` whose text has a mnemonic the answer it leads to.
    static void LinkMnemonics(const CQuestion& question);
    void NoteAnswerChanged(std::size_t question, bool boxClicked);
    // The exam aids of a freshly loaded test: the shuffled orders, the answered marks, the clock.
    void StartAids();
    void StopAids();
    // No answer can change any more.
    void Freeze();
    // Under a time limit, confirmed finishing hands the test in: the clock stops, the answers freeze.
    void HandIn();
    // Identification, scoring, the report and the results dialog.
    void FinishTest();
    // The box that the time is over, then the finishing flow without the confirmation.
    void OnTimeOver();

    CFeedback& m_feedback;
    const CViewDocument* m_document = nullptr;
    QWidget* m_form = nullptr;
    // One page per question, null until the question is first shown. The page shown is a child
    // of m_form, the others wait on m_shelf, a hidden child of it: what paints the form, or finds
    // the widget under the mouse, then looks at two children, not at every page made so far.
    std::unordered_map<int, QWidget*> m_pages;
    QWidget* m_shelf = nullptr;
    // Soon after a question is shown, the pages of the questions before and after it are made,
    // so that a step shows a page that is ready.
    QTimer* m_prepare = nullptr;
    int m_templateHeight = 0;  // the form's height in pixels as the template gives it
    QWidget* m_shownPage = nullptr;
    bool m_answersChanged = false;

    std::vector<std::size_t> m_order;  // position -> place in the file; empty: the file's order
    std::vector<char> m_boxClicked;  // per question in file order: a check box of it was clicked
    std::vector<char> m_answered;  // per question in file order; only with navigation
    std::size_t m_unanswered = 0;
    std::optional<CCountdown> m_countdown;
    std::unique_ptr<CExamClock> m_systemClock;
    CExamClock* m_clock = nullptr;
    long long m_clockStart = 0;
    QTimer* m_tick = nullptr;
    bool m_frozen = false;
    QPointer<CConfirmEndTest> m_confirm;  // while the confirmation runs
    bool m_timeOverWhileConfirming = false;
};
