#include "ResultsText.h"
#include "JournalStandIn.h"
#include <cmath>

QString FormatNumber(double value) { return QString::fromStdString(FormatNumberText(value)); }

QString FormatPercent(double share) { return QString::number(std::lround(share * 100)); }
