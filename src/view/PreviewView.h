// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's preview of a whole test: every question one under another, each page made by the
// pupil's page builder, with each answer's points beside its row and a heading over each question
// (its line, its best, the test's maximum). Pages are made as they scroll into view and dropped
// once far from it, so a test of any size costs what is seen. Nothing can be answered.
#include <QAbstractScrollArea>
#include <QFont>
#include <memory>
#include <unordered_map>
#include <vector>

#include "TestLoader.h"

class QLabel;

class CPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CPreviewView(QWidget* parent = nullptr);
    ~CPreviewView() override;

    // Shows `test` (nullptr: nothing) with question `keep`, or the nearest there is, where the
    // question in view was, and as far into it as before.
    void SetTest(std::shared_ptr<const CLoadedTest> test, int keep = 0);
    const CLoadedTest* Test() const { return m_test.get(); }
    // The questions' text size in per cent, as the testing screen takes it.
    void SetTextSize(int percent);

    // The width that shows the marks and the rows whole, with the vertical scroll bar.
    int WholeWidth() const;

    int QuestionCount() const;
    // The question at the top of what is seen; -1 without questions.
    int QuestionInView() const;
    // Scrolls so that question `q` starts at the top of what is seen.
    void ScrollToQuestion(int q);
    // The question that line `line` of the file belongs to: the last that begins at or before it
    // (the first where none does); -1 without questions.
    int QuestionOfLine(long long line) const;

    // The pupil's page of question `q` inside the preview, and the points marks beside it; nullptr
    // and none while the question is not made.
    QWidget* QuestionPage(int q) const;
    std::vector<QWidget*> Marks(int q) const;
    // How many questions are made now.
    int MadeCount() const { return static_cast<int>(m_blocks.size()); }
    // Makes the questions that the visible part shows (and a screen's height around it) and drops
    // those far from it. Scrolling and resizing call it; tests call it after either.
    void MakeVisible();

    // The text of a mark: an @ITEM's points ticked and left, a @CASE's points, a typed question's answers.
    static QString CheckMark(int checked, int unchecked);
    static QString CaseMark(int points);
    static QString AnswerMark(const QString& answer, int points);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CBlock {
        QWidget* widget = nullptr;
        QWidget* page = nullptr;
        std::vector<QWidget*> marks;
    };

    void Clear();
    // Makes the block of question `q`; its height (which may differ from the estimate) goes to m_heights.
    void MakeBlock(int q);
    int EstimatedHeight(int q) const;
    void ComputeTops();
    void UpdateScrollBars();
    void PlaceBlocks();
    int Scaled(int pixels) const { return pixels * m_textSize / 100; }
    int HeadingHeight() const;
    int ContentWidth() const;
    // Lets nothing on `widget` and its children take input: the pages look as the pupil's do, but
    // no answer changes.
    void BlockInput(QWidget* widget);

    std::shared_ptr<const CLoadedTest> m_test;
    std::vector<int> m_best;  // of each question
    int m_maximum = 0;  // the sum of the bests
    std::vector<int> m_heights;  // of each question's block: estimated until made
    std::vector<int> m_tops;  // one more than the questions: where each block begins, then the end
    std::unordered_map<int, CBlock> m_blocks;
    int m_textSize = 100;
    QFont m_baseFont;
    bool m_making = false;
};
