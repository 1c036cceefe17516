// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewView.h"

#include <QEvent>
#include <QFrame>
#include <QScrollBar>
#include <algorithm>

#include "AnswerField.h"
#include "ItemControls.h"
#include "PaperVariants.h"
#include "PlainLabel.h"
#include "QuestionPageBuilder.h"

namespace {

// The column of the points marks, left of the rows so that each stands next to its box, at 100 %.
constexpr int kMarkGap = 16;
constexpr int kMarkWidth = 280;
// Made beyond what is seen, above and below, in screens; dropped beyond twice as far.
constexpr int kMadeScreens = 1;
constexpr int kKeptScreens = 3;

// Whether `event` is input that would change an answer or move the focus onto one.
bool IsInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// An "@ANSWER" as the teacher wrote it; a NUMBER answer's tolerance after it, with the answer's own
// decimal sign.
QString AnswerText(const CQuestion& question, std::size_t item) {
    QString text = QString::fromStdString(ShownText(question.Text(item)));
    const double tolerance = item < question.m_tolerances.size() ? question.m_tolerances[item] : 0;
    if (tolerance > 0) {
        QString written = QString::number(tolerance, 'g', 15);
        if (!text.contains(u'.'))
            written.replace(u'.', u',');
        text += QStringLiteral(" ± ") + written;
    }
    return text;
}

}  // namespace

CPreviewView::CPreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    m_baseFont = viewport()->font();
    verticalScrollBar()->setSingleStep(Scaled(kPageItemHeight));
    horizontalScrollBar()->setSingleStep(Scaled(kPageItemHeight));
    ComputeTops();
}

CPreviewView::~CPreviewView() { Clear(); }

QString CPreviewView::CheckMark(int checked, int unchecked) {
    return tr("отмечен: %1, не отмечен: %2").arg(checked).arg(unchecked);
}

QString CPreviewView::CaseMark(int points) { return tr("выбран: %1").arg(points); }

QString CPreviewView::AnswerMark(const QString& answer, int points) { return tr("«%1»: %2").arg(answer).arg(points); }

void CPreviewView::Clear() {
    for (auto& [q, block] : m_blocks)
        delete block.widget;
    m_blocks.clear();
}

void CPreviewView::SetTest(std::shared_ptr<const CLoadedTest> test, int keep) {
    // Where the question kept was seen: as far into its block as before.
    const int inView = QuestionInView();
    const int into = inView >= 0 ? verticalScrollBar()->value() - m_tops[static_cast<std::size_t>(inView)] : 0;
    Clear();
    m_test = std::move(test);
    m_best.clear();
    m_maximum = 0;
    if (m_test)
        for (const auto& question : m_test->questions) {
            m_best.push_back(BestAnswer(*question).points);
            m_maximum += m_best.back();
        }
    m_heights.assign(m_best.size(), 0);
    for (std::size_t q = 0; q < m_heights.size(); ++q)
        m_heights[q] = EstimatedHeight(static_cast<int>(q));
    ComputeTops();
    UpdateScrollBars();
    const int count = QuestionCount();
    if (count > 0) {
        const int q = std::clamp(keep, 0, count - 1);
        m_making = true;
        // The block is made first, so that the offset into it is measured against its real height.
        MakeBlock(q);
        ComputeTops();
        UpdateScrollBars();
        const int offset = keep == inView ? std::clamp(into, 0, m_heights[static_cast<std::size_t>(q)] - 1) : 0;
        verticalScrollBar()->setValue(m_tops[static_cast<std::size_t>(q)] + offset);
        m_making = false;
    } else {
        verticalScrollBar()->setValue(0);
    }
    MakeVisible();
}

void CPreviewView::SetTextSize(int percent) {
    if (percent == m_textSize)
        return;
    m_textSize = percent;
    verticalScrollBar()->setSingleStep(Scaled(kPageItemHeight));
    SetTest(m_test, QuestionInView());
}

int CPreviewView::QuestionCount() const { return static_cast<int>(m_heights.size()); }

int CPreviewView::QuestionInView() const {
    if (m_heights.empty())
        return -1;
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end() - 1, verticalScrollBar()->value());
    return std::max(0, static_cast<int>(after - m_tops.begin()) - 1);
}

void CPreviewView::ScrollToQuestion(int q) {
    if (q < 0 || q >= QuestionCount())
        return;
    m_making = true;
    MakeBlock(q);
    ComputeTops();
    UpdateScrollBars();
    verticalScrollBar()->setValue(m_tops[static_cast<std::size_t>(q)]);
    m_making = false;
    MakeVisible();
}

