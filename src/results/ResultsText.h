#pragma once
// Numbers as the results window writes them.
#include <QString>

QString FormatNumber(double value);
// A share 0…1 as a whole percentage.
QString FormatPercent(double share);
