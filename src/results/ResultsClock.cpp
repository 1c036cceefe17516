// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsClock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

namespace {

class CQtTimer : public CResultsTimer {
public:
    explicit CQtTimer(bool singleShot) {
        m_timer.setSingleShot(singleShot);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_timeout)
                m_timeout();
        });
    }
    void Start(int ms) override { m_timer.start(ms); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

std::unique_ptr<CResultsTimer> CQtClock::CreateTimer(bool singleShot) {
    return std::make_unique<CQtTimer>(singleShot);
}

void CQtClock::RunAside(std::function<void()> work, std::function<void()> done) {
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done)] {
        work();
        // The application lives as long as the event loop that runs what is queued to it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), done, Qt::QueuedConnection);
    });
}
