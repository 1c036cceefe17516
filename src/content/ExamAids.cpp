// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamAids.h"

#include <algorithm>
#include <string>

#include "TypedAnswer.h"

bool HasAnswers(const CQuestion& question) {
    return [&] {
        for (std::size_t i = 0; i < question.ItemCount(); ++i)
            if (IsAnswerKind(question.Kind(i)))
                return true;
        return false;
    }();
}

bool IsAnswered(const CQuestion& question, const CAnswer& answer) {
    bool answers = false;
    for (std::size_t k = 0; k < question.ItemCount(); ++k) {
        switch (question.Kind(k)) {
        case CItemKind::Text:
        case CItemKind::Picture:
            break;
        case CItemKind::Answer:
            // Only a typed text that is an answer counts, and clearing it takes the mark away.
            return IsTypedAnswerGiven(question.m_type, answer.typed);
        case CItemKind::Radio:
            answers = true;
            if (answer.IsChecked(k))
                return true;
            break;
        case CItemKind::Check:
            answers = true;
            if (answer.boxClicked)
                return true;
            break;
        }
    }
    return !answers;
}

CMessage PositionText(std::size_t position, std::size_t count) {
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Вопрос %1 из %2"),
                    {CMessage::Value(std::to_string(position)), CMessage::Value(std::to_string(count))});
}

CMessage UnansweredText(std::size_t count) {
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Без ответа: %1"), {CMessage::Value(std::to_string(count))});
}

namespace {

// At most ten of `numbers` and "…" for the rest: "7, 19".
std::string NumberList(const std::vector<std::size_t>& numbers) {
    constexpr std::size_t kMostNamed = 10;
    std::string line;
    for (std::size_t i = 0; i < numbers.size() && i < kMostNamed; ++i) {
        if (i > 0)
            line += ", ";
        line += std::to_string(numbers[i]);
    }
    if (numbers.size() > kMostNamed)
        line += ", …";
    return line;
}

}  // namespace

CMessage SkippedLine(const std::vector<std::size_t>& numbers) {
    if (numbers.empty())
        return {};
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Без ответа: %1"), {CMessage::Value(NumberList(numbers))});
}

CMessage FlaggedText(std::size_t count) {
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Отмечено: %1"), {CMessage::Value(std::to_string(count))});
}

CMessage FlaggedLine(const std::vector<std::size_t>& numbers) {
    if (numbers.empty())
        return {};
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Отмечено: %1"), {CMessage::Value(NumberList(numbers))});
}

CMessage RemainingText(long long seconds) {
    seconds = std::max(seconds, 0LL);
    const long long rest = seconds % 60;
    return CMessage(KVIL_TRANSLATE_NOOP("ExamAids", "Осталось %1"),
                    {CMessage::Value(std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest))});
}

CCountdown::CCountdown(int minutes)
    : m_limitMs(std::max(minutes, 0) * 60'000LL), m_remaining(std::max(minutes, 0) * 60LL) {}

CCountdown::CReading CCountdown::Read(long long elapsedMs) {
    CReading reading;
    if (!Running())
        return reading;
    const long long leftMs = std::max(m_limitMs - std::max(elapsedMs, 0LL), 0LL);
    const long long before = m_remaining;
    // A clock never runs backwards here: what was shown stays the most left.
    m_remaining = std::min((leftMs + 999) / 1000, before);
    if (m_remaining == 0) {
        m_expired = true;
        reading.expired = true;
        return reading;
    }
    for (const long long mark : kWarnings)
        if (m_remaining <= mark && before > mark)
            reading.warn = true;
    return reading;
}
