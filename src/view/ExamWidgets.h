// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widgets of the exam aids around the question view: the row under the view and the list of
// the questions ("Вопросы"). Each follows the view through its signals; the frame places them.
#include <QAbstractListModel>
#include <QListView>
#include <QWidget>

class CExamSession;
class CKvilView;
class QLabel;

// The row under the view, a plain widget of labels (the window has no status bar): "Вопрос 3 из 25"
// and "Без ответа: 2" with navigation, "Осталось 12:34" with a time limit. Hidden otherwise.
class CExamRow : public QWidget {
    Q_OBJECT
public:
    explicit CExamRow(const CKvilView& view, QWidget* parent = nullptr);
    QString PositionText() const;
    QString UnansweredText() const;
    QString FlaggedText() const;
    QString RemainingText() const;

private:
    void Refresh();

    const CKvilView& m_view;
    QLabel* m_position;
    QLabel* m_unanswered;
    QLabel* m_flagged;
    QLabel* m_remaining;
};

// The entry of the question shown at `position`: "3. first words of its first text line…".
QString QuestionEntry(const CExamSession& session, int position);

// The questions as shown, one row each; made on demand, so a long test costs nothing more.
class CQuestionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // True for a question without an answer (its entry is marked).
    static constexpr int UnansweredRole = Qt::UserRole + 1;
    // True for the question shown (its entry is highlighted).
    static constexpr int ShownRole = Qt::UserRole + 2;
    // True for a question the pupil flagged (its entry is marked).
    static constexpr int FlaggedRole = Qt::UserRole + 3;

    explicit CQuestionListModel(const CKvilView& view, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void Reset();
    void RowChanged(int position);
    void ShownChanged();

    const CKvilView& m_view;
    int m_rows = 0;
    int m_shown = -1;
};

// "Вопросы": the list of the questions; a click or Enter on an entry shows that question.
class CQuestionPanel : public QListView {
    Q_OBJECT
public:
    explicit CQuestionPanel(CKvilView& view, QWidget* parent = nullptr);
    // Room for an entry of middle length; longer ones end in "…".
    QSize sizeHint() const override;
    // The commands of its context menu, which act on the question shown: a right click on an
    // entry shows that question first.
    void SetContextActions(const QList<QAction*>& actions) { m_contextActions = actions; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The entry with the keyboard's focus gets a focus frame, as every focusable part does.
    void paintEvent(QPaintEvent* event) override;

private:
    void Jump(const QModelIndex& index);
    void FollowShown();

    CKvilView& m_view;
    CQuestionListModel* m_model;
    QList<QAction*> m_contextActions;
};
