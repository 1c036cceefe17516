// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page of one question as the pupil sees it: its controls row after row. The testing screen and
// the teacher's preview both make their pages here, so that the two never draw a question apart.
#include <QFont>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "PictureSource.h"
#include "Question.h"

class CItemWidget;
class QWidget;

// The rows of the testing screen's form at 100 %: item k of a one-line question spans
// (kPageItemLeft, kPageItemTop + k * kPageItemHeight) to (kPageItemRight, ... + kPageItemHeight).
inline constexpr int kPageItemLeft = 25;
inline constexpr int kPageItemRight = 1000;
inline constexpr int kPageItemTop = 15;
inline constexpr int kPageItemHeight = 20;

// `base` at `percent` of its size: the questions' text at a text size.
QFont ScaledFont(const QFont& base, int percent);

// Where the rows of a page lie, in pixels of the page.
struct CPageRows {
    int left = 0;
    int top = 0;  // of the first row
    int right = 0;  // where every row ends
    int rowHeight = 0;
};

// What a page shows when it is made: the order of its items and the answers given so far.
struct CPageAnswers {
    std::function<std::size_t(std::size_t row)> itemAt;  // the item on row `row`; unset: the file's order
    std::function<bool(std::size_t item)> checked;  // unset: nothing is checked
    QString typed;  // what a typed question's field holds
};

struct CBuiltPage {
    // One entry per item in the file's order; nullptr for an item without a control (a typed
    // question's further answers, a kind that has none).
    std::vector<CItemWidget*> controls;
    int bottom = 0;  // where the last row ends: the page's height
    int missing = 0;  // items of a kind that has no control: each is to be reported
};

class CQuestionPageBuilder {
public:
    // Makes the controls of `question` on `page`, row after row, each item on as many rows as its
    // text needs; links the text lines' mnemonics to their answers; sizes `page` to (right, bottom).
    static CBuiltPage Build(const CQuestion& question, const std::shared_ptr<const CPictureSource>& pictures,
                            const CPageAnswers& answers, const CPageRows& rows, QWidget* page);
};
