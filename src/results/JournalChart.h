// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart under the class table: for each question, in file order, the share of pupils with the
// question's best score as a bar, and the average points as a line on a second axis; a question
// marked for revision has a mark above its bar. Hard
// questions (under a third) and easy ones (over nine tenths) are bars of their own colour. A test of
// many questions shows kShownBars of them at a time, moved with the scroll bar (or the keys), and
// only as many of their numbers as fit under the bars.
#include <QChartView>
#include <QColor>
#include <QString>
#include <vector>

class QCategoryAxis;
class QBarSet;
class QChart;
class QLineSeries;
class QScatterSeries;
class QScrollBar;
class QStackedBarSeries;
class QValueAxis;

// One question's figures as the chart shows them.
struct CQuestionBar {
    double bestShare = 0;  // 0…1
    double average = 0;  // average points
    double best = 0;  // the best score of the question
    bool given = true;  // false when no result of the table was given the question: no bar
    QString revision;  // what marks the question for revision (RevisionText), "" for nothing
};

enum class CBarKind { Usual, Hard, Easy };
// Hard under a third, easy over nine tenths; the bounds themselves are usual.
CBarKind BarKind(double bestShare);
// "Вопрос 3: доля лучших 12 %, средний балл 0,4 из 2 — трудный: …" for question `question` (0-based);
// "Вопрос 3: не задавался" for a question given to nobody.
QString BarToolTip(const CQuestionBar& bar, int question);

class CJournalChart : public QChartView {
    Q_OBJECT
public:
    explicit CJournalChart(QWidget* parent = nullptr);

    void SetQuestions(const std::vector<CQuestionBar>& questions);
    int QuestionCount() const { return static_cast<int>(m_questions.size()); }

    // The most bars shown at once.
    static constexpr int kShownBars = 60;
    // The first question shown (0-based); ShowFrom moves the bars shown so that they start there.
    int FirstShown() const { return m_first; }
    void ShowFrom(int first);
    // The bar under the chart that moves the questions shown; the window places it. Hidden when
    // every question is shown.
    QScrollBar* ScrollBar() const { return m_scroll; }
    // The labels under the bars shown, in order: the question's number, or "" where it is left out
    // so that the others can be read.
    QStringList ShownLabels() const;

    // The set that holds the bars of each kind (a stacked series: each question shown has its
    // value in the set of its kind and 0 in the others); bar i is question FirstShown() + i.
    QBarSet* Bars(CBarKind kind) const;
    QLineSeries* Averages() const { return m_averages; }
    // A mark above the bar of each question shown that is marked for revision; point i stands at
    // bar x.
    QScatterSeries* Revisions() const { return m_revisions; }
    // The tooltip text of a question's bar.
    QString BarToolTip(int question) const;
    // Marks the bar of `question` as the current one (-1: none).
    void SetCurrentQuestion(int question);
    int CurrentQuestion() const { return m_current; }

    static const QColor kUsualColour;
    static const QColor kHardColour;
    static const QColor kEasyColour;

signals:
    // The bar of `question` (0-based) was clicked, or chosen with the keys.
    void QuestionChosen(int question);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnHovered(bool status, int index);
    // Fills the series with the questions from m_first, and the axis with their labels.
    void ShowBars();
    // Selects the bar of the current question when it is shown, and no other.
    void MarkCurrent();
    // Every how many questions a number stands under the bars, for the width the chart has.
    int LabelStep(int shown) const;

    QChart* m_chart = nullptr;
    QStackedBarSeries* m_series = nullptr;
    QBarSet* m_sets[3] = {};
    QLineSeries* m_averages = nullptr;
    QScatterSeries* m_revisions = nullptr;
    QCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisShare = nullptr;
    QValueAxis* m_axisPoints = nullptr;
    QScrollBar* m_scroll = nullptr;
    std::vector<CQuestionBar> m_questions;
    int m_current = -1;
    int m_first = 0;
    int m_labelStep = 0;  // of the labels on the axis now
};
