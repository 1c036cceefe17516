// SPDX-License-Identifier: GPL-3.0-or-later
// The exam aids of the testing screen that a test's directives switch on: the shuffled orders,
// which questions count as answered, and the count-down of a time limit.
#include <QByteArray>
#include <QFile>
#include <QTimer>

#include "MessageText.h"
#include "ConfirmEndTestDlg.h"
#include "ExamClock.h"
#include "Feedback.h"
#include "KvilView.h"
#include "TestLoader.h"
#include "Shuffle.h"

namespace {

const char* const kTimeOver = QT_TRANSLATE_NOOP("CKvilView", "Время истекло. Тест будет завершен.");

// The seed of this load's orders: KVIL_SHUFFLE_SEED when it holds a number, for repeatable orders.
std::uint64_t LoadSeed() {
    if (!qEnvironmentVariableIsSet("KVIL_SHUFFLE_SEED"))
        return ShuffleSeed(std::nullopt);
    const QByteArray fixed = qgetenv("KVIL_SHUFFLE_SEED");
    return ShuffleSeed(std::string_view(fixed.constData(), static_cast<std::size_t>(fixed.size())));
}

}  // namespace

void CKvilView::StartSession() {
    const CTestSettings& settings = m_test->directives.settings;
    const bool shuffled = settings.shuffleAnswers || settings.shuffleQuestions;
    m_recovery.reset();
    m_path.clear();
    const bool loaded = m_document && !m_document->GetPathName().isEmpty();
    if (loaded)
        m_path = QFile::encodeName(m_document->GetPathName()).toStdString();
    std::optional<CTryState> goOn;
    if (loaded && !m_test->questions.empty())
        goOn = TryToGoOn(m_path);
    const std::uint64_t seed = goOn ? goOn->seed : shuffled ? LoadSeed() : 0;
    auto session = std::make_unique<CExamSession>(m_test->questions, settings, seed);
    session->Start(m_clock->Milliseconds(), m_clock->WallMilliseconds());
    if (goOn && !session->Restore(*goOn, m_clock->Milliseconds(), m_clock->WallMilliseconds()))
        goOn.reset();
    m_session = std::move(session);
    if (!loaded || m_test->questions.empty())
        return;
    if (const std::string folder = RecoveryFolder(); !folder.empty())
        m_recovery = std::make_unique<CRecoveryWriter>(folder, RecoveryFileName(m_path));
    // Under a time limit or a journal the try is kept from its start, so that ending the program
    // before the first answer gives no fresh start either.
    if (goOn || settings.timeMinutes > 0 || !settings.journal.empty())
        KeepTry();
}

void CKvilView::StopAids() {
    m_tick->stop();
    m_timeOverWhileConfirming = false;
    m_form->setEnabled(true);
}

void CKvilView::JumpTo(int position) {
    if (position < 0 || position >= static_cast<int>(m_session->ShownCount()) || position == m_session->Current())
        return;
    m_session->SetCurrent(position);
    ShowCurrentQuestion();
    KeepTry();
    emit PositionChanged();
}

QString CKvilView::TitlePrefix() const {
    const CCountdown* countdown = m_session->Countdown();
    if (!countdown || !countdown->InLastMinute())
        return {};
    return MessageText(RemainingText(countdown->Remaining())) + QStringLiteral(" - ");
}

void CKvilView::SetClock(CExamClock* clock) { m_clock = clock ? clock : m_systemClock.get(); }

void CKvilView::OnClockTick() {
    const CCountdown* countdown = m_session->Countdown();
    if (!countdown || !countdown->Running())
        return;
    const long long before = countdown->Remaining();
    const CCountdown::CReading reading = m_session->Tick(m_clock->Milliseconds());
    if (reading.warn)
        m_feedback.Tone();
    if (countdown->Remaining() != before)
        emit ClockChanged();
    if (!reading.expired)
        return;
    m_tick->stop();
    Freeze();
    if (m_confirm) {
        // The confirmation's own run ends first; the finishing flow follows from there.
        m_timeOverWhileConfirming = true;
        m_confirm->reject();
    } else {
        OnTimeOver();
    }
}

void CKvilView::Freeze() {
    m_session->Freeze();
    m_form->setEnabled(false);
}

void CKvilView::HandIn() {
    if (!m_session->HandIn())
        return;
    m_tick->stop();
    Freeze();
    emit ClockChanged();
}

void CKvilView::OnTimeOver() {
    m_feedback.Message(window(), tr(kTimeOver));
    FinishTest();
}