int CPreviewView::QuestionOfLine(long long line) const {
    if (!m_test || m_test->questions.empty())
        return -1;
    const auto& questions = m_test->questions;
    const auto after = std::upper_bound(questions.begin(), questions.end(), line,
                                        [](long long value, const auto& question) { return value < question->m_line; });
    return std::max(0, static_cast<int>(after - questions.begin()) - 1);
}

QWidget* CPreviewView::QuestionPage(int q) const {
    const auto found = m_blocks.find(q);
    return found == m_blocks.end() ? nullptr : found->second.page;
}

std::vector<QWidget*> CPreviewView::Marks(int q) const {
    const auto found = m_blocks.find(q);
    return found == m_blocks.end() ? std::vector<QWidget*>{} : found->second.marks;
}

int CPreviewView::HeadingHeight() const {
    QFont font = ScaledFont(m_baseFont, m_textSize);
    font.setBold(true);
    return QFontMetrics(font).height() + Scaled(kPageItemTop);
}

int CPreviewView::ContentWidth() const { return Scaled(kMarkWidth + kMarkGap + kPageItemRight + kPageItemLeft); }

int CPreviewView::WholeWidth() const {
    return ContentWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

int CPreviewView::EstimatedHeight(int q) const {
    // Every item on one row (a picture on the rows of its height), the further answers of a typed
    // question on none: what the block takes unless texts wrap.
    const CQuestion& question = *m_test->questions[static_cast<std::size_t>(q)];
    const int rowHeight = Scaled(kPageItemHeight);
    int rows = 0;
    bool field = false;
    for (std::size_t item = 0; item < question.ItemCount(); ++item) {
        switch (question.Kind(item)) {
        case CItemKind::Text:
        case CItemKind::Radio:
        case CItemKind::Check:
            ++rows;
            break;
        case CItemKind::Picture:
            if (const CPicture* picture = question.PictureAt(item))
                rows += std::max(1, (picture->height + rowHeight - 1) / rowHeight);
            else
                ++rows;
            break;
        case CItemKind::Answer:
            if (!field)
                ++rows;
            field = true;
            break;
        }
    }
    return HeadingHeight() + Scaled(kPageItemTop) * 2 + rows * rowHeight;
}

void CPreviewView::ComputeTops() {
    m_tops.assign(m_heights.size() + 1, 0);
    for (std::size_t q = 0; q < m_heights.size(); ++q)
        m_tops[q + 1] = m_tops[q] + m_heights[q];
}

void CPreviewView::UpdateScrollBars() {
    const QSize shown = viewport()->size();
    // As far as the last question at the top, so that a click on any message brings its question there.
    const int last = m_heights.empty() ? 0 : m_tops[m_heights.size() - 1];
    verticalScrollBar()->setRange(0, std::max({0, m_tops.back() - shown.height(), last}));
    verticalScrollBar()->setPageStep(shown.height());
    horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
}

void CPreviewView::MakeBlock(int q) {
    if (m_blocks.contains(q))
        return;
    const CQuestion& question = *m_test->questions[static_cast<std::size_t>(q)];
    CBlock block;
    block.widget = new QWidget(viewport());
    block.widget->setFont(ScaledFont(m_baseFont, m_textSize));
    auto* rule = new QFrame(block.widget);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 0, ContentWidth(), 2);
    auto* heading = new CPlainLabel(tr("Вопрос %1 из %2 · строка %3 · лучший ответ: %4 из %5")
                                        .arg(q + 1)
                                        .arg(QuestionCount())
                                        .arg(question.m_line)
                                        .arg(m_best[static_cast<std::size_t>(q)])
                                        .arg(m_maximum),
                                    block.widget);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    const int headingHeight = HeadingHeight();
    heading->setGeometry(Scaled(kPageItemLeft), Scaled(kPageItemTop) / 2, Scaled(kPageItemRight - kPageItemLeft),
                         headingHeight - Scaled(kPageItemTop) / 2);

    // The pupil's page as it is before any answer, in the file's order of the items.
    block.page = new QWidget(block.widget);
    const CPageRows rows{Scaled(kPageItemLeft), Scaled(kPageItemTop), Scaled(kPageItemRight), Scaled(kPageItemHeight)};
    const CBuiltPage built = CQuestionPageBuilder::Build(question, m_test->pictures, {}, rows, block.page);
    const int pageLeft = Scaled(kMarkWidth + kMarkGap);
    block.page->move(pageLeft, headingHeight);
    BlockInput(block.page);

    int bottom = headingHeight + built.bottom;
    const int markLeft = Scaled(kPageItemLeft);
    const int rowHeight = Scaled(kPageItemHeight);
    auto addMark = [&](const QString& text, const QWidget* control) {
        auto* mark = new CPlainLabel(text, block.widget);
        mark->setWordWrap(true);
        mark->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
        mark->setPalette(palette);
        const int width = pageLeft - markLeft;
        // Its first line level with the first line of the control's text.
        const int top = control->mapTo(block.widget, QPoint(0, 0)).y() +
            std::max(0, (rowHeight - mark->fontMetrics().height()) / 2);
        mark->setGeometry(markLeft, top, width, std::max(mark->heightForWidth(width), rowHeight));
        bottom = std::max(bottom, mark->geometry().bottom() + 1);
        block.marks.push_back(mark);
    };
    QStringList answers;
    CItemWidget* field = nullptr;
    for (std::size_t item = 0; item < question.ItemCount(); ++item) {
        CItemWidget* control = built.controls[item];
        const int checked = question.PointsChecked(item);
        switch (question.Kind(item)) {
        case CItemKind::Text:
        case CItemKind::Picture:
            break;
        case CItemKind::Radio:
            if (control)
                addMark(CaseMark(checked), control->Widget());
            break;
        case CItemKind::Check:
            if (control)
                addMark(CheckMark(checked, question.PointsUnchecked(item)), control->Widget());
            break;
        case CItemKind::Answer:
            if (control && !field)
                field = control;
            answers << AnswerMark(AnswerText(question, item), checked);
            break;
        }
    }
    if (field)
        addMark(answers.join(QStringLiteral("; ")), field->Widget());
    bottom += Scaled(kPageItemTop);
    block.widget->resize(ContentWidth(), bottom);
    block.widget->show();
    m_heights[static_cast<std::size_t>(q)] = bottom;
    m_blocks.emplace(q, std::move(block));
}

