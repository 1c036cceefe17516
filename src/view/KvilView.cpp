#include "KvilView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLayout>
#include <QScrollBar>
#include <cmath>

#include "CmdUI.h"
#include "DialogUnits.h"
#include "Feedback.h"
#include "ItemControls.h"
#include "TestParser.h"
#include "TestReader.h"

namespace {

// The form of the testing screen, in dialog units.
constexpr int FORM_WIDTH = 682;
constexpr int FORM_HEIGHT = 756;

// Item k of a question occupies (ITEM_LEFT, ITEM_TOP + k * ITEM_HEIGHT) - (ITEM_RIGHT, ... + ITEM_HEIGHT).
constexpr int ITEM_LEFT = 25;
constexpr int ITEM_RIGHT = 1000;
constexpr int ITEM_TOP = 15;
constexpr int ITEM_HEIGHT = 20;

// Up to this many questions, the pages of a test are not grouped.
constexpr std::size_t SMALL_TEST = 64;

}  // namespace

CKvilView::CKvilView(CFeedback& feedback, QWidget* parent) : QScrollArea(parent), m_feedback(feedback) {
    m_form = new QWidget;
    m_form->setFixedSize(CDialogUnits(m_form->font()).Size(FORM_WIDTH, FORM_HEIGHT));
    setWidget(m_form);
}

CKvilView::~CKvilView() { ReleaseQuestions(); }

void CKvilView::OnInitialUpdate() {
    OnUpdate();
    QWidget* frame = window();
    if (frame->layout())
        frame->layout()->activate();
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
    ReleaseQuestions();
    m_lines.clear();
    m_current = 0;
    m_answersChanged = false;
    if (!m_document || m_document->GetPathName().isEmpty())
        return;
    if (!ParseTest())
        return;
    CreateControls();
    ShowCurrentQuestion();
}

bool CKvilView::ParseTest() {
    const QString path = m_document->GetPathName();
    try {
        CFileSource source(QFile::encodeName(path).toStdString());
        const CLoadResult result = LoadTest(source, m_questions, &m_lines);
        if (result.error)
            m_feedback.ReportUserError(this, QString::fromStdString(result.error->Text()));
        return true;
    } catch (const CReadError& error) {
        // A file that cannot be read gives no test at all, not the part read before the failure.
        m_questions.clear();
        m_lines.clear();
        m_feedback.Message(this,
                           QStringLiteral("An unexpected error occurred while reading %1.\n%2")
                               .arg(path, QString::fromLocal8Bit(error.what())));
        return false;
    }
}

void CKvilView::CreateControls() {
    if (m_questions.empty())
        return;
    const std::size_t count = m_questions.size();
    // Pages in groups of about sqrt(count): a step then walks few siblings however long the test.
    // A short test is one group.
    const auto groupSize = count <= SMALL_TEST
        ? count
        : static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    m_pages.reserve(count);
    for (std::size_t q = 0; q < count; ++q) {
        const CQuestion& question = *m_questions[q];
        if (q % groupSize == 0)
            m_groups.push_back(NewCover(m_form));
        // One page per question: radio answers are exclusive among the children of one parent,
        // and a hidden page keeps the states of its answers.
        QWidget* page = NewCover(m_groups.back());
        m_pages.push_back(page);
        for (int k = 0; k < question.GetItemCount(); ++k) {
            CItemControl* control = CreateControl(question.m_kinds[k], question.m_texts[k], k, page);
            // An empty entry keeps m_controls[k] the control of item k; its row stays empty.
            if (!control)
                m_feedback.ReportUserError(this, QStringLiteral("Недопустимый тип запроса"));
            m_questions[q]->m_controls.emplace_back(control);
        }
        LinkMnemonics(*m_questions[q]);
    }
    // Every new widget has asked to be polished ahead of its showing. Dropped, the hidden
    // questions are polished when first shown instead of all at once, and deleting them before
    // the event loop has run again does not search the queue once per widget.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

void CKvilView::LinkMnemonics(const CQuestion& question) {
    // A text line's mnemonic leads to the answer after it in the tab order, which goes round the
    // question shown: after the last answer comes the first.
    bool anyMnemonic = false;
    for (int k = 0; k < question.GetItemCount() && !anyMnemonic; ++k)
        anyMnemonic = question.m_kinds[k] == ITEM_TEXT && question.m_texts[k].find('&') != std::string::npos;
    if (!anyMnemonic)
        return;
    // Walked backwards twice: the first walk only finds the first answer, where the lines after
    // the last answer lead.
    QWidget* next = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = question.GetItemCount() - 1; k >= 0; --k) {
            CItemControl* control = question.m_controls[k].get();
            if (auto* label = dynamic_cast<CItemLabel*>(control)) {
                if (pass == 1 && label->HasMnemonic())
                    label->SetMnemonicTarget(next);
            } else if (control) {
                next = dynamic_cast<QWidget*>(control);
            }
        }
    }
}

