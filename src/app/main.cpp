// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Checker.h"
#include "CommandLine.h"
#include "KvilApp.h"
#include "Translations.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    QStringList rawArgs;
    for (const std::string& arg : args)
        rawArgs << QString::fromLocal8Bit(arg);
    // The window's command line: a switch that does not exist is a mistake to report, not a file
    // to look for. The console commands are such switches to the window too.
    const std::optional<QString> unknown = FindUnknownSwitch(rawArgs);
    // The console, and registering from a setup script, work on a machine without a display.
    const bool window = !unknown && NeedsWindowSystem(rawArgs);
    std::unique_ptr<QCoreApplication> application;
    if (window)
        application = std::make_unique<QApplication>(argc, argv);
    else {
        // Decoding pictures (--check) needs Qt's GUI layer, drawing SVG texts its fonts: they
        // come without a display from the offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Kvil"));
    const CTranslations translations(UiLanguage());

    if (const std::optional<int> status = RunConsoleCommand(args, std::cout, std::cerr)) {
        // A console command leaves nothing for the application's end to save: it is left to the
        // system, which spares the checker a tenth of its time (Qt's font database, never used,
        // is set up only to be taken down). Kept reachable, it is no leak.
        static QCoreApplication* const kept = application.release();
        (void)kept;
        return *status;
    }
    if (unknown)
        return ReportUsageError(CConsoleTexts::NoSuchSwitch(*unknown), std::cerr);
    if (window) {
        QApplication::setDesktopFileName(QStringLiteral("kvil"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    }
    CKvilApp app(QCoreApplication::arguments().mid(1));
    return app.Run();
}
