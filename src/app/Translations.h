// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language Kvil speaks, chosen once at start from the locale, and the translations that make
// Qt's own texts and Kvil's speak it. Russian is the language of the sources.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QTranslator;

// The first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set decides (of LANGUAGE's list,
// the first language Kvil speaks): English when it names English, Russian
// for every other language and when none is set. `variable` gives an environment variable's
// value, "" when it is not set.
QLocale::Language UiLanguage(const std::function<QString(const char*)>& variable);
// The same from the process's environment.
QLocale::Language UiLanguage();

// Qt's own translations for `language` (its dialogs and buttons) and Kvil's, installed on the
// running application while this lives.
class CTranslations {
public:
    explicit CTranslations(QLocale::Language language);
    ~CTranslations();
    CTranslations(const CTranslations&) = delete;
    CTranslations& operator=(const CTranslations&) = delete;

    // The translation files installed, in the order they were found.
    QStringList Files() const;

    // Where Kvil's own translations are embedded.
    static const QString kKvilFolder;  // ":/i18n"

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};
