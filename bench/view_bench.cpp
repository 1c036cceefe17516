// The view at scale: generated tests of 10, 1,000 and 10,000 questions of five items loaded into
// the real view, offscreen. Beside each figure the floor: the same number of plain Qt widgets
// made in a bare loop, on hidden pages like the view's.
//
// view_bench [QUESTIONS...] measures the given sizes instead.
//
// Prints one table: load (read, parse, controls, first question shown), time until the first
// question has been painted, one forward step with its painting (median and slowest), the
// resident size after the load.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "FakeDocument.h"
#include "KvilView.h"
#include "RecordingFeedback.h"
#include "ResidentSize.h"
#include "TestFiles.h"

namespace {

constexpr int kItems = 5;

// A test of `questions` questions, alternately radio and check, each one text line and four
// answers; the texts are Russian (cp866).
std::string MakeTest(int questions) {
    // "ВОПРОС" and "ОТВЕТ" in cp866.
    const std::string question = "\x82\x8E\x8F\x90\x8E\x91";
    const std::string answer = "\x8E\x92\x82\x85\x92";
    std::string bytes = "# bench\r\n";
    for (int q = 0; q < questions; ++q) {
        const bool radio = q % 2 == 0;
        bytes += radio ? "@QUESTION RADIO\r\n" : "@QUESTION CHECK\r\n";
        bytes += "@TEXT \"" + question + " " + std::to_string(q + 1) + "?\"\r\n";
        for (int a = 0; a < kItems - 1; ++a)
            bytes += (radio ? "@CASE " + std::to_string(a == 0) : "@ITEM 1 -1") + " \"" + answer + " " +
                std::to_string(a + 1) + "\"\r\n";
    }
    return bytes;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// The floor: the widgets the view makes for such a test, in a bare loop.
double FloorMs(int questions) {
    QWidget form;
    form.resize(1200, 1400);
    form.show();
    QElapsedTimer timer;
    timer.start();
    for (int q = 0; q < questions; ++q) {
        auto* page = new QWidget(&form);
        page->setGeometry(form.rect());
        page->hide();
        auto* label = new QLabel(QStringLiteral("ВОПРОС %1?").arg(q + 1), page);
        label->setGeometry(25, 15, 975, 20);
        for (int a = 1; a < kItems; ++a) {
            const QString text = QStringLiteral("ОТВЕТ %1").arg(a);
            QWidget* button = q % 2 == 0 ? static_cast<QWidget*>(new QRadioButton(text, page))
                                         : static_cast<QWidget*>(new QCheckBox(text, page));
            button->setGeometry(25, 15 + 20 * a, 975, 20);
        }
    }
    return Ms(timer);
}

struct CFigures {
    double load, firstShown, step, slowestStep, floor, residentMiB;
};

CFigures Measure(int questions, const QString& path, int runs) {
    std::vector<double> loads, firsts, steps, floors;
    double slowest = 0;
    double resident = 0;
    for (int run = 0; run < runs; ++run) {
        CFakeDocument document;
        document.m_path = path;
        CRecordingFeedback feedback;
        auto view = std::make_unique<CKvilView>(feedback);
        view->SetDocument(&document);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        view->OnUpdate();
        loads.push_back(Ms(timer));
        QApplication::processEvents();  // polish, layout and paint of the first question
        firsts.push_back(Ms(timer));
        if (view->m_questions.size() != static_cast<std::size_t>(questions)) {
            std::fprintf(stderr, "loaded %zu questions of %d\n", view->m_questions.size(), questions);
            std::exit(1);
        }
        resident = std::max(resident, ResidentMiB());

        // Steps forward, each with its painting, across several groups of pages.
        for (int i = 0; i < std::min(questions - 1, 400); ++i) {
            timer.restart();
            view->OnForward();
            QApplication::processEvents();
            steps.push_back(Ms(timer));
            slowest = std::max(slowest, steps.back());
        }
        view.reset();
        floors.push_back(FloorMs(questions));
    }
    return {Median(loads), Median(firsts), steps.empty() ? 0 : Median(steps),
            slowest,       Median(floors), resident};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CTestFiles files;
    std::printf("%10s %10s %12s %10s %10s %10s %8s %10s\n", "questions", "load ms", "1st shown ms", "step ms",
                "max step", "floor ms", "load/flr", "RSS MiB");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int size = std::atoi(argv[i]); size > 0)
            sizes.push_back(size);
    if (sizes.empty())
        sizes = {10, 1000, 10000};
    for (const int questions : sizes) {
        const QString path = files.Write(QStringLiteral("bench%1.kvil").arg(questions), MakeTest(questions));
        const CFigures f = Measure(questions, path, questions >= 10000 ? 5 : 11);
        std::printf("%10d %10.3f %12.3f %10.4f %10.4f %10.3f %8.2f %10.1f\n", questions, f.load, f.firstShown,
                    f.step, f.slowestStep, f.floor, f.load / f.floor, f.residentMiB);
    }
    return 0;
}
