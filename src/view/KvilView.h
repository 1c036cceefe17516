// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The testing screen: one question at a time on a form, forward and back, finishing the test.
#include <QPointer>
#include <QScrollArea>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Directives.h"
#include "ExamAids.h"
#include "ExamSession.h"
#include "Recovery.h"
#include "Question.h"
#include "TestLoader.h"

class CCmdUI;
class CConfirmEndTest;
class CExamClock;
class CFeedback;
class CItemWidget;
class QTimer;
struct CLoadedTest;

// What the view needs of its document.
class CViewDocument {
public:
    virtual ~CViewDocument() = default;
    virtual QString GetPathName() const = 0;  // "" for a new document
    virtual QString GetTitle() const = 0;  // "Untitled" or the file's title
    // The test the document opened, loaded once; null for a new document or a file that could not
    // be read.
    virtual std::shared_ptr<const CLoadedTest> GetTest() const = 0;
    // Why the document's file could not be read, when GetTest() is null for a path.
    virtual QString ReadFailure() const { return {}; }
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
    // Shows the question at the session's current position, alone, scrolled to the form's origin.
    void ShowCurrentQuestion();

    // What the pupil does with the test loaded: the order shown, the answers, the position, the
    // count-down. A new one with every load; an empty one without a test.
    const CExamSession& Session() const { return *m_session; }

    // The question shown at `position` of the pupil's way through the test (the file's order, or
    // the shuffled one when the test asks for it), or -1 where there is none.
    int QuestionAt(int position) const { return m_session->QuestionAt(position); }
    // The page of question `q` with its controls, made on first asking: every showing comes here.
    QWidget* QuestionPage(int q);
    // The control of item `item` (in the file's order) of question `q`; nullptr while the
    // question's page has not been made, or for an item of a kind that has no control.
    CItemWidget* Control(int q, std::size_t item) const;

    void OnForward();
    void OnBack();
    void OnEndTest();
    void OnUpdateForward(CCmdUI* cmdUI) const;
    void OnUpdateBack(CCmdUI* cmdUI) const;
    void OnUpdateEndTest(CCmdUI* cmdUI) const;

    // True when the pupil has changed an answer since the test was loaded or last finished.
    bool HasChangedAnswers() const { return m_session->HasChangedAnswers(); }

    // The form widget of the template's size on which the questions' pages lie.
    QWidget* Form() const { return m_form; }

    // The exam aids that the test's directives switch on.
    //
    // Positions count the questions in the order shown, from 0 (QuestionAt gives the question).
    // Shows the question at `position` (the panel's jump); the enabling rules follow it.
    void JumpTo(int position);
    // "Осталось 0:59 - " in the last minute of a time limit, else "".
    QString TitlePrefix() const;
    // Reads the clock: the count-down moves on, and at zero the time-over flow starts. The view's
    // timer calls it; tests call it after setting their clock.
    void OnClockTick();
    // `clock` (not owned) replaces the system's clock from the next load on; nullptr restores it.
    void SetClock(CExamClock* clock);

    // The width of a view that shows the form's rows whole at the text size, with the scroll bar.
    int WholeRowsWidth() const;
    // Where the rows end on the form: where whole rows do not fit the visible width, there, and
    // the form is no wider, so that their texts wrap inside what is seen (never narrower than
    // room for a box and a short word).
    int RowsRight() const { return m_rowsRight; }
    // Lays the question shown out again when the visible width calls for other rows, keeping its
    // answers and the focus; the other pages when they are next shown. A resize calls it soon
    // after the view's width settles; tests call it at once.
    void FitRowsToWidth();

    // Flags (with navigation): the pupil marks the question shown to come back to it, or unmarks it.
    void OnFlag();
    void OnUpdateFlag(CCmdUI* cmdUI) const;

    // The size of the questions' text, in per cent: kMinTextSize to kMaxTextSize in steps of
    // kTextSizeStep; the rows grow with the font. Lays out the question shown again.
    static constexpr int kMinTextSize = 100;
    static constexpr int kMaxTextSize = 200;
    static constexpr int kTextSizeStep = 25;
    void SetTextSize(int percent);
    int TextSize() const { return m_textSize; }
    void OnLarger() { SetTextSize(m_textSize + kTextSizeStep); }
    void OnSmaller() { SetTextSize(m_textSize - kTextSizeStep); }
    void OnNormalSize() { SetTextSize(kMinTextSize); }
    void OnUpdateLarger(CCmdUI* cmdUI) const;
    void OnUpdateSmaller(CCmdUI* cmdUI) const;