QWidget* CKvilView::NewCover(QWidget* parent) {
    auto* cover = new QWidget(parent);
    cover->setGeometry(m_form->rect());
    cover->hide();
    // A group is polished while empty: polishing a widget polishes all its children, and showing
    // a group would otherwise polish every question in it at once. A page is polished, with its
    // answers, when it is first shown.
    if (parent == m_form)
        cover->ensurePolished();
    return cover;
}

CItemControl* CKvilView::CreateControl(int kind, const std::string& text, int row, QWidget* page) {
    const QString shown = QString::fromStdString(text);
    const QRect rect(ITEM_LEFT, ITEM_TOP + row * ITEM_HEIGHT, ITEM_RIGHT - ITEM_LEFT, ITEM_HEIGHT);
    switch (kind) {
    case ITEM_TEXT: {
        auto* label = new CItemLabel(shown, page);
        label->setGeometry(rect);
        return label;
    }
    case ITEM_RADIO: {
        auto* radio = new CItemRadio(shown, page);
        radio->setGeometry(rect);
        connect(radio, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked)  // the answer left by the choice toggles too; count the choice once
                NoteAnswerChanged();
        });
        return radio;
    }
    case ITEM_CHECK: {
        auto* check = new CItemCheck(shown, page);
        check->setGeometry(rect);
        connect(check, &QAbstractButton::toggled, this, &CKvilView::NoteAnswerChanged);
        return check;
    }
    default:
        return nullptr;
    }
}

void CKvilView::NoteAnswerChanged() {
    m_answersChanged = true;
    emit AnswerChanged();
}

void CKvilView::ShowCurrentQuestion() {
    if (m_current >= static_cast<int>(m_questions.size()))
        return;
    QWidget* page = m_current >= 0 ? m_pages[m_current] : nullptr;
    if (page == m_shownPage)
        return;
    QWidget* const groupBefore = m_shownPage ? m_shownPage->parentWidget() : nullptr;
    QWidget* const group = page ? page->parentWidget() : nullptr;
    if (m_shownPage)
        m_shownPage->hide();
    if (groupBefore != group) {
        if (groupBefore)
            groupBefore->hide();
        if (group)
            group->show();
    }
    if (page)
        page->show();
    m_shownPage = page;
}

void CKvilView::ReleaseQuestions() {
    // The questions delete their controls, which are children of the pages: questions first.
    m_questions.clear();
    m_shownPage = nullptr;
    m_pages.clear();
    for (QWidget* group : m_groups)
        delete group;
    m_groups.clear();
}

void CKvilView::OnForward() {
    ++m_current;
    ShowCurrentQuestion();
}

void CKvilView::OnBack() {
    --m_current;
    ShowCurrentQuestion();
}

namespace {

bool IsLoaded(const CViewDocument* document) { return document && !document->GetPathName().isEmpty(); }

}  // namespace

void CKvilView::OnUpdateForward(CCmdUI* cmdUI) const {
    cmdUI->Enable(IsLoaded(m_document) && m_current + 1 < static_cast<int>(m_questions.size()));
}

void CKvilView::OnUpdateBack(CCmdUI* cmdUI) const { cmdUI->Enable(IsLoaded(m_document) && m_current > 0); }

void CKvilView::OnUpdateEndTest(CCmdUI* cmdUI) const { cmdUI->Enable(IsLoaded(m_document)); }
