// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalModel.h"

#include <QCoreApplication>
#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <algorithm>
#include <unordered_map>

#include "AnalysisFindings.h"
#include "JournalSelection.h"
#include "QuestionDetail.h"
#include "MessageText.h"
#include "SignatureTexts.h"

namespace {

const QColor kFootBackground = QColor(0xec, 0xec, 0xec);
const QColor kHardBackground = QColor(0xf6, 0xc9, 0xc9);
const QColor kEasyBackground = QColor(0xc9, 0xe8, 0xcd);
const QColor kRevisionBackground = QColor(0xf9, 0xdd, 0x9e);

// A text from a result file, as the window shows it: anybody may have written it.
QString Text(const std::string& text) { return QString::fromStdString(TerminalSafeText(text)); }

// The words of the class table are those of its file formats (the CSV, `--journal`), which never
// change with the language; the window shows them in the user's.
[[maybe_unused]] constexpr const char* kTableWords[] = {
    QT_TRANSLATE_NOOP("CJournalModel", "время"),     QT_TRANSLATE_NOOP("CJournalModel", "фамилия"),
    QT_TRANSLATE_NOOP("CJournalModel", "имя"),       QT_TRANSLATE_NOOP("CJournalModel", "класс"),
    QT_TRANSLATE_NOOP("CJournalModel", "буква"),     QT_TRANSLATE_NOOP("CJournalModel", "итого"),
    QT_TRANSLATE_NOOP("CJournalModel", "максимум"),  QT_TRANSLATE_NOOP("CJournalModel", "оценка"),
    QT_TRANSLATE_NOOP("CJournalModel", "среднее"),   QT_TRANSLATE_NOOP("CJournalModel", "доля лучших"),
    QT_TRANSLATE_NOOP("CJournalModel", "лёгкость, %"), QT_TRANSLATE_NOOP("CJournalModel", "различение"),
    QT_TRANSLATE_NOOP("CJournalModel", "эффективность"), QT_TRANSLATE_NOOP("CJournalModel", "α, %"),
    QT_TRANSLATE_NOOP("CJournalModel", "доля ошибки, %"), QT_TRANSLATE_NOOP("CJournalModel", "стандартная ошибка"),
    QT_TRANSLATE_NOOP("CJournalModel", "попытка"),
};

// A header or a foot row's name as the window shows it.
QString TableWord(const std::string& word) {
    return QCoreApplication::translate("CJournalModel", word.c_str());
}

// What tells one finishing from another; results that share it are compared whole.
std::string Identity(const CResultRecord& result) {
    return result.finished + '\t' + result.computer + '\t' + result.surname + '\t' + result.name + '\t' +
        std::to_string(result.elapsed) + '\t' + std::to_string(result.total);
}

}  // namespace

QString TestTitle(const CJournalTest& test) {
    const QString title =
        QCoreApplication::translate("CJournalModel", "%1, вопросов: %2").arg(Text(test.test)).arg(test.questions);
    if (test.digest.empty())
        return title + QCoreApplication::translate("CJournalModel", ", версия неизвестна");
    return title + QCoreApplication::translate("CJournalModel", ", версия: %1").arg(Text(JournalVersionDigits(test)));
}

QString TestKey(const CJournalTest& test) {
    return Text(test.test) + QLatin1Char('\t') + QString::number(test.questions) + QLatin1Char('\t') +
        Text(test.digest);
}

CJournalModel::CJournalModel(QObject* parent) : QAbstractTableModel(parent) {}

void CJournalModel::SetTest(const CJournalTest* test) {
    const QString key = test ? TestKey(*test) : QString();
    // The column of the tries comes with a pupil's second try: the columns change, so the model resets.
    const bool tries = test && HasRepeatedTries(*test);
    if (key != m_key || !test || tries != m_tries) {
        beginResetModel();
        m_key = key;
        m_tries = tries;
        m_test = test ? *test : CJournalTest();
        m_loaded = nullptr;  // another test's file
        m_identities.clear();
        m_rows.clear();
        for (const CResultRecord& result : m_test.results) {
            m_identities.push_back(Identity(result));
            m_rows.push_back(JournalResultCells(result, m_test.questions, 1, m_tries));
        }
        m_header = JournalHeaderCells(m_test.questions, m_tries);
        MarkOwners();
        UpdateFigures();
        endResetModel();
        return;
    }
    UpdateResults(test->results);
    // The test file may have come or gone beside the folder since.
    m_test.partOf = test->partOf;
    MarkOwners();
    UpdateFigures();
    const int foot = PupilCount();
    emit dataChanged(index(foot, 0), index(foot + kFootRows - 1, columnCount() - 1));
}

