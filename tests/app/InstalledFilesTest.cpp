// SPDX-License-Identifier: GPL-3.0-or-later
// What an installation puts on the system beside the program: the icons rendered from the SVG
// pictures, and the manual page that covers every console command of the help.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <sstream>

#include "Checker.h"

namespace {

// The mean difference of two pictures of one size, per channel and pixel, from 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                std::abs(p.blue() - q.blue()) + std::abs(p.alpha() - q.alpha());
        }
    return sum / (4.0 * a.width() * a.height());
}

TEST(InstalledFilesTest, EveryPngIconIsItsSvgPictureAtItsSize) {
    const struct {
        const char* picture;
        const char* file;
    } icons[] = {{"icon128", "apps/kvil.png"}, {"icon129", "mimetypes/application-x-kvil.png"}};
    for (const auto& icon : icons) {
        QSvgRenderer svg(QStringLiteral(KVIL_SOURCE_DIR "/res/icons/") + icon.picture + ".svg");
        ASSERT_TRUE(svg.isValid());
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QString path = QStringLiteral(KVIL_RES_BUILD_DIR "/hicolor/%1x%1/").arg(size) + icon.file;
            SCOPED_TRACE(path.toStdString());
            const QImage png = QImage(path).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(png.isNull());
            EXPECT_EQ(png.size(), QSize(size, size));
            // Qt's own renderer draws the same picture; edges are smoothed a little differently.
            QImage drawn(size, size, QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            svg.render(&painter);
            painter.end();
            EXPECT_LT(MeanDifference(png, drawn), 8.0);
            QImage blank(size, size, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            EXPECT_GT(MeanDifference(png, blank), 20.0);
        }
    }
}

TEST(InstalledFilesTest, TheManualPagesCoverEveryConsoleCommandOfTheHelp) {
    std::ostringstream help, err;
    ASSERT_EQ(RunConsoleCommand({"--help"}, help, err), 0);
    const QString text = QString::fromStdString(help.str());
    QStringList switches;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("--[a-z]+")).globalMatch(text))
        switches << match.captured();
    switches.removeDuplicates();
    EXPECT_GE(switches.size(), 4) << help.str();
    // The English page, the default, and the Russian one.
    for (const char* path : {KVIL_SOURCE_DIR "/res/man/kvil.1", KVIL_SOURCE_DIR "/res/man/ru/kvil.1"}) {
        SCOPED_TRACE(path);
        QFile page(QString::fromUtf8(path));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(page.readAll());
        for (const QString& name : switches) {
            // roff writes a dash as "\-".
            const QString written = QString(name).replace(QLatin1String("-"), QLatin1String("\\-"));
            EXPECT_TRUE(manual.contains(QLatin1String(".B ") + written) ||
                        manual.contains(QLatin1String(".BI ") + written) ||
                        manual.contains(QLatin1String(".BR ") + written))
                << name.toStdString();
        }
    }
}

}  // namespace
