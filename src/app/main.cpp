#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Checker.h"
#include "CommandLine.h"
#include "KvilApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> status = RunConsoleCommand(args, std::cout, std::cerr))
        return *status;

    QStringList rawArgs;
    for (const std::string& arg : args)
        rawArgs << QString::fromLocal8Bit(arg);
    // The window's command line: a switch that does not exist is a mistake to report, not a file
    // to look for.
    if (const std::optional<QString> unknown = FindUnknownSwitch(rawArgs))
        return ReportUsageError(unknown->toLocal8Bit().toStdString() + ": no such switch or file", std::cerr);
    // Registering from a setup script works on a machine without a display.
    std::unique_ptr<QCoreApplication> application;
    if (NeedsWindowSystem(rawArgs)) {
        application = std::make_unique<QApplication>(argc, argv);
        QApplication::setDesktopFileName(QStringLiteral("kvil"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Kvil"));
    CKvilApp app(QCoreApplication::arguments().mid(1));
    return app.Run();
}