    // The try shown ends without a hand-in (the pupil confirmed leaving it): its recovery file goes.
    void EndTry();
    // Waits until the recovery file holds every change made so far (for tests and the shell's end).
    void FlushRecovery();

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
    // The question at `position` was flagged or unflagged.
    void FlagChanged(int position);

private:
    // The controls of one question's page: one entry per item in the file's order.
    struct CPage {
        QWidget* widget = nullptr;
        std::vector<CItemWidget*> controls;
    };

    // Deletes the pages of the questions with their controls.
    void ReleaseQuestions();
    // The part of the view that shows the form, with the scroll bars the form's size calls for.
    QSize ClientSize() const;
    // Makes the controls of question `q` on `page`, row after row, and lets the form grow to hold them.
    void CreateQuestionControls(int q, CPage& page);
    // Lets the pupil's changes of the control of item `item` of question `q` reach the session.
    void ConnectControl(std::size_t q, std::size_t item, CItemWidget* control);
    // The form is at least the template's height and holds every row of every question shown.
    void GrowFormTo(int height);
    // Where the rows are to end at the visible width and the text size, and the form's width
    // that goes with it.
    int RowsRightForWidth() const;
    void FitFormWidth();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // `pixels` of the form at 100 %, at the text size.
    int Scaled(int pixels) const { return pixels * m_textSize / 100; }
    // Gives the focus to the first answer of the question shown, when the window holds the focus
    // or nothing else does.
    void FocusFirstAnswer();
    // Makes the pages of the questions next to the one shown, with their controls polished.
    void PrepareNeighbours();
    // Scrolls just as far as needed to show the box and the start of the text of the answer that
    // has taken the focus; never sideways past the box.
    void ShowFocusedAnswer(QWidget* answer);
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The pupil changed item `item` of question `q` to `state`.
    void NoteAnswerChanged(std::size_t q, std::size_t item, int state, bool notify);
    // The pupil typed `text` into the field of question `q`.
    void NoteTypedChanged(std::size_t q, const QString& text);
    // A fresh session for the questions loaded, with the exam aids the test asks for; or the try
    // that a recovery file of the same test holds, when it is to go on.
    void StartSession();
    // The try's recovery file of the test at `path`, when it is to go on: asked without a time
    // limit and a journal, taken as it is with either. Nothing otherwise (a file that cannot be
    // used is reported and left to be replaced).
    std::optional<CTryState> TryToGoOn(const std::string& path);
    // Hands the session as it is now to the recovery file's writer.
    void KeepTry();
    void StopAids();
    // No answer can change any more.
    void Freeze();
    // Under a time limit, confirmed finishing hands the test in: the clock stops, the answers freeze.
    void HandIn();
    // Identification, scoring, the report and the results dialog.
    void FinishTest();
    // The report of the try handed in, shown again; nothing is written.
    void ShowHandedIn();
    // The box that the time is over, then the finishing flow without the confirmation.
    void OnTimeOver();

    CFeedback& m_feedback;
    const CViewDocument* m_document = nullptr;
    // The test shown; an empty one without a test. The session refers to it.
    std::shared_ptr<const CLoadedTest> m_test;
    std::unique_ptr<CExamSession> m_session;
    QWidget* m_form = nullptr;
    // One page per question, made when the question is first shown. The page shown is a child
    // of m_form, the others wait on m_shelf, a hidden child of it: what paints the form, or finds
    // the widget under the mouse, then looks at two children, not at every page made so far.
    std::unordered_map<int, CPage> m_pages;
    QWidget* m_shelf = nullptr;
    // Soon after a question is shown, the pages of the questions before and after it are made,
    // so that a step shows a page that is ready.
    QTimer* m_prepare = nullptr;
    int m_templateHeight = 0;  // the form's height in pixels as the template gives it
    QWidget* m_shownPage = nullptr;
    int m_textSize = kMinTextSize;
    int m_templateWidth = 0;  // the form's width in pixels as the template gives it
    QFont m_baseFont;  // the form's font at 100 %
    int m_rowsRight = 0;  // where the rows of the pages made end; see RowsRight
    // Started by every resize: a drag lays the page out once it has stopped, not at every pixel.
    QTimer* m_refit = nullptr;

    std::unique_ptr<CExamClock> m_systemClock;
    CExamClock* m_clock = nullptr;
    QTimer* m_tick = nullptr;
    std::string m_path;  // the test file of the try, as its recovery file names it
    std::unique_ptr<CRecoveryWriter> m_recovery;  // of the try shown; none without a test
    QPointer<CConfirmEndTest> m_confirm;  // while the confirmation runs
    bool m_timeOverWhileConfirming = false;
    // A try handed in once for good (a journal or a time limit): its report and the notice over it,
    // which finishing again shows as they were. Until the next load.
    std::optional<QString> m_handedInReport;
    QString m_handedInNotice;
};
