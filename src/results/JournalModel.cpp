#include "JournalModel.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <algorithm>
#include <unordered_set>

#include "ResultsText.h"

namespace {

const QColor FOOT_BACKGROUND = QColor(0xec, 0xec, 0xec);
const QColor HARD_BACKGROUND = QColor(0xf6, 0xc9, 0xc9);
const QColor EASY_BACKGROUND = QColor(0xc9, 0xe8, 0xcd);

constexpr int AVERAGE_FOOT = 0;
constexpr int SHARE_FOOT = 1;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QDateTime Moment(const std::string& finished) { return QDateTime::fromString(Text(finished), Qt::ISODate); }

}  // namespace

QString TestTitle(const CJournalTest& test) {
    return QStringLiteral("%1, вопросов: %2").arg(Text(test.test)).arg(test.questions);
}

QString TestKey(const CJournalTest& test) {
    return Text(test.test) + QLatin1Char('\t') + QString::number(test.questions);
}

CJournalModel::CJournalModel(QObject* parent) : QAbstractTableModel(parent) {}

void CJournalModel::SetTest(const CJournalTest* test) {
    const QString key = test ? TestKey(*test) : QString();
    if (key != m_key || !test) {
        beginResetModel();
        m_key = key;
        m_test = test ? *test : CJournalTest();
        m_questions = test ? test->questions : 0;
        m_figures = ComputeFigures(m_test);
        endResetModel();
        return;
    }
    UpdateRows(test->rows);
    m_figures = ComputeFigures(m_test);
    const int foot = PupilCount();
    emit dataChanged(index(foot, 0), index(foot + FOOT_ROWS - 1, columnCount() - 1));
}

void CJournalModel::UpdateRows(const std::vector<CResultRecord>& rows) {
    // Both lists are in the journal's order, so what stays keeps its order: first the rows that
    // went are removed, then the new ones are put in their places.
    std::unordered_set<std::string> kept;
    for (const CResultRecord& row : rows)
        kept.insert(row.file);
    std::vector<CResultRecord>& shown = m_test.rows;
    for (int last = static_cast<int>(shown.size()) - 1; last >= 0;) {
        if (kept.count(shown[last].file)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept.count(shown[first - 1].file))
            --first;
        beginRemoveRows({}, first, last);
        shown.erase(shown.begin() + first, shown.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < rows.size();) {
        if (at < shown.size() && shown[at].file == rows[i].file) {
            shown[at] = rows[i];
            ++at;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rows.size() && (at >= shown.size() || shown[at].file != rows[end].file))
            ++end;
        const int first = static_cast<int>(at);
        beginInsertRows({}, first, first + static_cast<int>(end - i) - 1);
        shown.insert(shown.begin() + at, rows.begin() + i, rows.begin() + end);
        endInsertRows();
        at += end - i;
        i = end;
    }
}

CQuestionBar CJournalModel::QuestionFigures(int question) const {
    CQuestionBar bar;
    if (question < 0 || question >= m_questions)
        return bar;
    bar.bestShare = m_figures.bestShare[question];
    bar.average = m_figures.average[question];
    for (const CResultRecord& row : m_test.rows)
        bar.best = std::max(bar.best, static_cast<double>(row.best[question]));
    return bar;
}

QString CJournalModel::SummaryText() const {
    if (m_key.isEmpty())
        return QStringLiteral("нет результатов");
    std::int64_t maximum = 0;
    for (const CResultRecord& row : m_test.rows)
        maximum = std::max(maximum, row.maximum);
    QString text = QStringLiteral("учеников: %1 · средний балл: %2 из %3 · медиана: %4")
                       .arg(PupilCount())
                       .arg(FormatNumber(m_figures.averageTotal))
                       .arg(maximum)
                       .arg(FormatNumber(m_figures.median));
    QStringList grades;
    for (const auto& [mark, count] : m_figures.grades)
        grades << QStringLiteral("%1 — %2").arg(Text(mark)).arg(count);
    if (!grades.isEmpty())
        text += QStringLiteral(" · оценки: ") + grades.join(QStringLiteral(", "));
    return text;
}

std::string CJournalModel::CsvBytes() const { return JournalCsv({m_test}); }

QString CJournalModel::SuggestedFileName() const {
    return QFileInfo(Text(m_test.test)).completeBaseName() + QStringLiteral(".csv");
}

int CJournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_key.isEmpty() ? 0 : PupilCount() + FOOT_ROWS;
}

int CJournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || m_key.isEmpty() ? 0 : GradeColumn() + 1;
}

bool CJournalModel::IsNumberColumn(int column) const {
    return column >= FIRST_QUESTION_COLUMN && column <= MaximumColumn();
}

QVariant CJournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    if (role == FootRole)
        return row >= PupilCount();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::FontRole && (row >= PupilCount() || column == TotalColumn() || column == GradeColumn())) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (row >= PupilCount())
        return FootData(row - PupilCount(), column, role);
    return RowData(m_test.rows[row], column, role);
}

QVariant CJournalModel::RowData(const CResultRecord& row, int column, int role) const {
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::AccessibleTextRole)
        return {};
    const bool sort = role == SortRole;
    switch (column) {
    case TIME_COLUMN: {
        const QDateTime moment = Moment(row.finished);
        if (sort)
            return moment.isValid() ? QVariant(moment.toMSecsSinceEpoch()) : QVariant(Text(row.finished));
        // The pupil's computer's own time, as it was written.
        return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : Text(row.finished);
    }
    case SURNAME_COLUMN:
        return Text(row.surname);
    case NAME_COLUMN:
        return Text(row.name);
    case CLASS_COLUMN: {
        // Classes sort as numbers: 2 before 10.
        bool number = false;
        const int value = Text(row.className).toInt(&number);
        return sort && number ? QVariant(value) : QVariant(Text(row.className));
    }
    case LETTER_COLUMN:
        return Text(row.letter);
    default:
        break;
    }
    qlonglong value = 0;
    if (column < TotalColumn())
        value = row.points[column - FIRST_QUESTION_COLUMN];
    else if (column == TotalColumn())
        value = row.total;
    else if (column == MaximumColumn())
        value = row.maximum;
    else {
        bool number = false;
        const int mark = Text(row.grade).toInt(&number);
        return sort && number ? QVariant(mark) : QVariant(Text(row.grade));
    }
    return sort ? QVariant(qlonglong(value)) : QVariant(QString::number(value));
}

QVariant CJournalModel::FootData(int foot, int column, int role) const {
    if (role == Qt::BackgroundRole) {
        if (foot == SHARE_FOOT && column >= FIRST_QUESTION_COLUMN && column < TotalColumn()) {
            switch (BarKind(m_figures.bestShare[column - FIRST_QUESTION_COLUMN])) {
            case CBarKind::Hard:
                return QBrush(HARD_BACKGROUND);
            case CBarKind::Easy:
                return QBrush(EASY_BACKGROUND);
            case CBarKind::Usual:
                break;
            }
        }
        return QBrush(FOOT_BACKGROUND);
    }
    if (role == Qt::ToolTipRole && column >= FIRST_QUESTION_COLUMN && column < TotalColumn())
        return BarToolTip(QuestionFigures(column - FIRST_QUESTION_COLUMN), column - FIRST_QUESTION_COLUMN);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (column == TIME_COLUMN)
        return foot == AVERAGE_FOOT ? QStringLiteral("среднее") : QStringLiteral("доля лучших");
    if (column >= FIRST_QUESTION_COLUMN && column < TotalColumn()) {
        const int question = column - FIRST_QUESTION_COLUMN;
        return foot == AVERAGE_FOOT ? FormatNumber(m_figures.average[question])
                                    : FormatPercent(m_figures.bestShare[question]);
    }
    if (column == TotalColumn() && foot == AVERAGE_FOOT)
        return FormatNumber(m_figures.averageTotal);
    return QString();
}

QVariant CJournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole && (section == TotalColumn() || section == GradeColumn())) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::ToolTipRole && section >= FIRST_QUESTION_COLUMN && section < TotalColumn())
        return QStringLiteral("Вопрос %1").arg(section - FIRST_QUESTION_COLUMN + 1);
    if (role != Qt::DisplayRole)
        return {};
    static const char* const pupil[] = {"время", "фамилия", "имя", "класс", "буква"};
    if (section < FIRST_QUESTION_COLUMN)
        return QString::fromUtf8(pupil[section]);
    if (section < TotalColumn())
        return QString::number(section - FIRST_QUESTION_COLUMN + 1);
    if (section == TotalColumn())
        return QStringLiteral("итого");
    if (section == MaximumColumn())
        return QStringLiteral("максимум");
    return QStringLiteral("оценка");
}
