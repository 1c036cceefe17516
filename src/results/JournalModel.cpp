// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalModel.h"

#include <QCoreApplication>
#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "AnalysisFindings.h"
#include "JournalSelection.h"
#include "QuestionDetail.h"
#include "MessageText.h"
#include "ResultsClock.h"
#include "SignatureTexts.h"

namespace {

const QColor kFootBackground = QColor(0xec, 0xec, 0xec);
const QColor kHardBackground = QColor(0xf6, 0xc9, 0xc9);
const QColor kEasyBackground = QColor(0xc9, 0xe8, 0xcd);
const QColor kRevisionBackground = QColor(0xf9, 0xdd, 0x9e);

// Text whose bytes sort as its shown form does: printable ASCII and two-byte letters (Cyrillic
// among them), whose UTF-8 order is the order of their UTF-16 code units.
bool SortsAsBytes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c < 0xC3 || c > 0xDF || i + 1 == text.size())
            return false;
        const auto next = static_cast<unsigned char>(text[++i]);
        if (next < 0x80 || next > 0xBF)
            return false;
    }
    return true;
}

// A text from a result file, as the window shows it: anybody may have written it. Plain text, the
// most of it, is shown as it is without being made safe first.
QString Text(const std::string& text) {
    if (SortsAsBytes(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(TerminalSafeText(text));
}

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

CJournalFigureSet ComputeFigureSet(std::shared_ptr<const CJournalGroup> of, const QString& filter,
                                   std::vector<std::size_t> answerCounts) {
    CJournalFigureSet set;
    const CJournalGroup& group = *of;
    set.group = std::move(of);
    set.filter = filter;
    set.answerCounts = std::move(answerCounts);
    const std::size_t questions = group.test.questions;
    set.best.assign(questions, 0.0);
    // The rows the filter keeps, every try; the figures count among them the tries the journal counts.
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
        const CResultRecord& result = *group.rows[i].record;
        for (std::size_t q = 0; q < questions && q < result.best.size(); ++q)
            set.best[q] = std::max(set.best[q], static_cast<double>(result.best[q]));
        if (!filter.isEmpty() &&
            !FilterKeeps(filter, Text(result.surname), Text(result.className), Text(result.letter)))
            continue;
        set.kept.push_back(i);
        set.maximum = std::max(set.maximum, result.maximum);
        if (group.rows[i].tries.counted)
            set.counted.push_back(&result);
    }
    set.figures = ComputeFigures(set.counted, questions);
    set.analysis = AnalyseItems(set.counted, questions, set.answerCounts, group.test.partOf);
    set.foot = JournalFigureCells(set.figures, questions, group.tries);
    // The figures' rows of the item analysis, the answers' counts and α being the detail's and the summary's.
    const std::vector<std::vector<std::string>> analysis = JournalAnalysisCells(set.analysis, questions);
    for (std::size_t r = 0; r < 3; ++r) {
        set.foot.push_back(analysis[r]);
        set.foot.back().resize(set.foot.front().size());  // the try's column too
    }
    return set;
}

CJournalModel::CJournalModel(QObject* parent)
    : QAbstractTableModel(parent), m_group(std::make_shared<CJournalGroup>()),
      m_set(std::make_shared<CJournalFigureSet>()) {}

void CJournalModel::SetTest(const CJournalTest* test) {
    if (!test) {
        SetGroup(nullptr);
        return;
    }
    auto group = std::make_shared<CJournalGroup>();
    group->test = *test;
    group->test.results.clear();
    const std::vector<std::size_t> accounts = AccountsPerResult(*test);
    for (std::size_t i = 0; i < test->results.size(); ++i) {
        const CResultRecord& result = test->results[i];
        group->rows.push_back({std::make_shared<const CResultRecord>(result), {},
                               {result.tryNumber, result.tryCount, result.counted}, accounts[i]});
    }
    group->tries = HasRepeatedTries(*test);
    if (TestKey(group->test) != m_key || group->tries != m_tries) {
        Reset(std::move(group));
        return;
    }
    ApplyEdits(group, IdentityEdits(group->rows));
    UpdateFigures();
    FiguresChanged();
}

void CJournalModel::SetGroup(std::shared_ptr<const CJournalGroup> group, const CGroupEdits* edits,
                             std::shared_ptr<CJournalFigureSet> figures) {
    // The column of the tries comes with a pupil's second try: the columns change, so the model resets.
    if (!group || !edits || TestKey(group->test) != m_key || group->tries != m_tries) {
        Reset(std::move(group));
        return;
    }
    ApplyEdits(std::move(group), *edits);
    if (figures && figures->group == m_group && figures->filter == m_filter &&
        figures->answerCounts == AnswerCountsOfTestFile()) {
        m_set = std::move(figures);
        FiguresChanged();
    } else {
        UpdateFiguresAside();
    }
}

void CJournalModel::Reset(std::shared_ptr<const CJournalGroup> group) {
    beginResetModel();
    m_sortKeys.clear();
    m_sortColumn = -1;
    m_key = group ? TestKey(group->test) : QString();
    m_group = group ? std::move(group) : std::make_shared<CJournalGroup>();
    m_tries = m_group->tries;
    m_loaded = nullptr;  // another test's file
    m_header = JournalHeaderCells(m_group->test.questions, m_tries);
    UpdateFigures();
    endResetModel();
}

void CJournalModel::ApplyEdits(std::shared_ptr<const CJournalGroup> group, const CGroupEdits& edits) {
    m_sortKeys.clear();
    m_sortColumn = -1;
    const bool appended = edits.removed.empty() && edits.changed.empty() && edits.inserted.size() == 1 &&
        edits.inserted.front().first == m_group->rows.size() && edits.inserted.front().second + 1 == group->rows.size();
    if (appended) {
        // Results that land after every other (the usual case): the rows before them are the
        // new version's own, so it is shown at once, its new rows counted in when announced.
        const auto [first, last] = edits.inserted.front();
        m_group = std::move(group);
        m_shownRows = first;
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
        m_shownRows.reset();
        endInsertRows();
        return;
    }
    if (!edits.removed.empty() || !edits.inserted.empty()) {
        // Each step leaves the rows as the views are told they are: removals from the last, then
        // insertions from the first; the version shown lives until the new one takes its place.
        const std::shared_ptr<const CJournalGroup> shown = m_group;
        auto rows = std::make_unique<std::vector<const CJournalRow*>>();
        rows->reserve(std::max(shown->rows.size(), group->rows.size()));
        for (const CJournalRow& row : shown->rows)
            rows->push_back(&row);
        m_editing = std::move(rows);
        for (const auto& [first, last] : edits.removed) {
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
            m_editing->erase(m_editing->begin() + first, m_editing->begin() + last + 1);
            endRemoveRows();
        }
        for (const auto& [first, last] : edits.inserted) {
            beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
            for (std::size_t row = first; row <= last; ++row)
                m_editing->insert(m_editing->begin() + row, &group->rows[row]);
            endInsertRows();
        }
        m_editing.reset();
    }
    m_group = std::move(group);
    for (const std::size_t row : edits.changed)
        emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount() - 1));
}

