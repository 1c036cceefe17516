// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamSession.h"

#include <algorithm>
#include <stdexcept>

#include "Pools.h"
#include "Shuffle.h"
#include "TypedAnswer.h"

namespace {

const CAnswer kNoAnswer;

}  // namespace

CExamSession::CExamSession(const CQuestionList& questions, const CTestSettings& settings, std::uint64_t seed)
    : m_questions(questions), m_settings(settings), m_seed(seed) {
    const std::size_t count = questions.size();
    std::vector<std::size_t> given;
    if (!settings.draws.empty()) {
        given = GivenQuestions(PoolsOf(settings, count), count, seed);
        m_given.assign(count, 0);
        for (const std::size_t q : given)
            m_given[q] = 1;
    }
    if (settings.shuffleAnswers || settings.shuffleQuestions) {
        CShuffleRandom random(seed);
        m_rows.reserve(count);
        for (const auto& question : questions)
            m_rows.push_back(ShuffledRows(*question, random));
        if (settings.shuffleQuestions) {
            m_order = ShuffledOrder(m_given.empty() ? count : given.size(), random);
            if (!m_given.empty())
                for (std::size_t& q : m_order)
                    q = given[q];
        }
    }
    if (m_order.empty() && !m_given.empty())
        m_order = std::move(given);
    if (settings.navigation) {
        m_answered.assign(count, 0);
        m_flagged.assign(count, 0);
        for (std::size_t q = 0; q < count; ++q) {
            m_answered[q] = IsAnswered(*questions[q], kNoAnswer);
            m_unanswered += !m_answered[q] && IsGiven(q);
        }
    }
    if (settings.timeMinutes > 0)
        m_countdown.emplace(settings.timeMinutes);
}

bool CExamSession::IsGiven(std::size_t q) const {
    return q < m_questions.size() && (m_given.empty() || m_given[q]);
}

int CExamSession::QuestionAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= ShownCount())
        return -1;
    return m_order.empty() ? position : static_cast<int>(m_order[static_cast<std::size_t>(position)]);
}

std::size_t CExamSession::ItemAt(std::size_t q, std::size_t row) const {
    if (q < m_rows.size() && row < m_rows[q].size())
        return m_rows[q][row];
    return row;
}

const CAnswer& CExamSession::Answer(std::size_t q) const {
    if (q < m_answers.size() && m_answers[q])
        return *m_answers[q];
    return kNoAnswer;
}

CAnswer& CExamSession::MutableAnswer(std::size_t q) {
    if (m_answers.size() < m_questions.size())
        m_answers.resize(m_questions.size());
    auto& answer = m_answers.at(q);
    if (!answer)
        answer = std::make_unique<CAnswer>();
    return *answer;
}

std::uint8_t CExamSession::ItemState(std::size_t q, std::size_t item) const {
    const CAnswer& answer = Answer(q);
    return item < answer.items.size() ? answer.items[item].state : 0;
}

bool CExamSession::SetItemState(std::size_t q, std::size_t item, std::uint8_t state) {
    if (m_frozen || !IsGiven(q))
        return false;
    const CQuestion& question = *m_questions[q];
    if (item >= question.ItemCount() || !IsAnswerKind(question.Kind(item)))
        return false;
    CAnswer& answer = MutableAnswer(q);
    if (answer.items.size() < question.ItemCount())
        answer.items.resize(question.ItemCount());
    answer.items[item].state = state;
    if (question.Kind(item) == CItemKind::Check)
        answer.boxClicked = true;
    m_changed = true;
    if (q < m_answered.size() && !m_answered[q] && IsAnswered(question, answer)) {
        m_answered[q] = 1;
        --m_unanswered;
        return true;
    }
    return false;
}

bool CExamSession::SetTyped(std::size_t q, std::string text) {
    if (m_frozen || q >= m_questions.size() || !IsTypedQuestion(m_questions[q]->m_type))
        return false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > kMaxTypedCharacters) {
            text.resize(i);
            break;
        }
    }
    CAnswer& answer = MutableAnswer(q);
    if (answer.typed == text)
        return false;
    answer.typed = std::move(text);
    m_changed = true;
    if (q >= m_answered.size())
        return false;
    const bool answered = IsAnswered(*m_questions[q], answer);
    if (answered == static_cast<bool>(m_answered[q]))
        return false;
    m_answered[q] = answered;
    answered ? --m_unanswered : ++m_unanswered;
    return true;
}

bool CExamSession::IsAnsweredAt(int position) const {
    const int q = QuestionAt(position);
    return q >= 0 && static_cast<std::size_t>(q) < m_answered.size() && m_answered[static_cast<std::size_t>(q)];
}

std::vector<std::size_t> CExamSession::SkippedNumbers() const {
    std::vector<std::size_t> numbers;
    if (m_answered.empty())
        return numbers;
    for (int p = 0; p < static_cast<int>(ShownCount()); ++p)
        if (!IsAnsweredAt(p))
            numbers.push_back(static_cast<std::size_t>(p) + 1);
    return numbers;
}

