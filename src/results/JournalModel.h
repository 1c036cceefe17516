// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One test's class table as a Qt model: the rows and cells of the journal's block for that test
// (time, surname, name, class, letter, points per question, total, maximum, grade), then its foot
// rows "среднее", "доля лучших", "лёгкость, %", "различение" and "эффективность", with the texts the
// console prints. The figures count the pupils the filter keeps (every pupil without a filter).
#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "Journal.h"
#include "JournalChart.h"
#include "TestLoader.h"

// "NAME, вопросов: N, версия: …", as the journal's block is headed.
QString TestTitle(const CJournalTest& test);
// What tells two tests apart: the test file's name, the number of questions and the digest.
QString TestKey(const CJournalTest& test);

class CJournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1,  // numbers as numbers, the time as its moment
        FootRole,  // true on the foot rows
    };
    static constexpr int kTimeColumn = 0;
    static constexpr int kSurnameColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kClassColumn = 3;
    static constexpr int kLetterColumn = 4;
    static constexpr int kFirstQuestionColumn = 5;
    static constexpr int kFootRows = 5;
    static constexpr int kAverageFoot = 0;
    static constexpr int kShareFoot = 1;
    static constexpr int kFacilityFoot = 2;
    static constexpr int kDiscriminationFoot = 3;
    static constexpr int kEfficiencyFoot = 4;

    explicit CJournalModel(QObject* parent = nullptr);

    // Shows `test` (nullptr: nothing). The same test again changes only the rows that came or went,
    // so that views keep their sort, filter and selection; another test resets the model.
    void SetTest(const CJournalTest* test);
    QString Key() const { return m_key; }

    int QuestionCount() const { return static_cast<int>(m_test.questions); }
    int PupilCount() const { return static_cast<int>(m_test.results.size()); }
    int QuestionColumn(int question) const { return kFirstQuestionColumn + question; }
    int TotalColumn() const { return kFirstQuestionColumn + QuestionCount(); }
    int MaximumColumn() const { return TotalColumn() + 1; }
    int GradeColumn() const { return TotalColumn() + 2; }
    // The try's number ("2 из 3"), after the grade; only while some pupil has several tries.
    bool HasTryColumn() const { return m_tries; }
    int TryColumn() const { return GradeColumn() + 1; }
    // The account that owns the result's file, marked when the pupil's results come from several.
    int OwnerColumn() const { return TotalColumn() + (m_tries ? 4 : 3); }
    const CJournalFigures& Figures() const { return m_figures; }
    const CTestAnalysis& Analysis() const { return m_analysis; }
    CQuestionBar QuestionFigures(int question) const;
    // What marks `question` for revision, "" when nothing does ("вероятно, почти все отвечают верно").
    QString RevisionMarks(int question) const;

    // Computes the figures over the pupils `filter` keeps (FilterKeeps); "" for every pupil.
    void SetFilterText(const QString& filter);
    QString FilterText() const { return m_filter; }
    // The test file of the version shown (FindTestFile), or null: its questions' first texts are
    // the question columns' tooltips, and its answers nobody chose are counted too.
    void SetTestFile(std::shared_ptr<const CLoadedTest> loaded);
    const CLoadedTest* TestFile() const { return m_loaded.get(); }

    // How many results the figures count (one try per pupil unless every try counts).
    int CountedPupils() const { return static_cast<int>(m_figures.counted); }
    // "Отбор: 7Б, учеников: 2" under a filter, "" without one.
    QString SelectionText() const;

    // "учеников: 25 · средний балл: 31,2 из 39 · медиана: 32 · оценки: 5 — 6, 4 — 10 · α: 72,5 %"
    // (α when it can be computed); under a filter it opens "Отбор: 7Б, учеников: 2".
    QString SummaryText() const;
    // The test's table as CSV: what the console's journal prints for a folder of the pupils counted.
    std::string CsvBytes() const;
    // The test file's name with ".csv" in place of its extension.
    QString SuggestedFileName() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void UpdateResults(const std::vector<CResultRecord>& results);
    void UpdateFigures();
    QVariant SortKey(const CResultRecord& result, int column) const;
    QVariant FootData(int foot, int column, int role) const;
    bool IsNumberColumn(int column) const;
    // The row of each result, its owner's cell marked by how many accounts wrote its pupil.
    void MarkOwners();

    QString m_key;
    CJournalTest m_test;  // the test shown; its results are the model's rows
    std::vector<std::string> m_identities;  // of each result, to tell which came and went
    // The journal's cells of the test: its header, a row per result, the rows of its figures.
    std::vector<std::string> m_header;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::vector<std::string>> m_foot;
    std::vector<std::size_t> m_accounts;  // per result, how many accounts wrote its pupil
    CJournalFigures m_figures;
    bool m_tries = false;  // some pupil has several tries: the table numbers them
    CTestAnalysis m_analysis;
    QString m_filter;
    std::shared_ptr<const CLoadedTest> m_loaded;
    std::vector<const CResultRecord*> m_kept;  // the results the filter keeps, every try
    std::vector<const CResultRecord*> m_counted;  // of those, the tries the figures count
};
