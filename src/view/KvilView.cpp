// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"
#include "KvilView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "AnswerField.h"
#include "CmdUI.h"
#include "DialogUnits.h"
#include "ExamClock.h"
#include "Feedback.h"
#include "ItemControls.h"
#include "PictureItem.h"
#include "QuestionPageBuilder.h"
#include "TestParser.h"
#include "TestLoader.h"
#include "TestReader.h"

namespace {

// The form of the testing screen, in dialog units.
constexpr int kFormWidth = 682;
constexpr int kFormHeight = 756;

// Item k of a question occupies (kItemLeft, kItemTop + k * kItemHeight) - (kItemRight, ... + kItemHeight).
constexpr int kItemLeft = kPageItemLeft;
constexpr int kItemRight = kPageItemRight;
constexpr int kItemTop = kPageItemTop;
constexpr int kItemHeight = kPageItemHeight;
// Where the rows end at the least where the visible width is narrower: room for a box and a short word.
constexpr int kLeastItemRight = 200;

// How long a resize waits for the view's width to settle before the question shown is laid out again.
constexpr int kRefitDelayMs = 150;

// How long after a question is shown the pages next to it are made.
constexpr int kPrepareDelayMs = 30;

// How often the clock of a time limit is read.
constexpr int kClockTickMs = 200;

// The test of a view without one, and the session over it that the view holds while a test loads.
const std::shared_ptr<const CLoadedTest>& NoTest() {
    static const auto none = std::make_shared<const CLoadedTest>();
    return none;
}

std::unique_ptr<CExamSession> EmptySession() {
    return std::make_unique<CExamSession>(NoTest()->questions, NoTest()->directives.settings, 0);
}

}  // namespace

CKvilView::CKvilView(CFeedback& feedback, QWidget* parent) : QScrollArea(parent), m_feedback(feedback) {
    m_form = new QWidget;
    m_form->setFixedSize(CDialogUnits(m_form->font()).Size(kFormWidth, kFormHeight));
    m_templateHeight = m_form->height();
    m_baseFont = m_form->font();
    m_templateWidth = m_form->width();
    m_rowsRight = kItemRight;
    // The view itself is no stop of the Tab key: the focus goes to the answers, which show it.
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_form);
    m_shelf = new QWidget(m_form);
    m_shelf->hide();
    m_test = NoTest();
    m_session = EmptySession();
    m_systemClock = std::make_unique<CSteadyClock>();
    m_clock = m_systemClock.get();
    m_tick = new QTimer(this);
    m_tick->setInterval(kClockTickMs);
    connect(m_tick, &QTimer::timeout, this, &CKvilView::OnClockTick);
    // Late enough that the question shown has been painted first.
    m_prepare = new QTimer(this);
    m_prepare->setSingleShot(true);
    m_prepare->setInterval(kPrepareDelayMs);
    connect(m_prepare, &QTimer::timeout, this, &CKvilView::PrepareNeighbours);
    m_refit = new QTimer(this);
    m_refit->setSingleShot(true);
    m_refit->setInterval(kRefitDelayMs);
    connect(m_refit, &QTimer::timeout, this, &CKvilView::FitRowsToWidth);
}

CKvilView::~CKvilView() {
    // The pages go before the session and the questions their controls show.
    ReleaseQuestions();
}

void CKvilView::OnInitialUpdate() {
    OnUpdate();
    QWidget* frame = window();
    if (frame->layout())
        frame->layout()->activate();
    // Standing in a column of the frame (above the exam aids' row), the view is placed by it too,
    // also while the frame is not yet shown.
    if (QWidget* column = parentWidget(); column && column != frame && column->layout()) {
        column->layout()->invalidate();
        column->layout()->activate();
    }
    // Shrink only: in each dimension where the view shows more than the form, the frame loses
    // the difference.
    const QSize extra = ClientSize() - m_form->size();
    const QSize shrink(std::max(extra.width(), 0), std::max(extra.height(), 0));
    if (shrink.width() > 0 || shrink.height() > 0)
        frame->resize(frame->size() - shrink);
}

