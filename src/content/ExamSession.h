// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pupil does with a loaded test: the order in which the questions and their answers are
// shown, the answer given to every item, which questions count as answered, the question shown,
// the count-down of a time limit and whether the answers are frozen. The loaded test itself never
// changes; the screen shows the session and changes it, and the scoring, the exam aids and the
// finishing read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Directives.h"
#include "Recovery.h"
#include "ExamAids.h"
#include "Question.h"

class CExamSession {
public:
    // `questions` and `settings` belong to the loaded test and outlive the session. `seed` makes
    // the shuffled orders when the settings ask for them (the same seed, the same orders).
    CExamSession(const CQuestionList& questions, const CTestSettings& settings, std::uint64_t seed);
    CExamSession(const CExamSession&) = delete;
    CExamSession& operator=(const CExamSession&) = delete;

    // The seed the orders were made from.
    std::uint64_t Seed() const { return m_seed; }

    std::size_t QuestionCount() const { return m_questions.size(); }
    // How many questions the try is given (all of them, or those drawn from the pools): the
    // positions run from 0 to ShownCount() - 1.
    std::size_t ShownCount() const { return m_order.empty() ? m_questions.size() : m_order.size(); }
    // Whether question `q` (in the file's order) is given in this try.
    bool IsGiven(std::size_t q) const;
    const CQuestion& Question(std::size_t q) const { return *m_questions.at(q); }
    const CTestSettings& Settings() const { return m_settings; }

    // The order shown. Positions count the questions in the order shown, from 0; questions and
    // items are numbered in the file's order, from 0.
    //
    // The question shown at `position`, or -1 where there is none.
    int QuestionAt(int position) const;
    // The item of question `q` shown in row `row`.
    std::size_t ItemAt(std::size_t q, std::size_t row) const;

    // The position of the question on the screen; the view moves it. It may stand outside the
    // questions (no question shown).
    int Current() const { return m_current; }
    void SetCurrent(int position) { m_current = position; }

    // The answer given to question `q`; an empty one for a question never touched.
    const CAnswer& Answer(std::size_t q) const;
    std::uint8_t ItemState(std::size_t q, std::size_t item) const;
    // The pupil set item `item` of question `q` to `state`. Returns true when the question became
    // answered by it. Nothing changes once the answers are frozen, or for an item that is no answer.
    bool SetItemState(std::size_t q, std::size_t item, std::uint8_t state);
    // The pupil typed `text` (cut to kMaxTypedCharacters characters) as the answer of the WORD or
    // NUMBER question `q`. Returns true when that changed whether the question counts as
    // answered (an emptied field takes the mark away). Nothing changes once the answers are
    // frozen, or for a question that takes no typed answer.
    bool SetTyped(std::size_t q, std::string text);
    // True when an answer has changed since the session began or the answers were last handed in.
    bool HasChangedAnswers() const { return m_changed; }
    void AnswersHandedIn() { m_changed = false; }

    // Whether the question counts as answered (tracked with navigation only), and how many do not.
    bool TracksAnswered() const { return !m_answered.empty(); }
    bool IsAnsweredAt(int position) const;
    std::size_t UnansweredCount() const { return m_unanswered; }
    // The numbers (from 1, in the order shown) of the questions without an answer.
    std::vector<std::size_t> SkippedNumbers() const;

    // Flags the pupil sets on questions to come back to them (with navigation only); they change
    // no score. False when nothing changed.
    bool SetFlaggedAt(int position, bool flagged);
    bool IsFlaggedAt(int position) const;
    std::size_t FlaggedCount() const { return m_flaggedCount; }
    // The numbers (from 1, in the order shown) of the flagged questions.
    std::vector<std::size_t> FlaggedNumbers() const;

    // The points of question `q` from its answer.
    CScore CountPoints(std::size_t q) const;
    // The numbers (from 1) of the chosen answers of question `q` among its answers, in the file's order.
    std::vector<std::size_t> ChosenAnswers(std::size_t q) const;

    // The time limit. The clock is the caller's: readings are milliseconds of a steady clock.
    //
    // The test is on the screen from `shownMs` on; the count-down, when there is one, runs from there.
    // `shownAtWallMs`: the same moment on the wall clock (milliseconds since 1970).
    void Start(long long shownMs, std::int64_t shownAtWallMs = 0) {
        m_shownMs = shownMs;
        m_shownAtWallMs = shownAtWallMs;
    }
    long long ShownMs() const { return m_shownMs; }
    std::int64_t ShownAtWallMs() const { return m_shownAtWallMs; }
    // True when the try goes on from a recovery file.
    bool Resumed() const { return m_resumed; }
    const CCountdown* Countdown() const { return m_countdown ? &*m_countdown : nullptr; }
    // The count-down read at `nowMs`; nothing happens without a running count-down.
    CCountdown::CReading Tick(long long nowMs);
    // Finishing under a time limit hands the test in: the count-down stops and the answers freeze.
    // False when there was no running count-down (nothing changes).
    bool HandIn();
    // No answer can change any more.
    void Freeze() { m_frozen = true; }
    bool IsFrozen() const { return m_frozen; }

    // What a recovery file keeps of the session: what the pupil did, nothing of the test (the
    // caller adds the test's path and digest).
    CTryState Snapshot() const;
    // Goes on with the try that `state` holds: the answers, the question shown, the moment shown
    // and, with the wall clock at `nowWallMs` and the steady one at `nowMs`, the count-down (time
    // passed while the program was down counts as passed). The session must have been made with
    // the state's seed. False, with nothing changed, when the state does not fit the test (another
    // seed, an answer to an item that is no answer, a question that does not exist).
    bool Restore(const CTryState& state, long long nowMs, std::int64_t nowWallMs);

private:
    CAnswer& MutableAnswer(std::size_t q);

    const CQuestionList& m_questions;
    const CTestSettings& m_settings;
    std::uint64_t m_seed = 0;
    // position -> question; empty: every question, in the file's order
    std::vector<std::size_t> m_order;
    std::vector<char> m_given;  // per question; empty: every question is given
    std::vector<char> m_flagged;  // per question; only with navigation
    std::size_t m_flaggedCount = 0;
    std::vector<std::vector<std::uint32_t>> m_rows;  // per question, row -> item; empty: the file's order
    // One answer per question, made when the question is first answered.
    std::vector<std::unique_ptr<CAnswer>> m_answers;
    std::vector<char> m_answered;  // per question; only with navigation
    std::size_t m_unanswered = 0;
    int m_current = 0;
    bool m_changed = false;
    std::optional<CCountdown> m_countdown;
    long long m_shownMs = 0;
    std::int64_t m_shownAtWallMs = 0;
    bool m_resumed = false;
    bool m_frozen = false;
};
