// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing the test: confirmation, identification, scoring, the report and the results dialog.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cstdint>
#include <optional>
#include <vector>

#include "ClassList.h"
#include "MessageText.h"
#include "ConfirmEndTestDlg.h"
#include "ExamClock.h"
#include "Feedback.h"
#include "FioIdentDlg.h"
#include "KvilView.h"
#include "TestLoader.h"
#include "ResultDlg.h"
#include "ResultFile.h"
#include "ResultReport.h"
#include "SignedResult.h"
#include "TestSummary.h"
#include "WriteReason.h"

namespace {

// Writes the finishing into the journal folder `journal` beside the test file `testPath`; returns
// the text of the box that says why it could not be kept, or "" when it was. A sealed test's
// result is signed with its `signKey`.
QString KeepResult(const CFinishing& finishing, const QString& testPath, const std::string& journal,
                   const CSignKey* signKey) {
    const QFileInfo test(testPath);
    CResultRecord record = MakeResultRecord(finishing);
    if (signKey && !signKey->key.Empty())
        SignResultRecord(record, *signKey);
    const CJournalWrite written =
        WriteResultFile(QFile::encodeName(test.absolutePath()).toStdString(), journal, record);
    if (written.result.Ok())
        return QString();
    const QString folder = QDir(test.absolutePath()).filePath(QString::fromStdString(journal));
    QString text = CKvilView::tr("Результат не сохранён в журнале «%1».\nПричина: %2.\nПокажите этот отчёт учителю.")
                       .arg(QDir::toNativeSeparators(folder), WriteReason(written.result));
    if (written.foreignFolder)
        text += QLatin1Char('\n') +
            CKvilView::tr("Папка журнала принадлежит другой учётной записи. Учителю: подготовьте её для "
                          "класса командой kvil --prepare-journal «%1».")
                .arg(QDir::toNativeSeparators(folder));
    return text;
}

}  // namespace

void CKvilView::OnEndTest() {
    // A try handed in for good is not handed in again: the pupil sees the report it got.
    if (m_handedInReport) {
        ShowHandedIn();
        return;
    }
    // With navigation aids the confirmation names the questions left without an answer.
    const QString skipped =
        m_session->Settings().navigation ? MessageText(SkippedLine(m_session->SkippedNumbers())) : QString();
    const QString flagged =
        m_session->Settings().navigation ? MessageText(FlaggedLine(m_session->FlaggedNumbers())) : QString();
    CConfirmEndTest confirm(m_feedback, window(), skipped, flagged);
    m_confirm = &confirm;
    const int confirmed = confirm.Run();
    m_confirm = nullptr;
    if (m_timeOverWhileConfirming) {
        m_timeOverWhileConfirming = false;
        OnTimeOver();
        return;
    }
    if (confirmed != QDialog::Accepted)
        return;
    HandIn();
    FinishTest();
}

