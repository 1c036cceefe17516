// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionDetail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Journal.h"
#include "MessageText.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("CQuestionDetail", text); }

QString Figure(double value) { return QString::fromStdString(FormatFigure(value)); }

QString Shown(std::string_view text) { return QString::fromStdString(ShownText(TerminalSafeText(text))); }

}  // namespace

std::shared_ptr<const CLoadedTest> FindTestFile(const QString& folder, const std::string& testName,
                                                const std::string& digest) {
    if (digest.empty() || testName.empty())
        return nullptr;
    const QString name = QFileInfo(QString::fromStdString(testName)).fileName();
    const QString path = QFileInfo(QDir(folder).absolutePath()).dir().filePath(name);
    if (!QFileInfo(path).isFile())
        return nullptr;
    try {
        auto loaded = std::make_shared<CLoadedTest>(LoadTestFile(QFile::encodeName(path).toStdString()));
        if (loaded->error || loaded->digest != digest)
            return nullptr;
        return loaded;
    } catch (...) {
        // Whatever keeps the file from being read (gone, unreadable, sealed): the texts are unknown.
        return nullptr;
    }
}

QString FirstQuestionText(const CLoadedTest& loaded, int question) {
    if (question < 0 || static_cast<std::size_t>(question) >= loaded.questions.size())
        return {};
    const CQuestion& q = *loaded.questions[question];
    for (std::size_t i = 0; i < q.ItemCount(); ++i)
        if (q.Kind(i) == CItemKind::Text)
            return Shown(q.Text(i));
    return {};
}

CQuestionDescription DescribeQuestion(const CLoadedTest* loaded, int question, const CQuestionAnalysis& figures) {
    CQuestionDescription description;
    description.title = QCoreApplication::translate("CQuestionDetail", "Вопрос %1").arg(question + 1);
    const auto add = [&](const char* words, const std::optional<double>& value) {
        if (value)
            description.title += QStringLiteral(" · ") + Tr(words).arg(Figure(*value));
    };
    add(QT_TRANSLATE_NOOP("CQuestionDetail", "лёгкость %1 %"), figures.facility);
    add(QT_TRANSLATE_NOOP("CQuestionDetail", "различение %1"), figures.discrimination);
    add(QT_TRANSLATE_NOOP("CQuestionDetail", "эффективность %1"), figures.efficiency);
    if (figures.revision.Any())
        description.revision = QCoreApplication::translate("CQuestionDetail", "Стоит пересмотреть: %1").arg(MessageText(RevisionText(figures.revision)));

    const CQuestion* shown = loaded && static_cast<std::size_t>(question) < loaded->questions.size()
        ? loaded->questions[question].get()
        : nullptr;
    std::vector<std::size_t> answerItems;  // the item of each answer
    if (shown) {
        for (std::size_t i = 0; i < shown->ItemCount(); ++i) {
            switch (shown->Kind(i)) {
            case CItemKind::Text:
                description.texts << Shown(shown->Text(i));
                break;
            case CItemKind::Picture:
                description.texts << QCoreApplication::translate("CQuestionDetail", "[картинка: %1]").arg(Shown(shown->Text(i)));
                break;
            case CItemKind::Radio:
            case CItemKind::Check:
            case CItemKind::Answer:
                answerItems.push_back(i);
                break;
            }
        }
    } else {
        description.texts << QCoreApplication::translate("CQuestionDetail", "текст вопроса недоступен");
    }
    const bool typedQuestion = shown && IsTypedQuestion(shown->m_type);
    // A typed question's accepted answers are no choices: its pupils' texts stand for them.
    const std::size_t answers =
        typedQuestion ? 0 : std::max(figures.answers.size(), shown ? answerItems.size() : std::size_t(0));
    for (std::size_t k = 0; k < answers; ++k) {
        CDetailRow row;
        if (shown && k < answerItems.size()) {
            row.text = Shown(shown->Text(answerItems[k]));
            row.points = QString::number(shown->PointsChecked(answerItems[k]));
        } else {
            row.text = QCoreApplication::translate("CQuestionDetail", "ответ %1").arg(k + 1);
        }
        if (k < figures.answers.size()) {
            row.count = figures.answers[k].count;
            row.share = figures.answers[k].share;
        }
        description.answers.push_back(row);
    }
    for (const CTypedGroup& group : figures.typed) {
        CDetailRow row;
        row.text = Shown(group.text);
        row.points = group.minPoints == group.maxPoints
            ? QString::number(group.minPoints)
            : QStringLiteral("%1…%2").arg(group.minPoints).arg(group.maxPoints);
        row.count = group.count;
        row.share = figures.typedAnswers > 0 ? static_cast<double>(group.count) / figures.typedAnswers : 0;
        description.typed.push_back(row);
    }
    return description;
}

