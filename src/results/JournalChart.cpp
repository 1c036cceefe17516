#include "JournalChart.h"

#include <QCoreApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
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

CJournalChart::CJournalChart(QWidget* parent) : QChartView(parent) {
    m_chart = new QChart();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    // Figures with a decimal comma, as in the table.
    m_chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_chart->setLocalizeNumbers(true);
    setChart(m_chart);  // the view owns the chart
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

    m_axisX = new QBarCategoryAxis();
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

    connect(m_series, &QStackedBarSeries::clicked, this, [this](int index, QBarSet*) {
        SetCurrentQuestion(index);
        emit QuestionChosen(index);
    });
    connect(m_series, &QStackedBarSeries::hovered, this,
            [this](bool status, int index, QBarSet*) { OnHovered(status, index); });
}

QBarSet* CJournalChart::Bars(CBarKind kind) const { return m_sets[KindIndex(kind)]; }

void CJournalChart::SetQuestions(const std::vector<CQuestionBar>& questions) {
    const bool sameCount = questions.size() == m_questions.size();
    m_questions = questions;
    const int count = QuestionCount();
    if (!sameCount) {
        QStringList categories;
        for (int q = 1; q <= count; ++q)
            categories << QString::number(q);
        m_axisX->clear();
        m_axisX->append(categories);
        if (m_current >= count)
            m_current = -1;
    }
    // Each set is filled in one step: a chart lays itself out again after every change of a set.
    QList<qreal> values[3];
    double highest = 0;
    QList<QPointF> points;
    for (int q = 0; q < count; ++q) {
        const CQuestionBar& bar = m_questions[q];
        const int kind = bar.given ? KindIndex(BarKind(bar.bestShare)) : -1;
        for (int k = 0; k < 3; ++k)
            values[k] << (k == kind ? bar.bestShare * 100 : 0);
        points << QPointF(q, bar.average);
        highest = std::max({highest, bar.best, bar.average});
    }
    for (int k = 0; k < 3; ++k) {
        if (Values(*m_sets[k]) == values[k])
            continue;
        m_sets[k]->remove(0, m_sets[k]->count());
        m_sets[k]->append(values[k]);
    }
    m_averages->replace(points);
    // A question worth nothing still gets a visible scale.
    m_axisPoints->setRange(0, highest > 0 ? highest : 1);
    m_axisPoints->applyNiceNumbers();
    m_axisPoints->setLabelFormat(m_axisPoints->max() <= 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    SetCurrentQuestion(m_current);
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
    return text;
}

void CJournalChart::SetCurrentQuestion(int question) {
    if (question < -1 || question >= QuestionCount())
        question = -1;
    for (QBarSet* set : m_sets) {
        if (m_current >= 0 && m_current < set->count())
            set->deselectBar(m_current);
        if (question >= 0 && question < set->count())
            set->selectBar(question);
    }
    m_current = question;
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
