// SPDX-License-Identifier: GPL-3.0-or-later
// The view at scale, side by side with the checker: generated tests of 10 to 1,000,000 questions
// opened in the real view (offscreen) and checked by `kvil --check`, each in a process of its own
// so that every peak resident size is that run's alone.
//
//   view_bench [QUESTIONS...]   the table for the given sizes (10 1000 10000 100000 1000000 by default)
//
// Columns: the file's size; the checker's wall time, CPU time (user and system, the whole process)
// and peak resident size; opening in the view (read, parse, decode, digest, the first question
// made, shown and painted): its wall time, its CPU time and that time's ratio to the checker's; the
// view's peak resident size once the test is open, what the test adds to a bare window's and that
// as a multiple of the file's size;
// steps forward, each with the first showing and painting of its question: median, slowest, and
// slowest to a question of 100 answers; the slowest step back to a question of 100 answers already
// shown; the slowest jump to a question of 100 answers never prepared; the median step once the
// pupil has been through up to 5,000 questions, whose pages are all made. Every hundredth question
// (from the sixth) has 100 answers, the others five items. Between steps the bench waits as a
// pupil reading would, and the view makes the pages next to the one shown in that time.
//
// First, the bare window's figures: its peak resident size, and what repainting its whole empty
// view costs after the same pause, the floor under any step that changes all of the view.
//
// view_bench --open FILE and view_bench --bare are the measuring children. Every child is started
// while this process holds nothing of a test (the file is written in pieces): a child's peak
// resident size counts what its parent held when it was forked, even across exec.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildRun.h"
#include "FakeDocument.h"
#include "KvilView.h"
#include "RecordingFeedback.h"
#include "TempFolder.h"

#ifndef KVIL_BINARY
#define KVIL_BINARY "kvil"
#endif