CGroupEdits CJournalModel::IdentityEdits(const std::vector<CJournalRow>& rows) const {
    // Both lists are in the journal's order, so what stays keeps its order: first the rows that
    // went are removed, then the new ones are put in their places.
    std::vector<std::string> identities;
    std::unordered_map<std::string, int> kept;
    for (const CJournalRow& row : rows)
        ++kept[identities.emplace_back(Identity(*row.record))];
    std::vector<std::string> shownIdentities;
    std::vector<std::size_t> removed, stays;
    for (int i = 0; i < PupilCount(); ++i) {
        std::string identity = Identity(*Row(i).record);
        const auto found = kept.find(identity);
        if (found != kept.end() && found->second > 0) {
            --found->second;
            stays.push_back(i);
            shownIdentities.push_back(std::move(identity));
        } else {
            removed.push_back(i);
        }
    }
    CGroupEdits edits;
    for (const std::size_t i : removed) {
        if (!edits.removed.empty() && edits.removed.back().second + 1 == i)
            edits.removed.back().second = i;
        else
            edits.removed.emplace_back(i, i);
    }
    std::reverse(edits.removed.begin(), edits.removed.end());
    std::size_t at = 0;  // among the rows that stay
    for (std::size_t i = 0; i < rows.size();) {
        if (at < stays.size() && shownIdentities[at] == identities[i]) {
            const CJournalRow& shown = Row(static_cast<int>(stays[at]));
            if (!(*shown.record == *rows[i].record) || !(shown.tries == rows[i].tries) ||
                shown.accounts != rows[i].accounts)
                edits.changed.push_back(i);
            ++at;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rows.size() && (at >= stays.size() || shownIdentities[at] != identities[end]))
            ++end;
        edits.inserted.emplace_back(i, end - 1);
        i = end;
    }
    return edits;
}

