// SPDX-License-Identifier: GPL-3.0-or-later
// The results window at scale: a journal folder of 5,000 result files of a 50-question test,
// opened in the real window offscreen, and new results landing while it is open.
//
// results_bench [FILES [QUESTIONS]] measures another size.
//
// Prints one table: reading the folder (every file) and grouping it; opening the window until its
// first painting; one periodic re-scan that finds nothing new; one result landing until it is
// painted, with the table sorted by the total (median and slowest). The re-scans' figures are the
// interface thread's share; beside them ("aside") the reading that the window does away from it.
// Then the resident size.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "Journal.h"
#include "JournalModel.h"
#include "JournalProxy.h"
#include "ResidentSize.h"
#include "ResultFile.h"
#include "ResultsClock.h"
#include "ResultsFeedback.h"
#include "ResultsWindow.h"
#include "TempFolder.h"

namespace {

// Nothing is reported and no dialog runs while measuring.
class CQuietFeedback : public CResultsFeedback {
public:
    void Message(QWidget*, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    }
    int Exec(QDialog&) override { return 0; }
};

// The watch's timers never fire: the bench calls each re-scan itself. The reading set aside is
// done at once and timed on its own, as the time the interface does not spend.
class CStillClock : public CResultsClock {
    class CStillTimer : public CResultsTimer {
    public:
        void Start(int) override { m_active = true; }
        void Stop() override { m_active = false; }
        bool IsActive() const override { return m_active; }
        bool m_active = false;
    };

public:
    std::unique_ptr<CResultsTimer> CreateTimer(bool) override { return std::make_unique<CStillTimer>(); }
    void RunAside(std::function<void()> work, std::function<void()> done) override {
        QElapsedTimer timer;
        timer.start();
        work();
        m_aside += timer.nsecsElapsed() / 1e6;
        done();
    }
    double m_aside = 0;  // milliseconds of work set aside since last cleared
};

class CFolderMaker {
public:
    CFolderMaker(const CTempFolder& folder, int questions) : m_folder(folder), m_questions(questions) {}

    void Add() {
        CResultRecord record;
        const std::int64_t moment = 1798000000 + m_written * 7;
        record.finishedAt = moment;
        record.finished = LocalIsoTime(moment);
        record.test = "bench.kvil";
        record.surname = "Ученик" + std::to_string(m_written);
        record.name = "Имя";
        record.className = std::to_string(5 + m_written % 7);
        record.letter = "А";
        record.computer = "pc" + std::to_string(m_written % 30);
        record.elapsed = 600;
        for (int q = 0; q < m_questions; ++q) {
            const std::int64_t best = 1 + q % 3;
            record.best.push_back(best);
            record.points.push_back(std::uniform_int_distribution<std::int64_t>(0, best)(m_random));
            record.total += record.points.back();
            record.maximum += best;
        }
        record.grade = std::to_string(2 + record.total * 3 / std::max<std::int64_t>(1, record.maximum));
        char random[8];
        std::snprintf(random, sizeof random, "%06d", m_written++);
        m_folder.Write(ResultFileName(record, random), ResultFileBytes(record));
    }

private:
    const CTempFolder& m_folder;
    int m_questions;
    int m_written = 0;
    std::mt19937 m_random{15};
};

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int questions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    CTempFolder folder;
    CFolderMaker maker(folder, questions);
    for (int i = 0; i < files; ++i)
        maker.Add();

    constexpr int kRuns = 5;
    constexpr int kLandings = 40;
    std::vector<double> reads, opens, polls, pollsAside, lands, landsAside;
    double slowestLanding = 0;
    CQuietFeedback feedback;
    CStillClock clock;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        CJournalFolderReader reader(folder.Dir());
        std::string error;
        if (!reader.Read(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const std::vector<CJournalTest> tests = GroupByTest(reader.Folder().results);
        reads.push_back(Ms(timer));

        timer.restart();
        auto window = std::make_unique<CResultsWindow>(QString::fromStdString(folder.Dir()), feedback, clock);
        QString message;
        if (!window->Open(&message))
            return 1;
        window->show();
        QApplication::processEvents();  // layout and the first painting
        opens.push_back(Ms(timer));
        if (window->Model()->PupilCount() < files) {
            std::fprintf(stderr, "shown %d results of %d\n", window->Model()->PupilCount(), files);
            return 1;
        }

        clock.m_aside = 0;
        timer.restart();
        window->Rescan();
        QApplication::processEvents();
        polls.push_back(Ms(timer) - clock.m_aside);
        pollsAside.push_back(clock.m_aside);

        window->Table()->sortByColumn(window->Model()->TotalColumn(), Qt::DescendingOrder);
        window->Table()->selectRow(3);
        QApplication::processEvents();
        for (int i = 0; i < kLandings / kRuns; ++i) {
            maker.Add();
            clock.m_aside = 0;
            timer.restart();
            window->Rescan();
            QApplication::processEvents();
            lands.push_back(Ms(timer) - clock.m_aside);
            landsAside.push_back(clock.m_aside);
            slowestLanding = std::max(slowestLanding, lands.back());
        }
    }
    std::printf("%8s %10s %10s %10s %10s %12s %10s %12s %10s %8s\n", "files", "questions", "read ms",
                "open ms", "poll ms", "poll aside", "land ms", "land aside", "max land", "RSS MiB");
    std::printf("%8d %10d %10.1f %10.1f %10.2f %12.2f %10.2f %12.2f %10.2f %8.1f\n", files, questions,
                Median(reads), Median(opens), Median(polls), Median(pollsAside), Median(lands),
                Median(landsAside), slowestLanding, ResidentMiB());
    return 0;
}