bool CExamSession::SetFlaggedAt(int position, bool flagged) {
    const int q = QuestionAt(position);
    if (q < 0 || static_cast<std::size_t>(q) >= m_flagged.size() || (m_flagged[q] != 0) == flagged)
        return false;
    m_flagged[q] = flagged;
    flagged ? ++m_flaggedCount : --m_flaggedCount;
    return true;
}

bool CExamSession::IsFlaggedAt(int position) const {
    const int q = QuestionAt(position);
    return q >= 0 && static_cast<std::size_t>(q) < m_flagged.size() && m_flagged[q];
}

std::vector<std::size_t> CExamSession::FlaggedNumbers() const {
    std::vector<std::size_t> numbers;
    for (int p = 0; p < static_cast<int>(ShownCount()) && numbers.size() < m_flaggedCount; ++p)
        if (IsFlaggedAt(p))
            numbers.push_back(static_cast<std::size_t>(p) + 1);
    return numbers;
}

CScore CExamSession::CountPoints(std::size_t q) const { return m_questions.at(q)->CountPoints(Answer(q)); }

std::vector<std::size_t> CExamSession::ChosenAnswers(std::size_t q) const {
    const CQuestion& question = *m_questions.at(q);
    const CAnswer& answer = Answer(q);
    std::vector<std::size_t> chosen;
    std::size_t number = 0;
    for (std::size_t k = 0; k < question.ItemCount(); ++k) {
        if (!IsAnswerKind(question.Kind(k)))
            continue;
        ++number;
        if (answer.IsChecked(k))
            chosen.push_back(number);
    }
    return chosen;
}

CCountdown::CReading CExamSession::Tick(long long nowMs) {
    if (!m_countdown || !m_countdown->Running())
        return {};
    const CCountdown::CReading reading = m_countdown->Read(nowMs - m_shownMs);
    if (reading.expired)
        m_frozen = true;
    return reading;
}

bool CExamSession::HandIn() {
    if (!m_countdown || !m_countdown->Running())
        return false;
    m_countdown->Stop();
    m_frozen = true;
    return true;
}

CTryState CExamSession::Snapshot() const {
    CTryState state;
    state.seed = m_seed;
    state.current = m_current;
    state.shownAtMs = m_shownAtWallMs;
    if (m_countdown)
        state.deadlineMs = m_shownAtWallMs + m_settings.timeMinutes * 60'000LL;
    for (std::size_t q = 0; q < m_answers.size(); ++q) {
        if (!m_answers[q])
            continue;
        const CAnswer& answer = *m_answers[q];
        CTryAnswer kept;
        kept.question = q;
        kept.boxClicked = answer.boxClicked;
        kept.typed = answer.typed;
        for (std::size_t item = 0; item < answer.items.size(); ++item)
            if (answer.items[item].state != 0)
                kept.states.push_back({item, answer.items[item].state});
        state.answers.push_back(std::move(kept));
    }
    for (std::size_t q = 0; q < m_flagged.size(); ++q)
        if (m_flagged[q])
            state.flagged.push_back(q);
    return state;
}

bool CExamSession::Restore(const CTryState& state, long long nowMs, std::int64_t nowWallMs) {
    if (state.seed != m_seed)
        return false;
    // Everything is checked before anything changes.
    for (const CTryAnswer& kept : state.answers) {
        if (!IsGiven(kept.question))
            return false;
        const CQuestion& question = *m_questions[kept.question];
        for (const auto& [item, value] : kept.states)
            if (item >= question.ItemCount() || !IsAnswerKind(question.Kind(item)))
                return false;
    }
    for (const std::size_t q : state.flagged)
        if (!IsGiven(q) || q >= m_flagged.size())
            return false;
    for (const std::size_t q : state.flagged) {
        m_flaggedCount += !m_flagged[q];
        m_flagged[q] = 1;
    }
    for (const CTryAnswer& kept : state.answers) {
        CAnswer& answer = MutableAnswer(kept.question);
        const CQuestion& question = *m_questions[kept.question];
        answer.items.assign(question.ItemCount(), CItemAnswer{});
        for (const auto& [item, value] : kept.states)
            answer.items[item].state = value;
        answer.boxClicked = kept.boxClicked;
        answer.typed = kept.typed;
        if (kept.question < m_answered.size() && !m_answered[kept.question] && IsAnswered(question, answer)) {
            m_answered[kept.question] = 1;
            --m_unanswered;
        }
    }
    m_current = state.current >= 0 && static_cast<std::size_t>(state.current) < ShownCount() ? state.current : 0;
    m_changed = !state.answers.empty();
    m_resumed = true;
    // A wall clock that went back while the program was down counts as no time passed.
    const long long elapsedMs = std::max<long long>(nowWallMs - state.shownAtMs, 0);
    m_shownAtWallMs = state.shownAtMs;
    m_shownMs = nowMs - elapsedMs;
    // The count-down takes up the time left at once; the warnings of marks passed while the
    // program was down are not given late.
    if (m_countdown && m_countdown->Read(elapsedMs).expired)
        m_frozen = true;
    return true;
}