void CJournalModel::UpdateFigures() {
    m_set = std::make_shared<CJournalFigureSet>(ComputeFigureSet(m_group, m_filter, AnswerCountsOfTestFile()));
}

void CJournalModel::UpdateFiguresAside() {
    if (!m_clock) {
        UpdateFigures();
        FiguresChanged();
        return;
    }
    auto set = std::make_shared<CJournalFigureSet>();
    m_clock->RunAside(
        [set, group = m_group, filter = m_filter, counts = AnswerCountsOfTestFile()] {
            *set = ComputeFigureSet(group, filter, counts);
        },
        [this, alive = std::weak_ptr<bool>(m_alive), set] {
            // Figures made for what is no longer shown give way to those made for it.
            if (alive.expired() || set->group != m_group || set->filter != m_filter ||
                set->answerCounts != AnswerCountsOfTestFile())
                return;
            m_set = set;
            FiguresChanged();
        });
}

void CJournalModel::FiguresChanged() {
    const int foot = PupilCount();
    // Not the sort role: the foot rows never move, so a sorted view need not sort again.
    emit dataChanged(index(foot, 0), index(foot + kFootRows - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole,
                      Qt::BackgroundRole});
    emit FiguresUpdated();
}

std::vector<std::size_t> CJournalModel::AnswerCountsOfTestFile() const {
    return m_loaded && m_loaded->questions.size() == m_group->test.questions ? AnswerCounts(m_loaded->questions)
                                                                             : std::vector<std::size_t>();
}

void CJournalModel::SetFilterText(const QString& filter) {
    const QString normal = NormalFilterText(filter);
    if (normal == m_filter)
        return;
    m_filter = normal;
    if (m_key.isEmpty())
        return;
    UpdateFiguresAside();
}

void CJournalModel::SetTestFile(std::shared_ptr<const CLoadedTest> loaded) {
    if (loaded == m_loaded)
        return;
    m_loaded = std::move(loaded);
    if (m_key.isEmpty())
        return;
    UpdateFiguresAside();
    emit headerDataChanged(Qt::Horizontal, kFirstQuestionColumn, TotalColumn() - 1);
}

QString CJournalModel::RevisionMarks(int question) const {
    if (question < 0 || static_cast<std::size_t>(question) >= m_set->analysis.questions.size())
        return {};
    const CRevision& revision = m_set->analysis.questions[question].revision;
    return revision.Any() ? MessageText(RevisionText(revision)) : QString();
}

CQuestionBar CJournalModel::QuestionFigures(int question) const {
    CQuestionBar bar;
    if (question < 0 || question >= QuestionCount())
        return bar;
    const CJournalFigures& figures = m_set->figures;
    bar.revision = RevisionMarks(question);
    bar.bestShare = figures.bestShares[question];
    bar.average = figures.averages[question];
    bar.given = static_cast<std::size_t>(question) >= figures.givenTo.size() || figures.givenTo[question] > 0;
    bar.best = m_set->best[question];
    return bar;
}