void CJournalModel::MarkOwners() {
    const std::vector<std::size_t> accounts = AccountsPerResult(m_test);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const bool changed = r < m_accounts.size() && m_accounts[r] != accounts[r];
        m_rows[r].back() = JournalResultCells(m_test.results[r], 0, accounts[r]).back();
        if (changed)
            emit dataChanged(index(static_cast<int>(r), OwnerColumn()), index(static_cast<int>(r), OwnerColumn()));
    }
    m_accounts = accounts;
}

void CJournalModel::UpdateFigures() {
    // The rows the filter keeps, every try; the figures count among them the tries the journal counts.
    std::vector<const CResultRecord*> kept;
    for (const CResultRecord& result : m_test.results)
        if (m_filter.isEmpty() || FilterKeeps(m_filter, Text(result.surname), Text(result.className), Text(result.letter)))
            kept.push_back(&result);
    if (kept.size() == m_test.results.size()) {
        m_figures = ComputeFigures(m_test);
    } else {
        CJournalTest shown = m_test;
        shown.results.clear();
        for (const CResultRecord* result : kept)
            shown.results.push_back(*result);
        m_figures = ComputeFigures(shown);
    }
    m_kept = std::move(kept);
    m_counted.clear();
    for (const CResultRecord* result : m_kept)
        if (result->counted)
            m_counted.push_back(result);
    m_analysis = AnalyseItems(m_counted, m_test.questions,
                              m_loaded && m_loaded->questions.size() == m_test.questions ? AnswerCounts(m_loaded->questions)
                                                                                         : std::vector<std::size_t>(),
                              m_test.partOf);
    m_foot = JournalFigureCells(m_figures, m_test.questions, m_tries);
    // The figures' rows of the item analysis, the answers' counts and α being the detail's and the summary's.
    const std::vector<std::vector<std::string>> analysis = JournalAnalysisCells(m_analysis, m_test.questions);
    for (std::size_t r = 0; r < 3; ++r) {
        m_foot.push_back(analysis[r]);
        m_foot.back().resize(m_foot.front().size());  // the try's column too
    }
}

void CJournalModel::SetFilterText(const QString& filter) {
    const QString normal = NormalFilterText(filter);
    if (normal == m_filter)
        return;
    m_filter = normal;
    if (m_key.isEmpty())
        return;
    UpdateFigures();
    const int foot = PupilCount();
    emit dataChanged(index(foot, 0), index(foot + kFootRows - 1, columnCount() - 1));
}

