// The exam aids of the testing screen that a test's directives switch on: the shuffled orders,
// which questions count as answered, and the count-down of a time limit.
#include <QByteArray>
#include <QTimer>

#include "ConfirmEndTest.h"
#include "ExamClock.h"
#include "Feedback.h"
#include "KvilView.h"
#include "LoadedTest.h"
#include "Shuffle.h"

namespace {

const QString kTimeOver = QStringLiteral("Время истекло. Тест будет завершен.");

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
    m_session.reset();
    m_session = std::make_unique<CExamSession>(m_test->questions, settings, shuffled ? LoadSeed() : 0);
}

void CKvilView::StopAids() {
    m_tick->stop();
    m_timeOverWhileConfirming = false;
    m_form->setEnabled(true);
}

void CKvilView::JumpTo(int position) {
    if (position < 0 || position >= static_cast<int>(m_test->questions.size()) || position == m_session->Current())
        return;
    m_session->SetCurrent(position);
    ShowCurrentQuestion();
    emit PositionChanged();
}

QString CKvilView::TitlePrefix() const {
    const CCountdown* countdown = m_session->Countdown();
    if (!countdown || !countdown->InLastMinute())
        return {};
    return QString::fromStdString(RemainingText(countdown->Remaining())) + QStringLiteral(" - ");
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
    m_feedback.Message(window(), kTimeOver);
    FinishTest();
}
