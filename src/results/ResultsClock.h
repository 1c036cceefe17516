#pragma once
// The timers of the live watch behind one seam: the window runs on Qt's timers, tests on a clock
// they step by hand, so no test ever waits for real time to pass.
#include <functional>
#include <memory>

class CResultsTimer {
public:
    virtual ~CResultsTimer() = default;
    // (Re)starts the timer: `timeout` runs after `ms`, again every `ms` unless single-shot.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;

    std::function<void()> m_timeout;
};

class CResultsClock {
public:
    virtual ~CResultsClock() = default;
    virtual std::unique_ptr<CResultsTimer> CreateTimer(bool singleShot) = 0;
};

// Qt's timers on the event loop.
class CQtClock : public CResultsClock {
public:
    std::unique_ptr<CResultsTimer> CreateTimer(bool singleShot) override;
};
