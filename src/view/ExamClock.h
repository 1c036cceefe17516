#pragma once
// The clock a time limit counts on. The view reads it at every tick of its timer; tests hand in a
// clock they set by hand, so a count-down is tested without waiting.
#include <QElapsedTimer>

class CExamClock {
public:
    virtual ~CExamClock() = default;
    // Milliseconds on a clock that never goes back.
    virtual long long Milliseconds() const = 0;
};

// The system's monotonic clock.
class CSteadyClock : public CExamClock {
public:
    CSteadyClock() { m_timer.start(); }
    long long Milliseconds() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
