#include <QApplication>
#include <QIcon>
#include <iostream>
#include <string>
#include <vector>

#include "Checker.h"
#include "KvilApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<int> status = RunConsoleCommand(args, std::cout, std::cerr))
        return *status;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvil"));
    QApplication::setDesktopFileName(QStringLiteral("kvil"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icons/icon128.svg")));
    CKvilApp app(QApplication::arguments().mid(1));
    return app.Run();
}