CQuestionDetail::CQuestionDetail(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    auto* top = new QHBoxLayout();
    m_title = new QLabel(this);
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setAccessibleName(tr("Закрыть подробности вопроса"));
    close->setToolTip(close->accessibleName());
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
    top->addWidget(m_title, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(top);
    m_revision = new QLabel(this);
    m_revision->setWordWrap(true);
    m_revision->setTextFormat(Qt::PlainText);
    m_revision->setStyleSheet(QStringLiteral("QLabel { background: #f9dd9e; padding: 2px; }"));
    layout->addWidget(m_revision);
    m_texts = new QLabel(this);
    m_texts->setWordWrap(true);
    m_texts->setTextFormat(Qt::PlainText);
    m_texts->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_texts);
    m_answers = new QTableWidget(0, 4, this);
    m_answers->setHorizontalHeaderLabels({tr("ответ"), tr("балл"), tr("учеников"), tr("доля")});
    m_answers->verticalHeader()->hide();
    m_answers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_answers->setWordWrap(true);
    m_answers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_answers->setAccessibleName(tr("Ответы на вопрос"));
    layout->addWidget(m_answers, 1);
    setAccessibleName(tr("Подробности вопроса"));
    setMinimumWidth(260);
}

void CQuestionDetail::Show(const CQuestionDescription& description) {
    m_title->setText(description.title);
    m_title->setAccessibleName(description.title);
    m_revision->setText(description.revision);
    m_revision->setVisible(!description.revision.isEmpty());
    m_texts->setText(description.texts.join(QLatin1Char('\n')));
    m_texts->setAccessibleName(m_texts->text());
    m_answers->setRowCount(0);
    const auto addRows = [&](const std::vector<CDetailRow>& rows, bool typed) {
        for (const CDetailRow& row : rows) {
            const int r = m_answers->rowCount();
            m_answers->insertRow(r);
            auto* text = new QTableWidgetItem(typed ? tr("«%1»").arg(row.text) : row.text);
            text->setToolTip(row.text);
            m_answers->setItem(r, 0, text);
            m_answers->setItem(r, 1, new QTableWidgetItem(row.points));
            m_answers->setItem(r, 2, new QTableWidgetItem(QString::number(row.count)));
            const int percent = static_cast<int>(row.share * 100 + 0.5);
            auto* share = new QTableWidgetItem(QStringLiteral("%1%").arg(percent));
            m_answers->setItem(r, 3, share);
            auto* bar = new QProgressBar(m_answers);
            bar->setRange(0, 100);
            bar->setValue(percent);
            bar->setFormat(QStringLiteral("%p%"));
            bar->setAccessibleName(tr("%1: %2%").arg(row.text).arg(percent));
            m_answers->setCellWidget(r, 3, bar);
        }
    };
    addRows(description.answers, false);
    addRows(description.typed, true);
    m_answers->resizeColumnToContents(1);
    m_answers->resizeColumnToContents(2);
    m_answers->resizeRowsToContents();
    show();
}
