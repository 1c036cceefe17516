// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the exam aids a test switches on show the pupil: the rule of an answered question, the
// texts of the row under the view and of the confirmation, and the count-down of a time limit.
#include <cstddef>
#include <string>
#include <vector>

#include "Message.h"
#include "Question.h"

// True when the question has an answer to give (a radio answer or a check box).
bool HasAnswers(const CQuestion& question);
// A question without answers to give counts as answered; a radio question once one of its answers
// is chosen; a check question once any of its boxes was clicked (`answer.boxClicked`), even if all
// are clear again.
bool IsAnswered(const CQuestion& question, const CAnswer& answer);

// "Вопрос 3 из 25": `position` counted from 1 in the order shown.
CMessage PositionText(std::size_t position, std::size_t count);
// "Без ответа: 2".
CMessage UnansweredText(std::size_t count);
// The confirmation's line naming the skipped questions by their numbers as shown:
// "Без ответа: 7, 19", at most ten numbers and then "…"; "" when none was skipped.
CMessage SkippedLine(const std::vector<std::size_t>& numbers);
// "Отмечено: 2": the questions the pupil flagged.
CMessage FlaggedText(std::size_t count);
// The confirmation's line naming the flagged questions as SkippedLine does: "Отмечено: 3, 5"; empty
// when none is flagged.
CMessage FlaggedLine(const std::vector<std::size_t>& numbers);
// "Осталось 12:34": whole minutes, then seconds.
CMessage RemainingText(long long seconds);

// The count-down of a time limit, read from a clock that the caller owns.
class CCountdown {
public:
    // The marks, in seconds left, at which the tone warns once.
    static constexpr long long kWarnings[] = {5 * 60, 60};

    explicit CCountdown(int minutes);

    struct CReading {
        bool warn = false;  // a warning mark was reached since the last reading
        bool expired = false;  // the time ran out with this reading
    };
    // The clock reads `elapsedMs` since the start. Once stopped or run out, nothing changes.
    CReading Read(long long elapsedMs);
    // Finishing earlier: the count-down keeps what it shows.
    void Stop() { m_stopped = true; }

    // Whole seconds left as shown: rounded up, so the start shows the full limit and zero comes
    // exactly when the time is over.
    long long Remaining() const { return m_remaining; }
    bool Running() const { return !m_stopped && !m_expired; }
    bool Expired() const { return m_expired; }
    // The last minute, in which the window's title shows the time left too.
    bool InLastMinute() const { return m_remaining <= 60; }

private:
    long long m_limitMs;
    long long m_remaining;
    bool m_stopped = false;
    bool m_expired = false;
};