void CJournalModel::SetTestFile(std::shared_ptr<const CLoadedTest> loaded) {
    if (loaded == m_loaded)
        return;
    m_loaded = std::move(loaded);
    if (m_key.isEmpty())
        return;
    UpdateFigures();
    const int foot = PupilCount();
    emit dataChanged(index(foot, 0), index(foot + kFootRows - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, kFirstQuestionColumn, TotalColumn() - 1);
}

QString CJournalModel::RevisionMarks(int question) const {
    if (question < 0 || static_cast<std::size_t>(question) >= m_analysis.questions.size())
        return {};
    const CRevision& revision = m_analysis.questions[question].revision;
    return revision.Any() ? MessageText(RevisionText(revision)) : QString();
}

void CJournalModel::UpdateResults(const std::vector<CResultRecord>& results) {
    // Both lists are in the journal's order, so what stays keeps its order: first the rows that
    // went are removed, then the new ones are put in their places.
    std::vector<std::string> identities;
    std::unordered_map<std::string, int> kept;
    for (const CResultRecord& result : results)
        ++kept[identities.emplace_back(Identity(result))];
    std::vector<CResultRecord>& shown = m_test.results;
    std::vector<bool> stays(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto found = kept.find(m_identities[i]);
        stays[i] = found != kept.end() && found->second > 0;
        if (stays[i])
            --found->second;
    }
    for (int last = static_cast<int>(shown.size()) - 1; last >= 0;) {
        if (stays[last]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !stays[first - 1])
            --first;
        beginRemoveRows({}, first, last);
        shown.erase(shown.begin() + first, shown.begin() + last + 1);
        m_identities.erase(m_identities.begin() + first, m_identities.begin() + last + 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < results.size();) {
        if (at < shown.size() && m_identities[at] == identities[i]) {
            if (!(shown[at] == results[i])) {
                shown[at] = results[i];
                m_rows[at] = JournalResultCells(results[i], m_test.questions, 1, m_tries);
                emit dataChanged(index(static_cast<int>(at), 0),
                                 index(static_cast<int>(at), columnCount() - 1));
            }
            ++at;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < results.size() && (at >= shown.size() || m_identities[at] != identities[end]))
            ++end;
        const int first = static_cast<int>(at);
        beginInsertRows({}, first, first + static_cast<int>(end - i) - 1);
        shown.insert(shown.begin() + at, results.begin() + i, results.begin() + end);
        m_identities.insert(m_identities.begin() + at, identities.begin() + i, identities.begin() + end);
        for (std::size_t added = i; added < end; ++added)
            m_rows.insert(m_rows.begin() + at + (added - i),
                          JournalResultCells(results[added], m_test.questions, 1, m_tries));
        endInsertRows();
        at += end - i;
        i = end;
    }
}

CQuestionBar CJournalModel::QuestionFigures(int question) const {
    CQuestionBar bar;
    if (question < 0 || question >= QuestionCount())
        return bar;
    bar.revision = RevisionMarks(question);
    bar.bestShare = m_figures.bestShares[question];
    bar.average = m_figures.averages[question];
    bar.given =
        static_cast<std::size_t>(question) >= m_figures.givenTo.size() || m_figures.givenTo[question] > 0;
    for (const CResultRecord& result : m_test.results)
        if (static_cast<std::size_t>(question) < result.best.size())
            bar.best = std::max(bar.best, static_cast<double>(result.best[question]));
    return bar;
}

QString CJournalModel::SummaryText() const {
    if (m_key.isEmpty())
        return tr("нет результатов");
    std::int64_t maximum = 0;
    for (const CResultRecord* result : m_kept)
        maximum = std::max(maximum, result->maximum);
    QString text = m_filter.isEmpty() ? tr("учеников: %1").arg(CountedPupils()) : SelectionText();
    text += tr(" · средний балл: %1 из %2 · медиана: %3")
                .arg(Text(FormatFigure(m_figures.totalAverage)))
                .arg(maximum)
                .arg(Text(FormatFigure(m_figures.totalMedian)));
    QStringList grades;
    for (const auto& [mark, count] : m_figures.grades)
        grades << QStringLiteral("%1 — %2").arg(Text(mark)).arg(count);
    if (!grades.isEmpty())
        text += tr(" · оценки: ") + grades.join(QStringLiteral(", "));
    if (m_analysis.alpha)
        text += tr(" · α: %1 %").arg(Text(FormatFigure(*m_analysis.alpha)));
    if (m_tries)
        text += tr(" · в итогах: %1").arg(Text(std::string(TryChoiceText(m_test.choice))));
    return text;
}

QString CJournalModel::SelectionText() const {
    return m_filter.isEmpty() ? QString() : tr("Отбор: %1, учеников: %2").arg(m_filter).arg(CountedPupils());
}

std::string CJournalModel::CsvBytes() const {
    if (m_kept.size() == m_test.results.size())
        return FormatJournal({m_test}, CJournalFormat::Csv);
    CJournalTest shown = m_test;
    shown.results.clear();
    for (const CResultRecord* result : m_kept)
        shown.results.push_back(*result);
    return FormatJournal({shown}, CJournalFormat::Csv);
}

QString CJournalModel::SuggestedFileName() const {
    return QFileInfo(Text(m_test.test)).completeBaseName() + QStringLiteral(".csv");
}

int CJournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_key.isEmpty() ? 0 : PupilCount() + kFootRows;
}

int CJournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || m_key.isEmpty() ? 0 : OwnerColumn() + 1;
}

bool CJournalModel::IsNumberColumn(int column) const {
    return column >= kFirstQuestionColumn && column <= MaximumColumn();
}

