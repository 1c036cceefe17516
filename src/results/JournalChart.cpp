// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalChart.h"

#include <QCoreApplication>
#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

#include "Journal.h"

const QColor CJournalChart::kUsualColour = QColor(0x4a, 0x7a, 0xb5);
const QColor CJournalChart::kHardColour = QColor(0xc6, 0x28, 0x28);
const QColor CJournalChart::kEasyColour = QColor(0x2e, 0x8b, 0x3e);

namespace {

const QColor kAverageColour = QColor(0xe0, 0x8a, 0x00);
const QColor kRevisionColour = QColor(0x6a, 0x1b, 0x9a);

int KindIndex(CBarKind kind) { return static_cast<int>(kind); }

QList<qreal> Values(const QBarSet& set) {
    QList<qreal> values;
    for (int i = 0; i < set.count(); ++i)
        values << set.at(i);
    return values;
}

}  // namespace

CBarKind BarKind(double bestShare) {
    if (bestShare < 1.0 / 3.0)
        return CBarKind::Hard;
    if (bestShare > 9.0 / 10.0)
        return CBarKind::Easy;
    return CBarKind::Usual;
}

// Made with its chart: a view made without one makes a chart of its own, which setChart would let go of
// and leave undeleted.
CJournalChart::CJournalChart(QWidget* parent) : QChartView(new QChart(), parent) {
    m_chart = chart();  // the view owns it
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    // Figures with a decimal comma, as in the table.
    m_chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_chart->setLocalizeNumbers(true);
    setRenderHint(QPainter::Antialiasing);
    // One stop for Tab: the view takes the keys, its drawing area none (a policy given to the
    // drawing area goes on to the view, so the view's own comes second).
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Диаграмма: доля лучших и средний балл по вопросам"));
    setAccessibleDescription(
        tr("Те же числа стоят в строках «среднее» и «доля лучших» под таблицей"));

    m_series = new QStackedBarSeries();
    const struct {
        CBarKind kind;
        const char* label;
        QColor colour;
    } sets[] = {{CBarKind::Usual, QT_TRANSLATE_NOOP("CJournalChart", "доля лучших, %"), kUsualColour},
                {CBarKind::Hard, QT_TRANSLATE_NOOP("CJournalChart", "меньше трети"), kHardColour},
                {CBarKind::Easy, QT_TRANSLATE_NOOP("CJournalChart", "больше девяти десятых"), kEasyColour}};
    for (const auto& set : sets) {
        QBarSet* bars = new QBarSet(tr(set.label));
        bars->setColor(set.colour);
        bars->setBorderColor(set.colour.darker(130));
        bars->setSelectedColor(set.colour.darker(160));
        m_series->append(bars);
        m_sets[KindIndex(set.kind)] = bars;
    }
    m_series->setBarWidth(0.7);
    m_chart->addSeries(m_series);

    m_averages = new QLineSeries();
    m_averages->setName(tr("средний балл"));
    QPen pen(kAverageColour);
    pen.setWidth(2);
    m_averages->setPen(pen);
    m_averages->setPointsVisible(true);
    m_chart->addSeries(m_averages);

    m_revisions = new QScatterSeries();
    m_revisions->setName(tr("стоит пересмотреть"));
    m_revisions->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    m_revisions->setMarkerSize(12);
    m_revisions->setColor(kRevisionColour);
    m_revisions->setBorderColor(kRevisionColour.darker(130));
    m_chart->addSeries(m_revisions);

    // Numbers at the bars' places rather than one category per bar: a number left out leaves its
    // room to the others, and no number is cut short to its bar's width.
    m_axisX = new QCategoryAxis();
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_axisX->setGridLineVisible(false);
    m_axisX->setTitleText(tr("вопрос"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_axisShare = new QValueAxis();
    m_axisShare->setRange(0, 100);
    m_axisShare->setLabelFormat(QStringLiteral("%.0f"));
    m_axisShare->setTitleText(QStringLiteral("%"));
    m_chart->addAxis(m_axisShare, Qt::AlignLeft);
    m_axisPoints = new QValueAxis();
    m_axisPoints->setTitleText(tr("балл"));
    m_chart->addAxis(m_axisPoints, Qt::AlignRight);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisShare);
    m_averages->attachAxis(m_axisX);
    m_averages->attachAxis(m_axisPoints);
    m_revisions->attachAxis(m_axisX);
    m_revisions->attachAxis(m_axisShare);

    m_scroll = new QScrollBar(Qt::Horizontal, parent);
    m_scroll->setAccessibleName(tr("Вопросы на диаграмме"));
    m_scroll->setVisible(false);
    connect(m_scroll, &QScrollBar::valueChanged, this, &CJournalChart::ShowFrom);

    connect(m_series, &QStackedBarSeries::clicked, this, [this](int index, QBarSet*) {
        SetCurrentQuestion(m_first + index);
        emit QuestionChosen(m_first + index);
    });
    connect(m_series, &QStackedBarSeries::hovered, this,
            [this](bool status, int index, QBarSet*) { OnHovered(status, m_first + index); });
}

QBarSet* CJournalChart::Bars(CBarKind kind) const { return m_sets[KindIndex(kind)]; }

void CJournalChart::SetQuestions(const std::vector<CQuestionBar>& questions) {
    m_questions = questions;
    const int count = QuestionCount();
    if (m_current >= count)
        m_current = -1;
    double highest = 0;
    for (const CQuestionBar& bar : m_questions)
        highest = std::max({highest, bar.best, bar.average});
    // A question worth nothing still gets a visible scale; the scale is the test's, not the slice's.
    m_axisPoints->setRange(0, highest > 0 ? highest : 1);
    m_axisPoints->applyNiceNumbers();
    m_axisPoints->setLabelFormat(m_axisPoints->max() <= 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    {
        const QSignalBlocker blocker(m_scroll);
        m_scroll->setRange(0, std::max(0, count - kShownBars));
        m_scroll->setPageStep(kShownBars);
        m_scroll->setSingleStep(1);
        m_first = std::clamp(m_first, 0, m_scroll->maximum());
        m_scroll->setValue(m_first);
    }
    m_scroll->setVisible(count > kShownBars);
    m_labelStep = 0;
    ShowBars();
}

void CJournalChart::ShowFrom(int first) {
    first = std::clamp(first, 0, std::max(0, QuestionCount() - kShownBars));
    if (first == m_first)
        return;
    m_first = first;
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(first);
    m_labelStep = 0;
    ShowBars();
}

int CJournalChart::LabelStep(int shown) const {
    // The widest number of the test, with room between two; the plot is most of the chart's width.
    const int label = fontMetrics().horizontalAdvance(QString::number(QuestionCount())) + 8;
    const int room = std::max(1, width() - 120);
    for (const int step : {1, 2, 5, 10, 20, 50, 100})
        if (step * room >= shown * label)
            return step;
    return 100;
}

QStringList CJournalChart::ShownLabels() const {
    QStringList labels;
    for (int i = 0; i < std::min(kShownBars, QuestionCount() - m_first); ++i)
        labels << (m_axisX->categoriesLabels().contains(QString::number(m_first + i + 1))
                       ? QString::number(m_first + i + 1)
                       : QString());
    return labels;
}

void CJournalChart::ShowBars() {
    const int shown = std::min(kShownBars, QuestionCount() - m_first);
    const int step = LabelStep(shown);
    // Bar i stands at i; a number every `step` questions (the first shown when it is the test's first).
    for (const QString& label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    for (int i = 0; i < shown; ++i) {
        const int q = m_first + i + 1;
        if (step == 1 || q % step == 0 || q == 1)
            m_axisX->append(QString::number(q), i);
    }
    m_axisX->setRange(-0.5, std::max(0, shown - 1) + 0.5);
    m_labelStep = step;
    // Each set is filled in one step: a chart lays itself out again after every change of a set.
    QList<qreal> values[3];
    QList<QPointF> points;
    QList<QPointF> revisions;
    for (int i = 0; i < shown; ++i) {
        const CQuestionBar& bar = m_questions[m_first + i];
        // Above the bar, inside the scale when the bar is full.
        if (bar.given && !bar.revision.isEmpty())
            revisions << QPointF(i, std::min(96.0, bar.bestShare * 100 + 5));
        const int kind = bar.given ? KindIndex(BarKind(bar.bestShare)) : -1;
        for (int k = 0; k < 3; ++k)
            values[k] << (k == kind ? bar.bestShare * 100 : 0);
        points << QPointF(i, bar.average);
    }
    for (int k = 0; k < 3; ++k) {
        if (Values(*m_sets[k]) == values[k])
            continue;
        m_sets[k]->remove(0, m_sets[k]->count());
        m_sets[k]->append(values[k]);
    }
    m_averages->replace(points);
    m_revisions->replace(revisions);
    MarkCurrent();
}

void CJournalChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (QuestionCount() > 0 && LabelStep(std::min(kShownBars, QuestionCount() - m_first)) != m_labelStep)
        ShowBars();
}

QString CJournalChart::BarToolTip(int question) const {
    if (question < 0 || question >= QuestionCount())
        return {};
    return ::BarToolTip(m_questions[question], question);
}

QString BarToolTip(const CQuestionBar& bar, int question) {
    if (!bar.given)
        return QCoreApplication::translate("CJournalChart", "Вопрос %1: не задавался").arg(question + 1);
    QString text = QCoreApplication::translate("CJournalChart", "Вопрос %1: доля лучших %2, средний балл %3 из %4")
                       .arg(question + 1)
                       .arg(QString::fromStdString(FormatShare(bar.bestShare)),
                            QString::fromStdString(FormatFigure(bar.average)),
                            QString::fromStdString(FormatFigure(bar.best)));
    switch (BarKind(bar.bestShare)) {
    case CBarKind::Hard:
        text += QCoreApplication::translate("CJournalChart", " — трудный: меньше трети учеников набрали лучший балл");
        break;
    case CBarKind::Easy:
        text += QCoreApplication::translate("CJournalChart", " — лёгкий: больше девяти десятых учеников набрали лучший балл");
        break;
    case CBarKind::Usual:
        break;
    }
    if (!bar.revision.isEmpty())
        text += QCoreApplication::translate("CJournalChart", "; стоит пересмотреть: %1").arg(bar.revision);
    return text;
}

void CJournalChart::SetCurrentQuestion(int question) {
    if (question < -1 || question >= QuestionCount())
        question = -1;
    m_current = question;
    // A question chosen is brought among those shown.
    if (question >= 0 && (question < m_first || question >= m_first + kShownBars))
        ShowFrom(question < m_first ? question : question - kShownBars + 1);
    else
        MarkCurrent();
}

void CJournalChart::MarkCurrent() {
    const int bar = m_current - m_first;
    for (QBarSet* set : m_sets) {
        for (int i = 0; i < set->count(); ++i)
            if (set->isBarSelected(i) && i != bar)
                set->deselectBar(i);
        if (m_current >= 0 && bar >= 0 && bar < set->count())
            set->selectBar(bar);
    }
}

void CJournalChart::OnHovered(bool status, int index) {
    if (status)
        QToolTip::showText(QCursor::pos(), BarToolTip(index), this);
    else
        QToolTip::hideText();
}

void CJournalChart::keyPressEvent(QKeyEvent* event) {
    const int count = QuestionCount();
    int next = m_current;
    switch (event->key()) {
    case Qt::Key_Left:
        next = std::max(0, m_current - 1);
        break;
    case Qt::Key_Right:
        next = std::min(count - 1, m_current + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    if (count == 0 || next == m_current)
        return;
    SetCurrentQuestion(next);
    setToolTip(BarToolTip(next));
    setAccessibleDescription(BarToolTip(next));
    emit QuestionChosen(next);
}
