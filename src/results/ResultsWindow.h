// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's results window over a journal folder: the class table of the chosen test with
// its figures at the foot, a filter, the chart of every question, a summary line, and a live
// watch of the folder; the table goes out as CSV or on paper.
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "ClassList.h"
#include "Journal.h"
#include "JournalGroups.h"
#include "ResultsClock.h"
#include "SealedTest.h"

class CJournalChart;
struct CJournalFigureSet;
class CJournalFolderReader;
class CJournalModel;
class CJournalProxy;
class CResultsFeedback;
class QAction;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class CQuestionDetail;
class QTableView;
class QTreeWidget;

class CResultsWindow : public QMainWindow {
    Q_OBJECT
public:
    CResultsWindow(QString folder, CResultsFeedback& feedback, CResultsClock& clock,
                   QWidget* parent = nullptr);
    ~CResultsWindow() override;

    // Reads the folder and starts watching it; false with the reason when it cannot be read.
    bool Open(QString* error);
    // Reads what changed in the folder (away from the interface) and then shows it; the sort, the
    // filter, the chosen test and the selection stay.
    void Rescan();

    void OnSaveAs();
    void OnPrint();
    // The chosen test's table as the filter leaves it, with its own figures, as CSV; false with the reason.
    bool SaveCsv(const QString& path, QString* error) const;
    // The table as shown and the chart; false with the reason.
    bool Print(QPagedPaintDevice& device, QString* error) const;
    // The same on the printer the teacher chose: a PDF file is written whole or not at all.
    bool PrintOut(QPrinter& printer, QString* error) const;
    // Checks the signatures of the folder's results with the test's `password` from the next read on.
    void SetSignaturePassword(CSecret password);
    // Selects the column of `question` (0-based) in the table and opens its detail beside it.
    void SelectQuestion(int question);
    // Makes the folder a journal folder for a computer room (PrepareJournalFolder) and says what
    // that means, or why it could not.
    void OnPrepareFolder();

    QString Folder() const { return m_folder; }
    QComboBox* TestChooser() const { return m_tests; }
    QLineEdit* FilterBox() const { return m_filter; }
    QTableView* Table() const { return m_table; }
    CJournalChart* Chart() const { return m_chart; }
    QLabel* Summary() const { return m_summary; }
    // "не писали: …": the pupils of the test's class list without a result; hidden without a list.
    QLabel* Absent() const { return m_absent; }
    CJournalModel* Model() const { return m_model; }
    CJournalProxy* Proxy() const { return m_proxy; }
    CQuestionDetail* Detail() const { return m_detail; }
    QAction* SaveAsAction() const { return m_saveAs; }
    QAction* PrintAction() const { return m_print; }
    // The button that opens the panel of skipped files ("Пропущено файлов: N"), hidden when none
    // is; the panel lists each with its reason.
    QPushButton* SkippedButton() const { return m_skippedButton; }
    QTreeWidget* SkippedPanel() const { return m_skippedPanel; }
    QPushButton* PrepareButton() const { return m_prepare; }

    // The watch: a change seen by the file-system watcher is read once the folder has been quiet
    // for kSettleMs. Where the watcher cannot follow the folder (it fails, or the folder is on a
    // network file system, whose other computers send no events) the folder is read every kPollMs.
    // Either way a read looks only at the names it has not seen (CJournalFolderReader::ReadNew).
    static constexpr int kSettleMs = 300;
    static constexpr int kPollMs = 1500;
    // Whether the folder is read every kPollMs.
    bool Polls() const;

protected:
    // Starts the file-system watcher on the folder; false when it cannot follow it.
    virtual bool WatchFolder();

private:
    struct CReadOutcome;
    void CreateActions();
    void CreateMenus();
    void CreateWidgets();
    // Shows the folder's tests; `outcome` (of a re-scan) tells which test changed and how.
    void ShowJournal(const CReadOutcome& outcome);
    void ShowTest(const CReadOutcome* outcome = nullptr);
    void UpdateSummary();
    void UpdateAbsent(const QStringList* absent = nullptr);
    void UpdateChart();
    // The detail of the question it shows, again, over the pupils counted now.
    void UpdateDetail();
    void UpdateSkipped();
    void OnTestChosen(int index);
    std::vector<int> ShownColumns() const;
    // Once, when the folder first shows signed results and no password was given: asks for it.
    bool AskSignaturePassword();

    QString m_folder;
    CResultsFeedback& m_feedback;
    CResultsClock& m_clock;
    // The reader and the grouping work away from the interface; the versions of the tests that
    // changed come back, shared.
    std::shared_ptr<CJournalFolderReader> m_reader;
    std::shared_ptr<CJournalGroups> m_grouping;
    std::vector<std::shared_ptr<const CJournalGroup>> m_journal;  // the folder's tests, the newest first
    std::vector<std::shared_ptr<const CJournalGroup>> m_stale;  // versions shown before, let go aside
    std::vector<CSkippedFile> m_skipped;
    std::vector<CSkippedFile> m_forged;  // results whose signature is wrong, set apart
    bool m_signedResults = false;  // the folder holds signed results
    bool m_passwordAsked = false;  // asked, or given: never asked again
    bool m_signaturesChecked = false;
    bool m_reading = false;  // a re-scan is under way
    bool m_readAgain = false;  // and another was asked for meanwhile
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // for what comes back after the window
    std::unique_ptr<CResultsTimer> m_settle;
    std::unique_ptr<CResultsTimer> m_poll;
    QFileSystemWatcher* m_watcher = nullptr;
    CJournalModel* m_model = nullptr;
    CJournalProxy* m_proxy = nullptr;
    QComboBox* m_tests = nullptr;
    QLineEdit* m_filter = nullptr;
    QTableView* m_table = nullptr;
    CJournalChart* m_chart = nullptr;
    CQuestionDetail* m_detail = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_absent = nullptr;
    std::vector<CListedPupil> m_classList;  // of the test shown
    QPushButton* m_skippedButton = nullptr;
    QTreeWidget* m_skippedPanel = nullptr;
    QPushButton* m_prepare = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_print = nullptr;
    QAction* m_close = nullptr;
};
