// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timers of the live watch and its reading away from the interface behind one seam: the
// window runs on Qt's timers and thread pool, tests on a clock they step by hand that does the
// reading at once, so no test ever waits for real time to pass.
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
    // Runs `work` away from the interface thread, then `done` on it. `work` must touch nothing
    // that the interface touches meanwhile.
    virtual void RunAside(std::function<void()> work, std::function<void()> done) = 0;
};

// Qt's timers on the event loop; the work on Qt's global thread pool.
class CQtClock : public CResultsClock {
public:
    std::unique_ptr<CResultsTimer> CreateTimer(bool singleShot) override;
    void RunAside(std::function<void()> work, std::function<void()> done) override;
};