namespace {

using kvil_bench::CChild;
using kvil_bench::CpuMs;
using kvil_bench::RunChild;

constexpr int kSteps = 200;
constexpr int kReadMs = 40;  // how long the pupil looks at a question before the next step
constexpr int kLongEvery = 100;  // every hundredth question has kLongAnswers answers
constexpr int kLongFirst = 5;
constexpr int kLongAnswers = 100;
constexpr int kWalk = 5000;  // questions shown before the steps of a pupil far into the test
constexpr int kWalkSteps = 20;
constexpr int kFloorRepaints = 50;

bool IsLong(int q) { return q % kLongEvery == kLongFirst; }

// Writes to `file` questions alternately radio and check, each a text line and four answers, or
// 100 answers for the long ones; Russian texts in cp866, CR LF. Returns the bytes written, 0 when
// writing failed. The file is written in pieces, so that this process never holds the test.
std::size_t WriteTest(std::FILE* file, int questions) {
    // "ВОПРОС" and "ОТВЕТ" in cp866.
    const std::string question = "\x82\x8E\x8F\x90\x8E\x91";
    const std::string answer = "\x8E\x92\x82\x85\x92";
    std::string bytes = "# bench\r\n";
    std::size_t written = 0;
    const auto flush = [&] {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            return false;
        written += bytes.size();
        bytes.clear();
        return true;
    };
    for (int q = 0; q < questions; ++q) {
        const bool radio = q % 2 == 0;
        bytes += radio ? "@QUESTION RADIO\r\n" : "@QUESTION CHECK\r\n";
        bytes += "@TEXT \"" + question + " " + std::to_string(q + 1) + "?\"\r\n";
        const int answers = IsLong(q) ? kLongAnswers : 4;
        for (int a = 0; a < answers; ++a)
            bytes += (radio ? "@CASE " + std::to_string(a == 0) : std::string("@ITEM 1 -1")) + " \"" +
                answer + " " + std::to_string(a + 1) + "\"\r\n";
        if (bytes.size() >= (1u << 16) && !flush())
            return 0;
    }
    return flush() ? written : 0;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

double SelfCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuMs(usage);
}

// The children print one line of figures on standard output.
int OpenChild(int argc, char** argv, const char* path) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A recovery folder of the run's own: a try kept by an earlier run is never offered again.
    CTempFolder state;
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Dir()));
    QApplication app(argc, argv);
    CRecordingFeedback feedback;
    CFakeDocument document;
    CKvilView view(feedback);
    view.SetDocument(&document);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    // The pupil reads each question for a while: the view uses that time to make the pages next
    // to it, which is not counted in the step.
    const auto read = [] {
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < kReadMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    };
    if (!path) {
        // The floor under every step: the empty view repainted whole, after the same pause.
        const double peak = PeakMiB();
        std::vector<double> repaints;
        for (int i = 0; i < kFloorRepaints; ++i) {
            read();
            QElapsedTimer timer;
            timer.start();
            view.viewport()->update();
            QApplication::processEvents();
            repaints.push_back(Ms(timer));
        }
        std::sort(repaints.begin(), repaints.end());
        std::printf("%.1f %.4f\n", peak, repaints[repaints.size() / 2]);
        return 0;
    }
    document.m_path = QString::fromLocal8Bit(path);
    QElapsedTimer timer;
    const double cpuBefore = SelfCpuMs();
    timer.start();
    view.OnUpdate();
    QApplication::processEvents();  // polish, layout and paint of the first question
    const double open = Ms(timer);
    const double openCpu = SelfCpuMs() - cpuBefore;
    // The peak of opening, before the steps make the pages of more questions.
    const double openedMiB = PeakMiB();
    if (!feedback.m_events.empty()) {
        std::fprintf(stderr, "the load reported: %s\n", feedback.m_events.front().c_str());
        return 1;
    }
    const int questions = static_cast<int>(view.Session().QuestionCount());
    read();
    std::vector<double> steps;
    double slowestLong = 0;
    for (int i = 0; i < std::min(questions - 1, kSteps); ++i) {
        timer.restart();
        view.OnForward();
        QApplication::processEvents();
        steps.push_back(Ms(timer));
        if (IsLong(view.Session().Current()))
            slowestLong = std::max(slowestLong, steps.back());
        read();
    }
    // Back over the same questions: their pages are made and polished, so what a step to a question
    // of 100 answers costs here is showing and painting them.
    double slowestLongBack = 0;
    for (int i = 0; i < std::min(questions - 1, kSteps); ++i) {
        timer.restart();
        view.OnBack();
        QApplication::processEvents();
        if (IsLong(view.Session().Current()))
            slowestLongBack = std::max(slowestLongBack, Ms(timer));
        read();
    }
    // A jump to a question of 100 answers far from any shown: made, polished and painted at once.
    double slowestJump = 0;
    for (int q = kSteps + 100 * 2 + kLongFirst, jumps = 0; q < questions && jumps < 20;
         q += 100 * 3, ++jumps) {
        timer.restart();
        view.JumpTo(q);
        QApplication::processEvents();
        slowestJump = std::max(slowestJump, Ms(timer));
        read();
    }
    // Far into the test: every question up to kWalk shown once, then steps over the last of them.
    const int walked = std::min(questions, kWalk);
    for (int position = 0; position < walked; ++position) {
        view.JumpTo(position);
    }
    view.JumpTo(std::max(0, walked - kWalkSteps - 1));
    QApplication::processEvents();
    read();
    std::vector<double> walkedSteps;
    while (view.Session().Current() + 1 < walked) {
        timer.restart();
        view.OnForward();
        QApplication::processEvents();
        walkedSteps.push_back(Ms(timer));
        read();
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    const double slowest = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
    std::printf("%d %.3f %.4f %.4f %.4f %.4f %.4f %.1f %.4f %.3f\n", questions, open, median(steps), slowest,
                slowestLong, slowestLongBack, slowestJump, openedMiB, median(walkedSteps), openCpu);
    return 0;
}