QSize CKvilView::ClientSize() const {
    // Worked out from the view's size rather than read from the viewport, whose geometry is only
    // brought up to date once a hidden frame is shown.
    QSize client = maximumViewportSize();
    const QSize form = m_form->size();
    const int vbar = verticalScrollBar()->sizeHint().width();
    const int hbar = horizontalScrollBar()->sizeHint().height();
    bool needH = client.width() < form.width();
    bool needV = client.height() < form.height();
    if (needH && !needV)
        needV = client.height() - hbar < form.height();
    if (needV && !needH)
        needH = client.width() - vbar < form.width();
    if (needH)
        client.rheight() -= hbar;
    if (needV)
        client.rwidth() -= vbar;
    return client;
}

void CKvilView::OnUpdate() {
    // The try shown ends here: the shell loads another test only after the pupil confirmed
    // leaving it, or when nothing was answered.
    EndTry();
    m_recovery.reset();
    m_handedInReport.reset();
    m_handedInNotice.clear();
    StopAids();
    ReleaseQuestions();
    // An empty session while the next test loads, which whatever runs during a box of the load
    // (the frame's event filter, a repaint) may read.
    m_session = EmptySession();
    m_test = NoTest();
    // Every load starts at the form's origin, a test without questions too.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    std::shared_ptr<const CLoadedTest> test;
    if (m_document && !m_document->GetPathName().isEmpty()) {
        test = m_document->GetTest();
        if (!test)
            // A file that cannot be read gives no test at all, not the part read before the failure.
            m_feedback.Message(this, QStringLiteral("An unexpected error occurred while reading %1.\n%2")
                                         .arg(m_document->GetPathName(), m_document->ReadFailure()));
        else if (test->error)
            m_feedback.ReportUserError(this, MessageText(test->error->Text()));
    }
    const bool loaded = test != nullptr;
    if (loaded)
        m_test = std::move(test);
    StartSession();
    m_rowsRight = RowsRightForWidth();
    FitFormWidth();
    if (loaded) {
        CreateControls();
        ShowCurrentQuestion();
        // Rows that made the form higher than the view take the vertical scroll bar's width.
        FitRowsToWidth();
    }
    emit AidsChanged();
    if (const CCountdown* countdown = m_session->Countdown()) {
        if (countdown->Expired()) {
            // A try taken up after its time ran out is handed in at once, as when the time runs out.
            Freeze();
            QMetaObject::invokeMethod(this, &CKvilView::OnTimeOver, Qt::QueuedConnection);
        } else {
            m_tick->start();
        }
    }
}

int CKvilView::WholeRowsWidth() const {
    return Scaled(kItemRight) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

int CKvilView::RowsRightForWidth() const {
    const int whole = Scaled(kItemRight);
    // A view not yet shown has no width of its own yet; it is fitted when shown.
    if (!isVisible())
        return whole;
    // As the view will be once the form fits its width: no horizontal scroll bar, and the
    // vertical one wherever the form, at least the template's height, is higher than the view.
    const QSize client = maximumViewportSize();
    int width = client.width();
    if (std::max(m_form->height(), Scaled(m_templateHeight)) > client.height())
        width -= verticalScrollBar()->sizeHint().width();
    return std::clamp(width, Scaled(kLeastItemRight), whole);
}

void CKvilView::FitFormWidth() {
    m_form->setFixedWidth(m_rowsRight < Scaled(kItemRight) ? m_rowsRight : Scaled(m_templateWidth));
}

void CKvilView::FitRowsToWidth() {
    m_refit->stop();
    const int right = RowsRightForWidth();
    if (right == m_rowsRight)
        return;
    m_rowsRight = right;
    FitFormWidth();
    const int q = QuestionAt(m_session->Current());
    if (q < 0)
        return;
    // The focus goes back to the same item once the page is made again; elsewhere (the panel),
    // it stays where it is.
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> focusOutside = focus && !m_form->isAncestorOf(focus) ? focus : nullptr;
    std::optional<std::size_t> focusedItem;
    if (const auto page = m_pages.find(q); focus && page != m_pages.end() && page->second.widget == m_shownPage)
        for (std::size_t item = 0; item < page->second.controls.size(); ++item)
            if (CItemWidget* control = page->second.controls[item]; control && control->Widget() == focus)
                focusedItem = item;
    const int scrolled = verticalScrollBar()->value();
    ReleaseQuestions();
    ShowCurrentQuestion();
    verticalScrollBar()->setValue(scrolled);
    if (CItemWidget* control = focusedItem ? Control(q, *focusedItem) : nullptr)
        control->Widget()->setFocus(Qt::OtherFocusReason);
    else if (focusOutside)
        focusOutside->setFocus(Qt::OtherFocusReason);
    // The page made again may have changed the form's height, and with it the vertical scroll bar.
    if (RowsRightForWidth() != m_rowsRight)
        FitRowsToWidth();
}

void CKvilView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (isVisible() && RowsRightForWidth() != m_rowsRight)
        m_refit->start();
}