void CPreviewView::BlockInput(QWidget* widget) {
    // Not disabled and not read-only, which both change how a control looks: the controls stay as
    // they are and every input on them stops here, before it reaches them.
    widget->installEventFilter(this);
    widget->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
        child->setFocusPolicy(Qt::NoFocus);
    }
}

bool CPreviewView::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(event))
        return true;
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CPreviewView::MakeVisible() {
    if (m_making || m_heights.empty()) {
        PlaceBlocks();
        return;
    }
    m_making = true;
    const int height = std::max(1, viewport()->height());
    // Making a block may change its height and so every top after it: the question at the top stays
    // where it is seen, and the loop goes on until what is seen is made.
    for (;;) {
        const int anchor = QuestionInView();
        const int into = verticalScrollBar()->value() - m_tops[static_cast<std::size_t>(anchor)];
        const int from = std::max(0, verticalScrollBar()->value() - kMadeScreens * height);
        const int to = verticalScrollBar()->value() + (1 + kMadeScreens) * height;
        bool changed = false;
        auto first = std::upper_bound(m_tops.begin(), m_tops.end() - 1, from);
        for (auto q = std::max(0, static_cast<int>(first - m_tops.begin()) - 1);
             q < QuestionCount() && m_tops[static_cast<std::size_t>(q)] < to; ++q) {
            if (m_blocks.contains(q))
                continue;
            const int estimate = m_heights[static_cast<std::size_t>(q)];
            MakeBlock(q);
            if (m_heights[static_cast<std::size_t>(q)] != estimate) {
                changed = true;
                break;
            }
        }
        if (!changed)
            break;
        ComputeTops();
        UpdateScrollBars();
        verticalScrollBar()->setValue(m_tops[static_cast<std::size_t>(anchor)] + into);
    }
    // Far from what is seen, the blocks go: their heights stay known.
    const int keepFrom = verticalScrollBar()->value() - kKeptScreens * height;
    const int keepTo = verticalScrollBar()->value() + (1 + kKeptScreens) * height;
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
        const auto q = static_cast<std::size_t>(it->first);
        if (m_tops[q + 1] < keepFrom || m_tops[q] > keepTo) {
            delete it->second.widget;
            it = m_blocks.erase(it);
        } else {
            ++it;
        }
    }
    m_making = false;
    PlaceBlocks();
}

void CPreviewView::PlaceBlocks() {
    const int x = -horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    for (auto& [q, block] : m_blocks)
        block.widget->move(x, m_tops[static_cast<std::size_t>(q)] - y);
}

void CPreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    MakeVisible();
}

void CPreviewView::scrollContentsBy(int, int) { MakeVisible(); }
