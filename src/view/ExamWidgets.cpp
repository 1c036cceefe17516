// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"
#include "ExamWidgets.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include "ExamAids.h"
#include "ItemControls.h"
#include "KvilView.h"
#include "PlainLabel.h"

namespace {

// An entry shows at most this many characters of its text line, cut after a whole word.
constexpr qsizetype kEntryChars = 32;
// The panel is as wide as this many characters of an average width.
constexpr int kPanelChars = 30;

QLabel* NewLabel(QWidget* parent) { return new CPlainLabel(QString(), parent); }

bool HasQuestionAt(const CExamSession& session, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < session.ShownCount();
}

}  // namespace

CExamRow::CExamRow(const CKvilView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_position(NewLabel(this)), m_unanswered(NewLabel(this)),
      m_flagged(NewLabel(this)), m_remaining(NewLabel(this)) {
    setObjectName(QStringLiteral("examRow"));
    m_position->setObjectName(QStringLiteral("position"));
    m_unanswered->setObjectName(QStringLiteral("unanswered"));
    m_flagged->setObjectName(QStringLiteral("flagged"));
    m_remaining->setObjectName(QStringLiteral("remaining"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(24);
    layout->addWidget(m_position);
    layout->addWidget(m_unanswered);
    layout->addWidget(m_flagged);
    layout->addStretch(1);
    layout->addWidget(m_remaining);
    connect(&view, &CKvilView::AidsChanged, this, &CExamRow::Refresh);
    connect(&view, &CKvilView::PositionChanged, this, &CExamRow::Refresh);
    connect(&view, &CKvilView::AnsweredChanged, this, &CExamRow::Refresh);
    connect(&view, &CKvilView::ClockChanged, this, &CExamRow::Refresh);
    connect(&view, &CKvilView::FlagChanged, this, &CExamRow::Refresh);
    Refresh();
}

QString CExamRow::PositionText() const { return m_position->isHidden() ? QString() : m_position->text(); }
QString CExamRow::UnansweredText() const {
    return m_unanswered->isHidden() ? QString() : m_unanswered->text();
}
QString CExamRow::FlaggedText() const { return m_flagged->isHidden() ? QString() : m_flagged->text(); }
QString CExamRow::RemainingText() const { return m_remaining->isHidden() ? QString() : m_remaining->text(); }

void CExamRow::Refresh() {
    const CExamSession& session = m_view.Session();
    const bool navigation = session.Settings().navigation;
    const CCountdown* countdown = session.Countdown();
    const int current = session.Current();
    const bool positioned = navigation && HasQuestionAt(session, current);
    m_position->setVisible(positioned);
    if (positioned)
        m_position->setText(
            MessageText(::PositionText(static_cast<std::size_t>(current) + 1, session.ShownCount())));
    m_unanswered->setVisible(navigation);
    if (navigation)
        m_unanswered->setText(MessageText(::UnansweredText(session.UnansweredCount())));
    // Shown once a question is flagged, so that a test nobody flags keeps its row.
    m_flagged->setVisible(navigation && session.FlaggedCount() > 0);
    if (navigation)
        m_flagged->setText(MessageText(::FlaggedText(session.FlaggedCount())));
    m_remaining->setVisible(countdown != nullptr);
    if (countdown)
        m_remaining->setText(MessageText(::RemainingText(countdown->Remaining())));
    setVisible(navigation || countdown);
}

QString QuestionEntry(const CExamSession& session, int position) {
    QString entry = QString::number(position + 1) + u'.';
    if (!HasQuestionAt(session, position))
        return entry;
    const CQuestion& question = session.Question(static_cast<std::size_t>(session.QuestionAt(position)));
    for (int k = 0; k < question.GetItemCount(); ++k) {
        if (question.Kind(k) != CItemKind::Text)
            continue;
        QString text = StripMnemonic(QString::fromStdString(std::string(question.Text(k)))).simplified();
        if (text.size() > kEntryChars) {
            const qsizetype space = text.lastIndexOf(u' ', kEntryChars);
            text.truncate(space > 0 ? space : kEntryChars);
            text += u'…';
        }
        if (!text.isEmpty())
            entry += u' ' + text;
        break;
    }
    return entry;
}

CQuestionListModel::CQuestionListModel(const CKvilView& view, QObject* parent)
    : QAbstractListModel(parent), m_view(view) {
    connect(&view, &CKvilView::AidsChanged, this, &CQuestionListModel::Reset);
    connect(&view, &CKvilView::AnsweredChanged, this, &CQuestionListModel::RowChanged);
    connect(&view, &CKvilView::PositionChanged, this, &CQuestionListModel::ShownChanged);
    connect(&view, &CKvilView::FlagChanged, this, &CQuestionListModel::RowChanged);
    Reset();
}

int CQuestionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant CQuestionListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= m_rows)
        return {};
    const bool unanswered = !m_view.Session().IsAnsweredAt(row);
    const bool shown = row == m_shown;
    const bool flagged = m_view.Session().IsFlaggedAt(row);
    switch (role) {
    case Qt::DisplayRole:
        return flagged ? tr("⚑ %1").arg(QuestionEntry(m_view.Session(), row)) : QuestionEntry(m_view.Session(), row);
    case Qt::ToolTipRole:
        if (flagged)
            return unanswered ? tr("Отмечен, без ответа") : tr("Отмечен");
        return unanswered ? QVariant(CExamRow::tr("Без ответа")) : QVariant();
    case Qt::FontRole:
        if (unanswered) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (shown)
            return QApplication::palette().brush(QPalette::HighlightedText);
        return unanswered ? QVariant(QBrush(Qt::darkRed)) : QVariant();
    case Qt::BackgroundRole:
        return shown ? QVariant(QApplication::palette().brush(QPalette::Highlight)) : QVariant();
    case UnansweredRole:
        return unanswered;
    case ShownRole:
        return shown;
    case FlaggedRole:
        return flagged;
    default:
        return {};
    }
}

void CQuestionListModel::Reset() {
    beginResetModel();
    const CExamSession& session = m_view.Session();
    m_rows = session.Settings().navigation ? static_cast<int>(session.ShownCount()) : 0;
    m_shown = HasQuestionAt(session, session.Current()) ? session.Current() : -1;
    endResetModel();
}

void CQuestionListModel::RowChanged(int position) {
    if (position < 0 || position >= m_rows)
        return;
    const QModelIndex changed = index(position);
    emit dataChanged(changed, changed);
}

void CQuestionListModel::ShownChanged() {
    const int before = m_shown;
    const int current = m_view.Session().Current();
    m_shown = HasQuestionAt(m_view.Session(), current) && current < m_rows ? current : -1;
    RowChanged(before);
    RowChanged(m_shown);
}

CQuestionPanel::CQuestionPanel(CKvilView& view, QWidget* parent)
    : QListView(parent), m_view(view), m_model(new CQuestionListModel(view, this)) {
    setObjectName(QStringLiteral("questionList"));
    setModel(m_model);
    // The question shown is marked by the model; the keys move only the focus until Enter.
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An entry wider than the panel ends in "…" rather than scrolling the list sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    connect(this, &QListView::clicked, this, &CQuestionPanel::Jump);
    connect(this, &QListView::activated, this, &CQuestionPanel::Jump);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CQuestionPanel::FollowShown);
    connect(&view, &CKvilView::PositionChanged, this, &CQuestionPanel::FollowShown);
}

QSize CQuestionPanel::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).averageCharWidth() * kPanelChars + 2 * frameWidth() +
        verticalScrollBar()->sizeHint().width();
    return {width, QListView::sizeHint().height()};
}

void CQuestionPanel::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextActions.isEmpty())
        return;
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    Jump(index);
    QMenu::exec(m_contextActions, event->globalPos(), nullptr, this);
}

void CQuestionPanel::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid())
        return;
    // Without a selection the style draws no focus of its own on an entry.
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = visualRect(current).adjusted(1, 0, -1, 0);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    // A line of the highlight's colour as well, which every style shows.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawRect(option.rect.adjusted(1, 1, -1, -1));
}

void CQuestionPanel::Jump(const QModelIndex& index) {
    if (index.isValid())
        m_view.JumpTo(index.row());
}

void CQuestionPanel::FollowShown() {
    const QModelIndex shown = m_model->index(m_view.Session().Current());
    if (!shown.isValid())
        return;
    setCurrentIndex(shown);
    scrollTo(shown);
}
