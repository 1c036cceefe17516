// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteReason.h"

#include <QCoreApplication>
#include <cerrno>

QString WriteReason(const CWriteResult& result) {
    return WriteReason(result.error, QString::fromLocal8Bit(result.reason));
}

QString WriteReason(int error, const QString& systemText) {
    // A case per cause a user can act on; the system's text keeps the rest exact.
    switch (error) {
    case ENOSPC:
        return QCoreApplication::translate("WriteReason", "на диске нет места");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("WriteReason", "нет прав на запись");
    case EROFS:
        return QCoreApplication::translate("WriteReason", "диск только для чтения");
    case ENOTDIR:
        return QCoreApplication::translate("WriteReason", "часть пути — не папка");
    case EDQUOT:
        return QCoreApplication::translate("WriteReason", "превышена квота на диске");
    case EIO:
        return QCoreApplication::translate("WriteReason", "ошибка ввода-вывода");
    case EEXIST:
        return QCoreApplication::translate("WriteReason", "такое имя уже занято");
    default:
        return systemText;
    }
}