QVariant CJournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool foot = row >= PupilCount();
    // A sealed test's result says how its signature stands, beside the moment it was handed in.
    if (role == Qt::ToolTipRole && !foot && column == kTimeColumn && !m_test.results[row].signature.empty())
        return CSignatureTexts::State(m_test.results[row]);
    switch (role) {
    case FootRole:
        return foot;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        if (foot || column == TotalColumn() || column == GradeColumn()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case SortRole:
        return foot ? QVariant() : SortKey(m_test.results[row], column);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (foot)
            return column == 0 ? TableWord(m_foot[row - PupilCount()][column]) : Text(m_foot[row - PupilCount()][column]);
        return Text(m_rows[row][column]);
    case Qt::ToolTipRole:
        if (foot)
            return FootData(row - PupilCount(), column, role);
        if (column == OwnerColumn() && static_cast<std::size_t>(row) < m_accounts.size() &&
            m_accounts[row] > 1)
            return tr("Результаты этого ученика записаны разными учётными записями: один из файлов может "
                      "быть чужой копией.");
        return {};
    case Qt::BackgroundRole:
        if (foot)
            return FootData(row - PupilCount(), column, role);
        if (column == OwnerColumn() && static_cast<std::size_t>(row) < m_accounts.size() &&
            m_accounts[row] > 1)
            return QBrush(kHardBackground);
        return {};
    default:
        return foot ? FootData(row - PupilCount(), column, role) : QVariant();
    }
}

QVariant CJournalModel::SortKey(const CResultRecord& result, int column) const {
    switch (column) {
    case kTimeColumn:
        return qlonglong(result.finishedAt);
    case kSurnameColumn:
        return Text(result.surname);
    case kNameColumn:
        return Text(result.name);
    case kClassColumn: {
        // Classes sort as numbers: 2 before 10; an unchosen class first.
        bool number = false;
        const int value = Text(result.className).toInt(&number);
        return number ? value : -1;
    }
    case kLetterColumn:
        return Text(result.letter);
    default:
        break;
    }
    if (column < TotalColumn()) {
        const std::size_t question = column - kFirstQuestionColumn;
        return question < result.points.size() && result.Given(question)
            ? QVariant(qlonglong(result.points[question]))
            : QVariant();
    }
    if (column == TotalColumn())
        return qlonglong(result.total);
    if (column == MaximumColumn())
        return qlonglong(result.maximum);
    if (m_tries && column == TryColumn())
        return qulonglong(result.tryNumber);
    if (column == OwnerColumn())
        return Text(result.owner);
    bool number = false;
    const int mark = Text(result.grade).toInt(&number);
    return number ? QVariant(mark) : QVariant(Text(result.grade));
}

QVariant CJournalModel::FootData(int foot, int column, int role) const {
    const bool question = column >= kFirstQuestionColumn && column < TotalColumn();
    const bool analysisRow = foot >= kFacilityFoot;
    const QString marks = question ? RevisionMarks(column - kFirstQuestionColumn) : QString();
    if (analysisRow && !marks.isEmpty()) {
        if (role == Qt::BackgroundRole)
            return QBrush(kRevisionBackground);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return tr("Вопрос %1: стоит пересмотреть — %2").arg(column - kFirstQuestionColumn + 1).arg(marks);
    }
    if (role == Qt::BackgroundRole) {
        if (foot == kShareFoot && question && QuestionFigures(column - kFirstQuestionColumn).given) {
            switch (BarKind(m_figures.bestShares[column - kFirstQuestionColumn])) {
            case CBarKind::Hard:
                return QBrush(kHardBackground);
            case CBarKind::Easy:
                return QBrush(kEasyBackground);
            case CBarKind::Usual:
                break;
            }
        }
        return QBrush(kFootBackground);
    }
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && question)
        return BarToolTip(QuestionFigures(column - kFirstQuestionColumn), column - kFirstQuestionColumn);
    return {};
}

QVariant CJournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole && (section == TotalColumn() || section == GradeColumn())) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::ToolTipRole && section >= kFirstQuestionColumn && section < TotalColumn()) {
        const int question = section - kFirstQuestionColumn;
        const QString text = m_loaded ? FirstQuestionText(*m_loaded, question) : QString();
        QString tip = text.isEmpty() ? tr("Вопрос %1").arg(question + 1) : tr("Вопрос %1: %2").arg(question + 1).arg(text);
        const QString marks = RevisionMarks(question);
        if (!marks.isEmpty())
            tip += QLatin1Char('\n') + tr("Стоит пересмотреть: %1").arg(marks);
        return tip;
    }
    if (role == Qt::DisplayRole)
        return TableWord(m_header[section]);
    return {};
}