QString CJournalModel::SummaryText() const {
    if (m_key.isEmpty())
        return tr("нет результатов");
    const CJournalFigures& figures = m_set->figures;
    const std::int64_t maximum = m_set->maximum;
    QString text = m_filter.isEmpty() ? tr("учеников: %1").arg(CountedPupils()) : SelectionText();
    text += tr(" · средний балл: %1 из %2 · медиана: %3")
                .arg(Text(FormatFigure(figures.totalAverage)))
                .arg(maximum)
                .arg(Text(FormatFigure(figures.totalMedian)));
    QStringList grades;
    for (const auto& [mark, count] : figures.grades)
        grades << QStringLiteral("%1 — %2").arg(Text(mark)).arg(count);
    if (!grades.isEmpty())
        text += tr(" · оценки: ") + grades.join(QStringLiteral(", "));
    if (m_set->analysis.alpha)
        text += tr(" · α: %1 %").arg(Text(FormatFigure(*m_set->analysis.alpha)));
    if (m_tries)
        text += tr(" · в итогах: %1").arg(Text(std::string(TryChoiceText(m_group->test.choice))));
    return text;
}

QString CJournalModel::SelectionText() const {
    return m_filter.isEmpty() ? QString() : tr("Отбор: %1, учеников: %2").arg(m_filter).arg(CountedPupils());
}

std::string CJournalModel::CsvBytes() const {
    const CJournalGroup& group = m_set->group ? *m_set->group : *m_group;
    return FormatJournal({group.Part(m_set->kept)}, CJournalFormat::Csv);
}

QString CJournalModel::SuggestedFileName() const {
    return QFileInfo(Text(m_group->test.test)).completeBaseName() + QStringLiteral(".csv");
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
    if (role == Qt::ToolTipRole && !foot && column == kTimeColumn && !Row(row).record->signature.empty())
        return CSignatureTexts::State(*Row(row).record);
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
        return foot ? QVariant() : SortKey(Row(row), column);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (foot)
            return column == 0 ? TableWord(m_set->foot[row - PupilCount()][column])
                               : Text(m_set->foot[row - PupilCount()][column]);
        return Text(JournalResultCell(*Row(row).record, m_group->test.questions, column, Row(row).accounts,
                                      m_tries, Row(row).tries.number, Row(row).tries.count));
    case Qt::ToolTipRole:
        if (foot)
            return FootData(row - PupilCount(), column, role);
        if (column == OwnerColumn() && Row(row).accounts > 1)
            return tr("Результаты этого ученика записаны разными учётными записями: один из файлов может "
                      "быть чужой копией.");
        return {};
    case Qt::BackgroundRole:
        if (foot)
            return FootData(row - PupilCount(), column, role);
        if (column == OwnerColumn() && Row(row).accounts > 1)
            return QBrush(kHardBackground);
        return {};
    default:
        return foot ? FootData(row - PupilCount(), column, role) : QVariant();
    }
}

namespace {

template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// A class as a number, when it is one of plain digits.
std::optional<int> ClassNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

}  // namespace

// The key of a row without one (a question not given): outside the range of every other key.
constexpr std::int64_t kNoSortKey = INT64_MIN;

