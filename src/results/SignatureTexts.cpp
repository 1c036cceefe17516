// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignatureTexts.h"

#include <QStringList>

QString CSignatureTexts::State(const CResultRecord& result) {
    if (result.signature.empty())
        return tr("без подписи");
    switch (result.signatureState) {
    case CSignatureState::Good:
        return tr("подпись верна");
    case CSignatureState::Bad:
        return tr("подпись неверна");
    case CSignatureState::Unchecked:
        return tr("подпись не проверена");
    }
    return {};
}

QString CSignatureTexts::Summary(const CSignatureCounts& counts, const std::vector<CSkippedFile>& forged,
                                 bool checked) {
    const std::size_t good = counts.good, unsigned_ = counts.none, unchecked = counts.unchecked;
    if (!checked && good + unchecked == 0 && forged.empty())
        return {};
    QStringList parts;
    if (good > 0)
        parts << tr("подпись верна: %1").arg(good);
    if (unchecked > 0)
        parts << tr("подпись не проверена: %1").arg(unchecked);
    if (unsigned_ > 0)
        parts << tr("без подписи: %1").arg(unsigned_);
    if (!forged.empty()) {
        QStringList names;
        for (const CSkippedFile& file : forged)
            names << QString::fromStdString(file.name);
        parts << tr("подпись неверна: %1 (%2)").arg(forged.size()).arg(names.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral(" · "));
}
