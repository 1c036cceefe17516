// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test on paper: each variant laid out for A4 (a heading with lines for the pupil's name and
// class, the questions numbered, a box before every @ITEM answer, a circle before every @CASE
// answer, a line for a typed answer, the pictures in their rows), and its key page.
#include <QCoreApplication>
#include <QString>
#include <vector>

#include "ExamSession.h"
#include "TestLoader.h"

class QPdfWriter;

struct CPaperOptions {
    QString title;  // the heading's title (the test's name)
    bool numbered = false;  // each variant is marked "Вариант N"
    bool key = false;  // each variant is followed by its key page
};

class CTestPaper {
    Q_DECLARE_TR_FUNCTIONS(CTestPaper)

public:
    // Paints every variant (a session of `test`, in the order given) on `writer`, set up for A4
    // here, each from a new page. False when the painter could not begin.
    static bool Paint(QPdfWriter& writer, const CLoadedTest& test, const std::vector<const CExamSession*>& variants,
                      const CPaperOptions& options);
};
