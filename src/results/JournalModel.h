// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One test's class table as a Qt model: the rows and cells of the journal's block for that test
// (time, surname, name, class, letter, points per question, total, maximum, grade), then its foot
// rows "среднее", "доля лучших", "лёгкость, %", "различение" and "эффективность", with the texts the
// console prints. The figures count the pupils the filter keeps (every pupil without a filter).
#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Journal.h"
#include "JournalChart.h"
#include "JournalGroups.h"
#include "TestLoader.h"

class CResultsClock;

// "NAME, вопросов: N, версия: …", as the journal's block is headed.
QString TestTitle(const CJournalTest& test);
// What tells two tests apart: the test file's name, the number of questions and the digest.
QString TestKey(const CJournalTest& test);

// The figures of a test over the pupils a filter keeps: what the foot rows, the chart, the detail
// and the summary show. Made from a version of the test alone, so it may be made on any thread.
struct CJournalFigureSet {
    std::shared_ptr<const CJournalGroup> group;  // the version of the test they are of
    QString filter;  // normalised (NormalFilterText); "" for every pupil
    std::vector<std::size_t> answerCounts;  // of the test file, when it is known
    std::vector<std::size_t> kept;  // the rows the filter keeps
    std::vector<const CResultRecord*> counted;  // of those, the tries the figures count
    CJournalFigures figures;
    CTestAnalysis analysis;
    std::int64_t maximum = 0;  // the highest maximum among the rows kept
    std::vector<double> best;  // per question, the best score of any result
    std::vector<std::vector<std::string>> foot;  // the cells of the foot rows
};
CJournalFigureSet ComputeFigureSet(std::shared_ptr<const CJournalGroup> of, const QString& filter,
                                   std::vector<std::size_t> answerCounts);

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

    // With a clock, the figures of a new filter or test file are made away from the interface
    // (FiguresUpdated tells when they are shown); without one, at once.
    void SetClock(CResultsClock* clock) { m_clock = clock; }
    // How result rows `a` and `b` compare by `column`, as their SortRole keys do: < 0, > 0, or 0
    // when they are equal or cannot be compared.
    int CompareRows(int a, int b, int column) const;
    // Gathers the keys of `column` for a sort of every row, so that comparing two rows reads two
    // numbers side by side; any change of the rows lets them go.
    void PrepareSort(int column);
    // Whether the filter `filter` (normalised) keeps result row `row`.
    bool FilterKeepsRow(int row, const QString& filter) const;

    // Shows `test` (nullptr: nothing). The same test again changes only the rows that came or went,
    // so that views keep their sort, filter and selection; another test resets the model.
    void SetTest(const CJournalTest* test);
    // Shows `group` (nullptr: nothing). A new version of the test shown changes only the rows of
    // `edits` (GroupEdits from the version shown); its figures are `figures` when they were made
    // for the filter and the test file of the model, else they are made here.
    void SetGroup(std::shared_ptr<const CJournalGroup> group, const CGroupEdits* edits = nullptr,
                  std::shared_ptr<CJournalFigureSet> figures = nullptr);
    const std::shared_ptr<const CJournalGroup>& Group() const { return m_group; }
    QString Key() const { return m_key; }
    // The number of answers of each question of the test file, when it is known: what the item
    // analysis counts with.
    std::vector<std::size_t> AnswerCountsOfTestFile() const;

    int QuestionCount() const { return static_cast<int>(m_group->test.questions); }
    int PupilCount() const {
        return static_cast<int>(m_editing ? m_editing->size() : m_shownRows ? *m_shownRows : m_group->rows.size());
    }
    int QuestionColumn(int question) const { return kFirstQuestionColumn + question; }
    int TotalColumn() const { return kFirstQuestionColumn + QuestionCount(); }
    int MaximumColumn() const { return TotalColumn() + 1; }
    int GradeColumn() const { return TotalColumn() + 2; }
    // The try's number ("2 из 3"), after the grade; only while some pupil has several tries.
    bool HasTryColumn() const { return m_tries; }
    int TryColumn() const { return GradeColumn() + 1; }
    // The account that owns the result's file, marked when the pupil's results come from several.
    int OwnerColumn() const { return TotalColumn() + (m_tries ? 4 : 3); }
    const CJournalFigures& Figures() const { return m_set->figures; }
    const CTestAnalysis& Analysis() const { return m_set->analysis; }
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
    int CountedPupils() const { return static_cast<int>(m_set->figures.counted); }
    // "Отбор: 7Б, учеников: 2" under a filter, "" without one.
    QString SelectionText() const;

    // "учеников: 25 · средний балл: 31,2 из 39 · медиана: 32 · оценки: 5 — 6, 4 — 10 · α: 72,5 %"
    // (α when it can be computed); under a filter it opens "Отбор: 7Б, учеников: 2".
    QString SummaryText() const;
    // The test's table as CSV: what the console's journal prints for a folder of the pupils counted.
    std::string CsvBytes() const;
    // The test file's name with ".csv" in place of its extension.
    QString SuggestedFileName() const;

signals:
    // The figures shown changed: the foot rows, and what the chart and the summary take from them.
    void FiguresUpdated();

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Applies `edits` towards `group`'s rows, then takes in the group.
    void ApplyEdits(std::shared_ptr<const CJournalGroup> group, const CGroupEdits& edits);
    // The edits from the rows shown to `rows` by what tells one finishing from another.
    CGroupEdits IdentityEdits(const std::vector<CJournalRow>& rows) const;
    void Reset(std::shared_ptr<const CJournalGroup> group);
    void UpdateFigures();
    // The same, away from the interface when there is a clock.
    void UpdateFiguresAside();
    void FiguresChanged();
    QVariant SortKey(const CJournalRow& row, int column) const;
    QVariant FootData(int foot, int column, int role) const;
    bool IsNumberColumn(int column) const;

    QString m_key;
    std::shared_ptr<const CJournalGroup> m_group;  // the test shown; never null
    // The rows shown are the group's; while edits are applied, those of each step between.
    std::unique_ptr<std::vector<const CJournalRow*>> m_editing;
    std::optional<std::size_t> m_shownRows;  // while rows are added after the last: those shown before
    const CJournalRow& Row(int row) const { return m_editing ? *(*m_editing)[row] : m_group->rows[row]; }
    std::vector<std::string> m_header;
    bool m_tries = false;  // some pupil has several tries: the table numbers them
    QString m_filter;
    std::shared_ptr<const CLoadedTest> m_loaded;
    std::shared_ptr<CJournalFigureSet> m_set;  // never null
    CResultsClock* m_clock = nullptr;
    std::vector<std::int64_t> m_sortKeys;  // of m_sortColumn, per row
    int m_sortColumn = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // for figures that come back later
};
