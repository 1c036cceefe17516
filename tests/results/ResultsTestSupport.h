// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the results window's tests share: a clock stepped by hand and a journal folder of result
// files written by the content layer's own writer.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ResultFile.h"
#include "ResultsClock.h"
#include "TempFolder.h"

// Time passes only when a test says so; every timer due on the way fires, in the order of time.
// Work set aside is done at once, then its end.
class CDrivenClock : public CResultsClock {
public:
    std::unique_ptr<CResultsTimer> CreateTimer(bool singleShot) override {
        return std::make_unique<CTimer>(*this, singleShot);
    }
    void RunAside(std::function<void()> work, std::function<void()> done) override {
        work();
        done();
    }

    void Advance(std::int64_t ms) {
        const std::int64_t until = m_now + ms;
        for (;;) {
            CTimer* next = nullptr;
            for (CTimer* timer : m_timers)
                if (timer->m_active && timer->m_due <= until && (!next || timer->m_due < next->m_due))
                    next = timer;
            if (!next)
                break;
            m_now = next->m_due;
            if (next->m_singleShot)
                next->m_active = false;
            else
                next->m_due += std::max<std::int64_t>(1, next->m_interval);
            if (next->m_timeout)
                next->m_timeout();
        }
        m_now = until;
    }

private:
    class CTimer : public CResultsTimer {
    public:
        CTimer(CDrivenClock& clock, bool singleShot) : m_clock(clock), m_singleShot(singleShot) {
            m_clock.m_timers.push_back(this);
        }
        ~CTimer() override { std::erase(m_clock.m_timers, this); }
        void Start(int ms) override {
            m_interval = ms;
            m_due = m_clock.m_now + ms;
            m_active = true;
        }
        void Stop() override { m_active = false; }
        bool IsActive() const override { return m_active; }

        CDrivenClock& m_clock;
        bool m_singleShot;
        bool m_active = false;
        std::int64_t m_interval = 0;
        std::int64_t m_due = 0;
    };

    std::vector<CTimer*> m_timers;
    std::int64_t m_now = 0;
};

// One pupil's finishing of a test whose questions' best scores are `best`.
struct CPupil {
    const char* finished;  // "2026-12-24T09:00:00+03:00"
    const char* surname;
    const char* name;
    const char* className;
    const char* letter;
    std::vector<std::int64_t> points;
    const char* grade;
};

inline CResultRecord Record(const char* test, const std::vector<std::int64_t>& best, const CPupil& pupil) {
    CResultRecord record;
    record.finished = pupil.finished;
    record.finishedAt = ParseIsoTime(record.finished).value_or(0);
    record.test = test;
    record.surname = pupil.surname;
    record.name = pupil.name;
    record.className = pupil.className;
    record.letter = pupil.letter;
    record.computer = "pc";
    record.elapsed = 300;
    record.points = pupil.points;
    record.best = best;
    for (const std::int64_t points : pupil.points)
        record.total += points;
    for (const std::int64_t points : best)
        record.maximum += points;
    record.grade = pupil.grade;
    return record;
}

class CJournalDir {
public:
    // Writes `record` as the result file `name` ("" : the writer's name with a fixed random part).
    QString Add(const CResultRecord& record, std::string name = {}) {
        if (name.empty())
            name = ResultFileName(record, "r" + std::to_string(++m_written));
        return Write(name, ResultFileBytes(record));
    }
    QString Write(const std::string& name, const std::string& bytes) {
        return QString::fromStdString(m_folder.Write(name, bytes));
    }
    bool Remove(const QString& path) { return QFile::remove(path); }
    QString Path() const { return QString::fromStdString(m_folder.Dir()); }
    QString FilePath(const QString& name) const {
        return QString::fromStdString(m_folder.Path(name.toStdString()));
    }

private:
    CTempFolder m_folder;
    int m_written = 0;
};

// The texts of one column of `model`, top to bottom.
inline QStringList Column(const QAbstractItemModel& model, int column) {
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells;
}
