// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question's detail beside the class table: its texts as the pupil saw them (when the test file
// of the results' version is found), every answer with its points and how many pupils chose it,
// and for a typed question the texts typed, grouped as the scoring matches them.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "ItemAnalysis.h"
#include "TestLoader.h"

class QLabel;
class QTableWidget;

// The test file of `test`'s version beside the journal folder `folder` (in the folder that holds
// it, under the name the results give), loaded; null when it is not there, cannot be read, or is
// of another version (a digest that differs, or none known).
std::shared_ptr<const CLoadedTest> FindTestFile(const QString& folder, const std::string& testName,
                                                const std::string& digest);

// One row of the detail's table.
struct CDetailRow {
    QString text;  // the answer's text, "ответ 2" without the test file, or a typed text
    QString points;  // "" when unknown; a typed group's "1" or "0…2"
    std::size_t count = 0;
    double share = 0;  // 0…1
    bool operator==(const CDetailRow&) const = default;
};

struct CQuestionDescription {
    QString title;  // "Вопрос 3 · лёгкость 87,5 % · различение 25,82 · эффективность 33,33"
    QString revision;  // "Стоит пересмотреть: вероятно", "" for none
    QStringList texts;  // the question's own texts, or "текст вопроса недоступен"
    std::vector<CDetailRow> answers;  // the chosen answers, in file order
    std::vector<CDetailRow> typed;  // the typed texts' groups, the most frequent first
};

// The detail of question `question` (0-based): `loaded` is the test file of the results' version,
// or null; `figures` its analysis over the pupils counted.
CQuestionDescription DescribeQuestion(const CLoadedTest* loaded, int question, const CQuestionAnalysis& figures);

// The first text of question `question` of `loaded` ("" when there is none), for a tooltip.
QString FirstQuestionText(const CLoadedTest& loaded, int question);

class CQuestionDetail : public QWidget {
    Q_OBJECT
public:
    explicit CQuestionDetail(QWidget* parent = nullptr);

    void Show(const CQuestionDescription& description);
    int Question() const { return m_question; }
    void SetQuestion(int question) { m_question = question; }
    QLabel* Title() const { return m_title; }
    QLabel* Texts() const { return m_texts; }
    // A row per answer, then a row per typed group: the text, points, count, and the share as a bar.
    QTableWidget* Answers() const { return m_answers; }

signals:
    void Closed();

private:
    int m_question = -1;
    QLabel* m_title = nullptr;
    QLabel* m_revision = nullptr;
    QLabel* m_texts = nullptr;
    QTableWidget* m_answers = nullptr;
};
