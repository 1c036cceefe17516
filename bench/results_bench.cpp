// SPDX-License-Identifier: GPL-3.0-or-later
// The results window at scale: a journal folder of result files of a 50-question test, opened in
// the real window offscreen, and new results landing while it is open.
//
// results_bench [FILES...] measures each size (1 and 50,000 without arguments) in a process of
// its own, so that no size inherits another's memory.
//
// Prints a row per size: opening the window until its first painting; one re-scan that finds
// nothing new; a result landing until it is painted (the row inserted, the foot rows, the chart,
// the summary), with the table sorted by the total, as the median and the slowest of several
// landings; the reading that the window does away from the interface beside it ("aside"); sorting
// the table by the total and by the surname, typing a filter and clearing it; and what the window
// holds: its resident size over a bare window, the files' total size, and their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "BenchResult.h"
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
// done at once on a thread of its own, as the window does it, and timed on its own, as the time
// the interface does not spend.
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
        std::thread(std::move(work)).join();
        m_aside += timer.nsecsElapsed() / 1e6;
        done();
    }
    double m_aside = 0;  // milliseconds of work set aside since last cleared
};

class CFolderMaker {
public:
    CFolderMaker(const CTempFolder& folder, int questions) : m_folder(folder), m_questions(questions) {}

    void Add() {
        CResultRecord record = kvil_bench::BenchResult(m_written, m_questions, m_random, false);
        record.grade = std::to_string(2 + record.total * 3 / std::max<std::int64_t>(1, record.maximum));
        char random[12];
        std::snprintf(random, sizeof random, "%06d", m_written++);
        const std::string bytes = ResultFileBytes(record);
        m_bytes += bytes.size();
        m_folder.Write(ResultFileName(record, random), bytes);
    }
    // The total size of the files written.
    double Bytes() const { return m_bytes; }

private:
    const CTempFolder& m_folder;
    int m_questions;
    int m_written = 0;
    double m_bytes = 0;
    std::mt19937 m_random{15};
};

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What an operation of the interface costs until it is painted, less what it set aside.
template <typename F>
double InterfaceMs(CStillClock& clock, F operation) {
    clock.m_aside = 0;
    QElapsedTimer timer;
    timer.start();
    operation();
    QApplication::processEvents();
    return Ms(timer) - clock.m_aside;
}

int MeasureOne(int files, int questions) {
    CQuietFeedback feedback;
    CStillClock clock;
    {
        // The bare window: what every window holds whatever its folder.
        CTempFolder empty;
        CResultsWindow bare(QString::fromStdString(empty.Dir()), feedback, clock);
        if (!bare.Open(nullptr))
            return 1;
        bare.show();
        QApplication::processEvents();
    }
    CTempFolder folder;
    CFolderMaker maker(folder, questions);
    for (int i = 0; i < files; ++i)
        maker.Add();
    const double bytes = maker.Bytes();
    ::malloc_trim(0);
    const double bareMiB = ResidentMiB();

    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<CResultsWindow>(QString::fromStdString(folder.Dir()), feedback, clock);
    QString message;
    if (!window->Open(&message))
        return 1;
    window->show();
    QApplication::processEvents();  // layout and the first painting
    const double open = Ms(timer);
    if (window->Model()->PupilCount() < files) {
        std::fprintf(stderr, "shown %d results of %d\n", window->Model()->PupilCount(), files);
        return 1;
    }
    ::malloc_trim(0);
    const double heldMiB = ResidentMiB() - bareMiB;

    const double poll = InterfaceMs(clock, [&] { window->Rescan(); });
    const double pollAside = clock.m_aside;

    constexpr int kRepeats = 3;
    std::vector<double> byTotal, bySurname, filtering, clearing;
    for (int i = 0; i < kRepeats; ++i) {
        byTotal.push_back(InterfaceMs(clock, [&] { window->Table()->sortByColumn(window->Model()->TotalColumn(), Qt::DescendingOrder); }));
        bySurname.push_back(InterfaceMs(clock, [&] { window->Table()->sortByColumn(CJournalModel::kSurnameColumn, Qt::AscendingOrder); }));
        filtering.push_back(InterfaceMs(clock, [&] { window->FilterBox()->setText(QStringLiteral("7")); }));
        clearing.push_back(InterfaceMs(clock, [&] { window->FilterBox()->clear(); }));
    }

    window->Table()->sortByColumn(window->Model()->TotalColumn(), Qt::DescendingOrder);
    window->Table()->selectRow(3);
    QApplication::processEvents();
    constexpr int kLandings = 25;
    std::vector<double> lands, landsAside;
    for (int i = 0; i < kLandings; ++i) {
        maker.Add();
        lands.push_back(InterfaceMs(clock, [&] { window->Rescan(); }));
        landsAside.push_back(clock.m_aside);
    }
    if (window->Model()->PupilCount() != files + kLandings) {
        std::fprintf(stderr, "shown %d results of %d\n", window->Model()->PupilCount(), files + kLandings);
        return 1;
    }
    std::printf("%8d %6d %9.1f %8.2f %9.2f %8.2f %8.2f %9.2f %8.1f %8.1f %8.1f %8.1f %9.1f %8.1f %6.2f\n", files,
                questions, open, poll, pollAside, Median(lands), *std::max_element(lands.begin(), lands.end()),
                Median(landsAside), Median(byTotal), Median(bySurname), Median(filtering), Median(clearing),
                heldMiB, bytes / (1024.0 * 1024.0), heldMiB * 1024.0 * 1024.0 / bytes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kQuestions = 50;
    if (argc == 3 && std::string(argv[1]) == "--one")
        return MeasureOne(std::max(1, std::atoi(argv[2])), kQuestions);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {1, 50000};
    std::printf("%8s %6s %9s %8s %9s %8s %8s %9s %8s %8s %8s %8s %9s %8s %6s\n", "files", "quest", "open ms",
                "poll ms", "poll asd", "land ms", "max land", "land asd", "sort tot", "sort sur", "filter",
                "unfilter", "held MiB", "file MiB", "ratio");
    std::fflush(stdout);
    for (const int size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::number(size)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "the run of %d files failed\n", size);
            return 1;
        }
        std::fputs(child.readAllStandardOutput().constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