struct CViewFigures {
    int questions = 0;
    double open = 0, median = 0, slowest = 0, slowestLong = 0, slowestLongBack = 0, slowestJump = 0,
           peakMiB = 0, walked = 0, openCpu = 0;
};

CViewFigures ParseFigures(const std::string& out) {
    CViewFigures f;
    if (std::sscanf(out.c_str(), "%d %lf %lf %lf %lf %lf %lf %lf %lf %lf", &f.questions, &f.open, &f.median,
                    &f.slowest, &f.slowestLong, &f.slowestLongBack, &f.slowestJump, &f.peakMiB, &f.walked,
                    &f.openCpu) != 10)
        f.questions = -1;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0)
        return OpenChild(argc, argv, nullptr);
    if (argc >= 3 && std::strcmp(argv[1], "--open") == 0)
        return OpenChild(argc, argv, argv[2]);

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int size = std::atoi(argv[i]); size > 0)
            sizes.push_back(size);
    if (sizes.empty())
        sizes = {10, 1000, 10000, 100000, 1000000};
    char self[4096];
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    if (selfLength <= 0)
        return 2;
    self[selfLength] = '\0';

    const CChild bare = RunChild({self, "--bare"}, true);
    double bareMiB = 0, floorMs = 0;
    if (std::sscanf(bare.out.c_str(), "%lf %lf", &bareMiB, &floorMs) != 2)
        return 1;
    std::printf("bare window: %.1f MiB peak; its empty view repainted whole: %.4f ms (median), what a step\n"
                "that changes all of the view pays before it draws anything\n",
                bareMiB, floorMs);
    std::printf("%9s %9s | %9s %9s %9s | %9s %9s %7s %9s %9s %6s | %8s %8s %8s %8s | %8s %8s\n", "questions",
                "file MiB", "check ms", "check cpu", "check MiB", "open ms", "open cpu", "cpu/chk", "view MiB",
                "-bare MiB", "/file", "step ms", "max step", "max 100", "back 100", "jump 100", "walked");
    CTempFolder dir;
    for (const int questions : sizes) {
        const std::string path = dir.Path("bench" + std::to_string(questions) + ".kvil");
        std::size_t size = 0;
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            size = WriteTest(file, questions);
            if (std::fclose(file) != 0)
                size = 0;
        }
        if (size == 0)
            return 2;
        const double fileMiB = size / (1024.0 * 1024.0);
        // The best of three runs of each by CPU time, so that a stray delay on a shared machine
        // counts less.
        CChild check;
        CViewFigures view;
        for (int run = 0; run < 3; ++run) {
            const CChild c = RunChild({KVIL_BINARY, "--check", path}, false);
            const CChild v = RunChild({self, "--open", path}, true);
            const CViewFigures figures = ParseFigures(v.out);
            if (c.status != 0 || v.status != 0 || figures.questions != questions) {
                std::fprintf(stderr, "a run failed: check %d, view %d, %d questions of %d\n", c.status,
                             v.status, figures.questions, questions);
                return 1;
            }
            if (run == 0 || c.cpuMs < check.cpuMs)
                check = c;
            if (run == 0 || figures.openCpu < view.openCpu)
                view = figures;
        }
        const double open = view.open, viewMiB = view.peakMiB;
        std::printf(
            "%9d %9.2f | %9.1f %9.1f %9.1f | %9.1f %9.1f %7.2f %9.1f %9.1f %6.2f | %8.4f %8.4f %8.4f %8.4f | %8.3f "
            "%8.4f\n",
            questions, fileMiB, check.ms, check.cpuMs, check.peakMiB, open, view.openCpu, view.openCpu / check.cpuMs,
            viewMiB, viewMiB - bareMiB,
            (viewMiB - bareMiB) / fileMiB, view.median, view.slowest, view.slowestLong, view.slowestLongBack,
            view.slowestJump, view.walked);
        std::fflush(stdout);
        std::remove(path.c_str());
    }
    return 0;
}