void CKvilView::FinishTest() {
    // Esc shows the identification again, empty, until "Готово". A run whose modal loop ended
    // without the dialog being closed means the application is quitting: asking again would never end.
    // The test is handed in here; the time spent naming oneself is kept apart.
    const long long handedInMs = m_clock->Milliseconds();
    const CTestSettings& settings = m_session->Settings();
    CFioIdentDlg ident(m_feedback, window());
    if (!settings.journal.empty())
        ident.RequireName();
    if (!settings.pupils.empty() && m_document) {
        // A list that cannot be read offers nothing; the checker is where the teacher hears of it.
        std::vector<CListedPupil> pupils;
        std::string reason;
        const QString list = QDir(QFileInfo(m_document->GetPathName()).absolutePath())
                                 .filePath(QString::fromStdString(settings.pupils));
        if (ReadClassList(QFile::encodeName(list).toStdString(), pupils, reason))
            ident.SetPupils(std::move(pupils));
    }
    while (ident.Run() != QDialog::Accepted) {
        if (!ident.WasClosed())
            return;
    }
    const long long identifiedMs = m_clock->Milliseconds();

    CResultDlg result(m_feedback, m_document ? m_document->GetTitle() : QString(), window());
    const std::int64_t moment = QDateTime::currentSecsSinceEpoch();
    // Only the questions given count: in the report by their numbers in the file.
    std::vector<int> points;  // per question given
    std::vector<std::size_t> numbers;
    CTestSummary given;
    for (std::size_t q = 0; q < m_session->QuestionCount(); ++q) {
        if (!m_session->IsGiven(q))
            continue;
        const CScore score = m_session->CountPoints(q);
        // Each fault is heard and shown as it is met, before the report's tone.
        for (const CMessage& fault : score.faults)
            m_feedback.ReportUserError(this, MessageText(fault));
        points.push_back(score.points);
        numbers.push_back(q + 1);
        AddToSummary(given, m_session->Question(q));
    }
    const std::int64_t maximum = given.maxPoints;
    std::optional<CReportGrade> grade;
    if (!m_session->Settings().grades.empty())
        grade = CReportGrade{maximum, GradeFor(m_session->Settings().grades, TotalPoints(points))};
    result.m_report = QString::fromStdString(
        BuildResultReport(ident.m_surname.toStdString(), ident.m_firstName.toStdString(), ident.m_classIndex,
                          ident.m_letterIndex, moment, points, grade, numbers, MessageUtf8));

    // Every finishing that reaches its report is kept in the journal the test asks for; when it
    // cannot be, the report still opens and a box over it says so.
    if (!m_session->Settings().journal.empty() && m_document) {
        CFinishing finishing;
        finishing.moment = moment;
        finishing.test = QFileInfo(m_document->GetPathName()).fileName().toStdString();
        finishing.surname = ident.m_surname.toStdString();
        finishing.name = ident.m_firstName.toStdString();
        finishing.classIndex = ident.m_classIndex;
        finishing.letterIndex = ident.m_letterIndex;
        finishing.computer = QSysInfo::machineHostName().toStdString();
        finishing.elapsed = (handedInMs - m_session->ShownMs()) / 1000;
        finishing.identification = (identifiedMs - handedInMs) / 1000;
        if (m_session->ShownAtWallMs() > 0)
            finishing.shown = m_session->ShownAtWallMs() / 1000;
        finishing.digest = m_test->digest;
        finishing.resumed = m_session->Resumed();
        // The file's questions, each with its points and answer; those not given are marked so.
        for (std::size_t q = 0, given = 0; q < m_session->QuestionCount(); ++q) {
            const bool isGiven = m_session->IsGiven(q);
            finishing.given.push_back(isGiven);
            finishing.points.push_back(isGiven ? points[given++] : 0);
            if (!isGiven) {
                finishing.answers.emplace_back();
                continue;
            }
            if (IsTypedQuestion(m_session->Question(q).m_type)) {
                finishing.answers.push_back(TypedAnswerCell(m_session->Answer(q).typed));
                continue;
            }
            const std::vector<std::size_t> chosen = m_session->ChosenAnswers(q);
            finishing.answers.push_back(ChosenAnswerCell(std::vector<int>(chosen.begin(), chosen.end())));
        }
        finishing.best = BestPerQuestion(m_test->questions);
        finishing.maximum = maximum;
        finishing.scale = m_session->Settings().grades;
        result.SetNotice(KeepResult(finishing, m_document->GetPathName(), m_session->Settings().journal,
                                    m_test->signKey.get()));
    }
    // The signing subkey is needed no more once the try is handed in.
    if (m_test->signKey)
        m_test->signKey->key.Wipe();

    m_feedback.Tone();
    // The answers are handed in: leaving the test no longer loses anything, and the try needs no
    // recovery file any more.
    m_session->AnswersHandedIn();
    EndTry();
    // With a journal or a time limit the try ends here: one hand-in per try, so that a pupil
    // cannot mend the answers the report showed as wrong and hand in again.
    if (!settings.journal.empty() || settings.timeMinutes > 0) {
        if (!m_session->IsFrozen())
            Freeze();
        m_handedInReport = result.m_report;
        m_handedInNotice = result.Notice();
    }
    result.Run();
}

void CKvilView::ShowHandedIn() {
    CResultDlg result(m_feedback, m_document ? m_document->GetTitle() : QString(), window());
    result.m_report = *m_handedInReport;
    result.SetNotice(m_handedInNotice);
    result.Run();
}
