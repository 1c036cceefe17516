// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock a time limit counts on. The view reads it at every tick of its timer; tests hand in a
// clock they set by hand, so a count-down is tested without waiting.
#include <QDateTime>
#include <QElapsedTimer>

class CExamClock {
public:
    virtual ~CExamClock() = default;
    // Milliseconds on a clock that never goes back.
    virtual long long Milliseconds() const = 0;
    // Milliseconds since 1970 on the wall clock, which a try's moments and deadline are kept in,
    // so that they hold across a restart of the program.
    virtual long long WallMilliseconds() const { return QDateTime::currentMSecsSinceEpoch(); }
};

// The system's monotonic clock.
class CSteadyClock : public CExamClock {
public:
    CSteadyClock() { m_timer.start(); }
    long long Milliseconds() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