void CJournalModel::PrepareSort(int column) {
    if (column == m_sortColumn && m_sortKeys.size() == static_cast<std::size_t>(PupilCount()))
        return;  // gathered since the rows last changed
    m_sortKeys.clear();
    m_sortColumn = -1;
    const bool question = column >= kFirstQuestionColumn && column < TotalColumn();
    const auto key = [&](const CJournalRow& row) -> std::int64_t {
        const CResultRecord& result = *row.record;
        if (question) {
            const std::size_t q = column - kFirstQuestionColumn;
            return q < result.points.size() && result.Given(q) ? result.points[q] : kNoSortKey;
        }
        if (column == kTimeColumn)
            return result.finishedAt;
        if (column == TotalColumn())
            return result.total;
        if (column == MaximumColumn())
            return result.maximum;
        return static_cast<std::int64_t>(row.tries.number);
    };
    const std::string CResultRecord::* text = column == kSurnameColumn ? &CResultRecord::surname
        : column == kNameColumn                                        ? &CResultRecord::name
        : column == kLetterColumn                                      ? &CResultRecord::letter
        : column == OwnerColumn()                                      ? &CResultRecord::owner
                                                                       : nullptr;
    if (text) {
        // Texts by their rank among the column's texts, where their bytes sort as they are shown.
        std::vector<std::string_view> texts;
        texts.reserve(static_cast<std::size_t>(PupilCount()));
        for (const CJournalRow& row : m_group->rows) {
            texts.push_back((*row.record).*text);
            if (!SortsAsBytes(texts.back()))
                return;
        }
        std::vector<std::size_t> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) { return texts[p] < texts[q]; });
        m_sortKeys.assign(texts.size(), 0);
        std::int64_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && texts[order[i]] != texts[order[i - 1]])
                ++rank;
            m_sortKeys[order[i]] = rank;
        }
        m_sortColumn = column;
        return;
    }
    if (column == kClassColumn) {
        m_sortKeys.reserve(static_cast<std::size_t>(PupilCount()));
        for (const CJournalRow& row : m_group->rows) {
            const std::optional<int> number = ClassNumber(row.record->className);
            if (!number && !row.record->className.empty()) {
                m_sortKeys.clear();
                return;
            }
            m_sortKeys.push_back(number.value_or(-1));
        }
        m_sortColumn = column;
        return;
    }
    if (!question && column != kTimeColumn && column != TotalColumn() && column != MaximumColumn() &&
        !(m_tries && column == TryColumn()))
        return;
    m_sortKeys.reserve(static_cast<std::size_t>(PupilCount()));
    for (const CJournalRow& row : m_group->rows)
        m_sortKeys.push_back(key(row));
    m_sortColumn = column;
}

int CJournalModel::CompareRows(int a, int b, int column) const {
    if (column == m_sortColumn && m_sortKeys.size() == static_cast<std::size_t>(PupilCount())) {
        const std::int64_t p = m_sortKeys[a], q = m_sortKeys[b];
        return p == kNoSortKey || q == kNoSortKey ? 0 : Order(p, q);
    }
    const CResultRecord& x = *Row(a).record;
    const CResultRecord& y = *Row(b).record;
    const auto text = [&](const std::string& p, const std::string& q) {
        if (SortsAsBytes(p) && SortsAsBytes(q))
            return Order(p, q);
        const QPartialOrdering order = QVariant::compare(SortKey(Row(a), column), SortKey(Row(b), column));
        return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
    };
    switch (column) {
    case kTimeColumn:
        return Order(x.finishedAt, y.finishedAt);
    case kSurnameColumn:
        return text(x.surname, y.surname);
    case kNameColumn:
        return text(x.name, y.name);
    case kLetterColumn:
        return text(x.letter, y.letter);
    case kClassColumn: {
        const std::optional<int> p = ClassNumber(x.className), q = ClassNumber(y.className);
        if ((p || x.className.empty()) && (q || y.className.empty()))
            return Order(p.value_or(-1), q.value_or(-1));
        break;
    }
    default:
        if (column >= kFirstQuestionColumn && column < TotalColumn()) {
            const std::size_t q = column - kFirstQuestionColumn;
            const bool givenX = q < x.points.size() && x.Given(q), givenY = q < y.points.size() && y.Given(q);
            // A question not given has no key: it compares with nothing.
            return givenX && givenY ? Order(x.points[q], y.points[q]) : 0;
        }
        if (column == TotalColumn())
            return Order(x.total, y.total);
        if (column == MaximumColumn())
            return Order(x.maximum, y.maximum);
        if (m_tries && column == TryColumn())
            return Order(Row(a).tries.number, Row(b).tries.number);
        if (column == OwnerColumn())
            return text(x.owner, y.owner);
        break;
    }
    const QPartialOrdering order = QVariant::compare(SortKey(Row(a), column), SortKey(Row(b), column));
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}

bool CJournalModel::FilterKeepsRow(int row, const QString& filter) const {
    const CResultRecord& result = *Row(row).record;
    return FilterKeeps(filter, Text(result.surname), Text(result.className), Text(result.letter));
}

QVariant CJournalModel::SortKey(const CJournalRow& row, int column) const {
    const CResultRecord& result = *row.record;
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
        return qulonglong(row.tries.number);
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
            switch (BarKind(m_set->figures.bestShares[column - kFirstQuestionColumn])) {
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
