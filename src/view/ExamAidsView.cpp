// The exam aids of the testing screen that a test's directives switch on: the shuffled orders,
// which questions count as answered, and the count-down of a time limit.
#include <QByteArray>
#include <QTimer>

#include "ConfirmEndTestDlg.h"
#include "ExamClock.h"
#include "Feedback.h"
#include "KvilView.h"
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

void CKvilView::StartAids() {
    const std::size_t count = m_questions.size();
    const bool shuffleAnswers = m_settings.shuffleAnswers || m_settings.shuffleQuestions;
    if (shuffleAnswers) {
        CShuffleRandom random(LoadSeed());
        for (const auto& question : m_questions)
            ShuffleAnswers(*question, random);
        if (m_settings.shuffleQuestions)
            m_order = ShuffledOrder(count, random);
    }
    if (m_settings.navigation) {
        m_boxClicked.assign(count, 0);
        m_answered.assign(count, 0);
        m_unanswered = 0;
        for (std::size_t q = 0; q < count; ++q) {
            m_answered[q] = IsAnswered(*m_questions[q], false);
            m_unanswered += !m_answered[q];
        }
    }
    if (m_settings.timeMinutes > 0)
        m_countdown.emplace(m_settings.timeMinutes);
}

void CKvilView::StopAids() {
    m_tick->stop();
    m_countdown.reset();
    m_order.clear();
    m_boxClicked.clear();
    m_answered.clear();
    m_unanswered = 0;
    m_frozen = false;
    m_timeOverWhileConfirming = false;
    m_form->setEnabled(true);
}

void CKvilView::JumpTo(int position) {
    if (position < 0 || position >= static_cast<int>(m_questions.size()) || position == m_current)
        return;
    m_current = position;
    ShowCurrentQuestion();
    emit PositionChanged();
}

bool CKvilView::IsAnsweredAt(int position) const {
    const int q = QuestionAt(position);
    return q >= 0 && static_cast<std::size_t>(q) < m_answered.size() && m_answered[q];
}

std::vector<std::size_t> CKvilView::SkippedNumbers() const {
    std::vector<std::size_t> numbers;
    if (m_answered.empty())
        return numbers;
    for (int p = 0; p < static_cast<int>(m_questions.size()); ++p)
        if (!IsAnsweredAt(p))
            numbers.push_back(static_cast<std::size_t>(p) + 1);
    return numbers;
}

QString CKvilView::TitlePrefix() const {
    if (!m_countdown || !m_countdown->InLastMinute())
        return {};
    return QString::fromStdString(RemainingText(m_countdown->Remaining())) + QStringLiteral(" - ");
}

void CKvilView::SetClock(CExamClock* clock) { m_clock = clock ? clock : m_systemClock.get(); }

void CKvilView::OnClockTick() {
    if (!m_countdown || !m_countdown->Running())
        return;
    const long long before = m_countdown->Remaining();
    const CCountdown::CReading reading = m_countdown->Read(m_clock->Milliseconds() - m_clockStart);
    if (reading.warn)
        m_feedback.Tone();
    if (m_countdown->Remaining() != before)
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
    m_frozen = true;
    m_form->setEnabled(false);
}

void CKvilView::HandIn() {
    if (!m_countdown || !m_countdown->Running())
        return;
    m_tick->stop();
    m_countdown->Stop();
    Freeze();
    emit ClockChanged();
}

void CKvilView::OnTimeOver() {
    m_feedback.Message(window(), kTimeOver);
    FinishTest();
}
