// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a test of 1,000 pictures of 1000 × 750 pixels in the real view (offscreen), beside the
// same test without its pictures: the open time (read, parse, every picture read and checked by
// Qt's readers, the first question made, shown and painted), the peak resident size it adds to a
// bare window's, and the bitmaps held (only the pictures shown so far, at their shown size).
//
//   view_pictures_bench [PICTURES]      1000 by default
//   view_pictures_bench --open FILE     the measuring child
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildRun.h"
#include "FakeDocument.h"
#include "KvilView.h"
#include "PictureChecker.h"
#include "PictureItem.h"
#include "RecordingFeedback.h"
#include "TempFolder.h"

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

int OpenChild(int argc, char** argv, const char* path) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CRecordingFeedback feedback;
    const CQtPictureChecker checker;
    CFakeDocument document;
    document.m_pictureChecker = &checker;
    CKvilView view(feedback);
    view.SetDocument(&document);
    view.resize(1100, 800);
    view.show();
    QApplication::processEvents();
    const double bare = PeakMiB();
    document.m_path = QString::fromLocal8Bit(path);
    QElapsedTimer timer;
    timer.start();
    view.OnUpdate();
    QApplication::processEvents();
    view.viewport()->repaint();
    const double open = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!feedback.m_events.empty()) {
        std::fprintf(stderr, "the load reported: %s\n", feedback.m_events.back().c_str());
        return 1;
    }
    long long held = 0;
    int pictures = 0;
    // Every page made so far, the shown one and those on the shelf.
    for (QWidget* widget : view.Form()->findChildren<QWidget*>()) {
        const auto* picture = dynamic_cast<const CItemPicture*>(widget);
        if (!picture)
            continue;
        ++pictures;
        held += static_cast<long long>(picture->HeldSize().width()) * picture->HeldSize().height() * 4;
    }
    std::printf("%zu %.1f %.1f %.1f %d %.2f\n", view.Session().QuestionCount(), open, bare, PeakMiB(), pictures,
                held / (1024.0 * 1024.0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--open") == 0)
        return OpenChild(argc, argv, argv[2]);
    const int count = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 1000;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 2;
    self[length] = '\0';

    CTempFolder dir;
    double pictureMiB = 0;
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int fakeArgc = 1;
        QApplication app(fakeArgc, argv);
        // Each picture a gradient with its number, so that no two files are alike.
        for (int i = 0; i < count; ++i) {
            QImage image(1000, 750, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 1000, 750);
            gradient.setColorAt(0, QColor::fromHsv(i * 7 % 360, 120, 230));
            gradient.setColorAt(1, QColor::fromHsv((i * 7 + 120) % 360, 160, 120));
            painter.fillRect(image.rect(), gradient);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 120));
            painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i + 1));
            painter.end();
            const QString name = QString::fromStdString(dir.Path("p" + std::to_string(i) + ".png"));
            if (!image.save(name, "PNG"))
                return 2;
            pictureMiB += QFileInfo(name).size() / (1024.0 * 1024.0);
        }
    }
    std::string with, without;
    for (int i = 0; i < count; ++i) {
        const std::string question = "@QUESTION RADIO\r\n@TEXT \"Question " + std::to_string(i + 1) + "\"\r\n";
        const std::string answers = "@CASE 1 \"Yes\"\r\n@CASE 0 \"No\"\r\n";
        with += question + "@PICTURE \"p" + std::to_string(i) + ".png\" \"Picture\"\r\n" + answers;
        without += question + answers;
    }
    dir.Write("pictures.kvil", with);
    dir.Write("plain.kvil", without);
    std::printf("%d pictures of 1000 x 750, %.1f MiB of PNG files\n", count, pictureMiB);
    std::printf("%-16s %9s %10s %10s %10s %9s %10s\n", "test", "questions", "open ms", "bare MiB", "peak MiB",
                "pictures", "held MiB");
    for (const char* name : {"plain.kvil", "pictures.kvil"}) {
        double best = 0;
        std::string bestOut;
        // The better of three runs, so that a stray delay on a shared machine counts less.
        for (int run = 0; run < 3; ++run) {
            const kvil_bench::CChild r = kvil_bench::RunChild({self, "--open", dir.Path(name)}, true);
            double q = 0, open = 0;
            if (r.status != 0 || std::sscanf(r.out.c_str(), "%lf %lf", &q, &open) != 2) {
                std::fprintf(stderr, "a run failed (%d)\n", r.status);
                return 1;
            }
            if (run == 0 || open < best) {
                best = open;
                bestOut = r.out;
            }
        }
        int questions = 0, pictures = 0;
        double open = 0, bare = 0, peak = 0, held = 0;
        std::sscanf(bestOut.c_str(), "%d %lf %lf %lf %d %lf", &questions, &open, &bare, &peak, &pictures, &held);
        std::printf("%-16s %9d %10.1f %10.1f %10.1f %9d %10.2f\n", name, questions, open, bare, peak, pictures, held);
    }
    return 0;
}
