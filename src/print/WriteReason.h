// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written, in the interface's language: the usual causes in words of the
// program's own, the system's text for the rest. Every box about a failed write gives its reason here.
#include <QString>

#include "SafeWrite.h"

QString WriteReason(const CWriteResult& result);
// The same for an errno value and the system's text for it.
QString WriteReason(int error, const QString& systemText);