void CKvilView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    FitRowsToWidth();
}

void CKvilView::CreateControls() {
    if (const int first = QuestionAt(0); first >= 0)
        QuestionPage(first);
}

QWidget* CKvilView::QuestionPage(int q) {
    if (q < 0 || q >= static_cast<int>(m_test->questions.size()))
        throw std::out_of_range("CKvilView: no such question");
    CPage& page = m_pages[q];
    if (!page.widget) {
        // One page per question: radio answers are exclusive among the children of one parent,
        // and a hidden page keeps its answers on the screen as the session holds them.
        page.widget = new QWidget(m_shelf);
        page.widget->hide();
        CreateQuestionControls(q, page);
    }
    return page.widget;
}

CItemWidget* CKvilView::Control(int q, std::size_t item) const {
    const auto page = m_pages.find(q);
    if (page == m_pages.end() || item >= page->second.controls.size())
        return nullptr;
    return page->second.controls[item];
}

void CKvilView::CreateQuestionControls(int q, CPage& page) {
    const auto question_ = static_cast<std::size_t>(q);
    CPageAnswers answers;
    answers.itemAt = [this, question_](std::size_t row) { return m_session->ItemAt(question_, row); };
    answers.checked = [this, question_](std::size_t item) { return (m_session->ItemState(question_, item) & 3) != 0; };
    answers.typed = QString::fromStdString(m_session->Answer(question_).typed);
    const CPageRows rows{Scaled(kItemLeft), Scaled(kItemTop), m_rowsRight, Scaled(kItemHeight)};
    const CBuiltPage built =
        CQuestionPageBuilder::Build(*m_test->questions[q], m_test->pictures, answers, rows, page.widget);
    for (int missing = 0; missing < built.missing; ++missing)
        m_feedback.ReportUserError(this, tr("Недопустимый тип запроса"));
    page.controls = built.controls;
    for (std::size_t item = 0; item < page.controls.size(); ++item)
        ConnectControl(question_, item, page.controls[item]);
    // The form keeps below the last row the same margin as above the first.
    GrowFormTo(built.bottom + Scaled(kItemTop));
}

void CKvilView::GrowFormTo(int height) {
    height = std::min(std::max(height, Scaled(m_templateHeight)), QWIDGETSIZE_MAX);
    if (height > m_form->height())
        m_form->setFixedHeight(height);
}

void CKvilView::ConnectControl(std::size_t q, std::size_t item, CItemWidget* control) {
    if (auto* radio = dynamic_cast<CItemRadio*>(control)) {
        radio->installEventFilter(this);
        connect(radio, &QAbstractButton::toggled, this, [this, q, item](bool checked) {
            // The answer left by the choice toggles too; the choice is told once.
            NoteAnswerChanged(q, item, checked ? 1 : 0, checked);
        });
    } else if (auto* check = dynamic_cast<CItemCheck*>(control)) {
        check->installEventFilter(this);
        connect(check, &QAbstractButton::toggled, this,
                [this, q, item, check] { NoteAnswerChanged(q, item, check->GetState(), true); });
    } else if (auto* field = dynamic_cast<CItemField*>(control)) {
        field->Edit()->installEventFilter(this);
        connect(field->Edit(), &QLineEdit::textChanged, this, [this, q, field](const QString& text) {
            field->UpdateHint();
            NoteTypedChanged(q, text);
        });
    }
}

void CKvilView::NoteAnswerChanged(std::size_t q, std::size_t item, int state, bool notify) {
    if (m_session->SetItemState(q, item, static_cast<std::uint8_t>(state)))
        // Answers change only on the question shown.
        emit AnsweredChanged(m_session->Current());
    KeepTry();
    if (notify)
        emit AnswerChanged();
}

