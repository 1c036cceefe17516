// Finishing the test: confirmation, identification, scoring, the report and the results dialog.
#include <QDateTime>
#include <cstdint>
#include <vector>

#include "ConfirmEndTest.h"
#include "Feedback.h"
#include "FioIdentDlg.h"
#include "KvilView.h"
#include "ResultDlg.h"
#include "ResultReport.h"

void CKvilView::OnEndTest() {
    // With navigation aids the confirmation names the questions left without an answer.
    const QString skipped =
        m_settings.navigation ? QString::fromStdString(SkippedLine(SkippedNumbers())) : QString();
    CConfirmEndTest confirm(m_feedback, window(), skipped);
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
    CFioIdentDlg ident(m_feedback, window());
    while (ident.Run() != QDialog::Accepted) {
        if (!ident.WasClosed())
            return;
    }

    CResultDlg result(m_feedback, m_document ? m_document->GetTitle() : QString(), window());
    const std::int64_t moment = QDateTime::currentSecsSinceEpoch();
    std::vector<int> points;
    points.reserve(m_questions.size());
    for (const auto& question : m_questions) {
        const CScore score = question->CountPoints();
        // Each fault is heard and shown as it is met, before the report's tone.
        for (const std::string& fault : score.faults)
            m_feedback.ReportUserError(this, QString::fromStdString(fault));
        points.push_back(score.points);
    }
    result.m_report = QString::fromStdString(
        BuildResultReport(ident.m_surname.toStdString(), ident.m_firstName.toStdString(), ident.m_classIndex,
                          ident.m_letterIndex, moment, points));

    m_feedback.Tone();
    // The answers are handed in: leaving the test no longer loses anything.
    m_answersChanged = false;
    result.Run();
}