void CKvilView::NoteTypedChanged(std::size_t q, const QString& text) {
    if (m_session->SetTyped(q, text.toStdString()))
        emit AnsweredChanged(m_session->Current());
    KeepTry();
    emit AnswerChanged();
}

void CKvilView::ShowCurrentQuestion() {
    if (m_session->Current() >= static_cast<int>(m_session->ShownCount()))
        return;
    const int q = QuestionAt(m_session->Current());
    QWidget* page = q >= 0 ? QuestionPage(q) : nullptr;
    if (page != m_shownPage) {
        if (m_shownPage) {
            m_shownPage->hide();
            m_shownPage->setParent(m_shelf);
        }
        if (page) {
            page->setParent(m_form);
            page->show();
        }
        m_shownPage = page;
    }
    // Every question is shown from its start, whatever was scrolled to before.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    FocusFirstAnswer();
    m_prepare->start();
}

void CKvilView::PrepareNeighbours() {
    const int current = m_session->Current();
    for (const int position : {current + 1, current - 1})
        if (const int q = QuestionAt(position); q >= 0)
            QuestionPage(q)->ensurePolished();
}

namespace {

// The scroll value that shows [start, end) of a `page`-long view, moving as little as needed and
// keeping `margin` where there is room; never past `start`.
int ScrollToShow(int value, int start, int end, int page, int margin) {
    if (start < value)
        return std::max(0, start - margin);
    if (end > value + page)
        return std::max(0, std::min(start, end + margin - page));
    return value;
}

}  // namespace

void CKvilView::ShowFocusedAnswer(QWidget* answer) {
    const std::optional<QRect> box = AnswerBoxAndTextStart(answer);
    if (!box)
        return;
    const QRect shown = box->translated(answer->mapTo(m_form, QPoint(0, 0)));
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(ScrollToShow(h->value(), shown.left(), shown.right() + 1, viewport()->width(), Scaled(kItemLeft)));
    v->setValue(ScrollToShow(v->value(), shown.top(), shown.bottom() + 1, viewport()->height(), Scaled(kItemTop)));
}

bool CKvilView::focusNextPrevChild(bool next) {
    // Not the scroll area's own, which would bring the whole 975-pixel row into view and scroll
    // the boxes off a narrow screen: the answer taking the focus scrolls as far as it needs.
    return QWidget::focusNextPrevChild(next);
}

bool CKvilView::eventFilter(QObject* watched, QEvent* event) {
    // An answer that takes the focus from the keyboard (Tab, the arrows, a mnemonic) is brought
    // into view; a click lands on what is already seen, and scrolling under it would move the row.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        if (auto* answer = qobject_cast<QWidget*>(watched); answer && m_form->isAncestorOf(answer))
            ShowFocusedAnswer(answer);
    return QScrollArea::eventFilter(watched, event);
}

void CKvilView::ReleaseQuestions() {
    m_shownPage = nullptr;
    m_prepare->stop();
    for (const auto& [question, page] : m_pages)
        delete page.widget;
    m_pages.clear();
    m_form->setFixedHeight(Scaled(m_templateHeight));
}

void CKvilView::OnForward() {
    m_session->SetCurrent(m_session->Current() + 1);
    ShowCurrentQuestion();
    KeepTry();
    emit PositionChanged();
}

void CKvilView::OnBack() {
    m_session->SetCurrent(m_session->Current() - 1);
    ShowCurrentQuestion();
    KeepTry();
    emit PositionChanged();
}

namespace {

bool IsLoaded(const CViewDocument* document) { return document && !document->GetPathName().isEmpty(); }

}  // namespace

void CKvilView::OnUpdateForward(CCmdUI* cmdUI) const {
    cmdUI->Enable(IsLoaded(m_document) && m_session->Current() + 1 < static_cast<int>(m_session->ShownCount()));
}

void CKvilView::OnUpdateBack(CCmdUI* cmdUI) const {
    cmdUI->Enable(IsLoaded(m_document) && m_session->Current() > 0);
}

void CKvilView::OnUpdateEndTest(CCmdUI* cmdUI) const { cmdUI->Enable(IsLoaded(m_document)); }
