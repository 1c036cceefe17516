// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

const QString CTranslations::kKvilFolder = QStringLiteral(":/i18n");

namespace {

// The languages of Kvil's texts: the sources' and those of its translations.
QLocale::Language Spoken(const QString& name) {
    // "en_GB.UTF-8@euro": the language is what stands before the territory, codeset and modifier.
    const QString language = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0)
                                 .section(QLatin1Char('@'), 0, 0);
    if (language == QLatin1String("en"))
        return QLocale::English;
    if (language == QLatin1String("ru"))
        return QLocale::Russian;
    return QLocale::AnyLanguage;
}

}  // namespace

QLocale::Language UiLanguage(const std::function<QString(const char*)>& variable) {
    // Qt's QLocale::system() takes its language from LC_ALL, LC_NUMERIC and LANG, and looks at
    // LANGUAGE only for uiLanguages(): the messages' order is read here in gettext's order.
    const QString list = variable("LANGUAGE");
    if (!list.isEmpty()) {
        for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (const QLocale::Language spoken = Spoken(entry); spoken != QLocale::AnyLanguage)
                return spoken;
        return QLocale::Russian;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = variable(name);
        if (!value.isEmpty())
            return Spoken(value) == QLocale::English ? QLocale::English : QLocale::Russian;
    }
    return QLocale::Russian;
}

QLocale::Language UiLanguage() {
    return UiLanguage([](const char* name) { return qEnvironmentVariable(name); });
}

CTranslations::CTranslations(QLocale::Language language) {
    const QLocale locale(language);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const struct {
        const char* name;
        QString folder;
    } catalogues[] = {{"qtbase", qtFolder}, {"qt", qtFolder}, {"kvil", kKvilFolder}};
    bool qtLoaded = false;
    for (const auto& catalogue : catalogues) {
        const bool ofQt = catalogue.folder == qtFolder;
        // "qt" gathers the same texts as "qtbase" and more: it is only the fallback.
        if (ofQt && qtLoaded)
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QString::fromLatin1(catalogue.name), QStringLiteral("_"), catalogue.folder))
            continue;
        qtLoaded = qtLoaded || ofQt;
        QCoreApplication::installTranslator(translator.get());
        m_translators.push_back(std::move(translator));
    }
}

CTranslations::~CTranslations() {
    for (const std::unique_ptr<QTranslator>& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

QStringList CTranslations::Files() const {
    QStringList files;
    for (const std::unique_ptr<QTranslator>& translator : m_translators)
        files << translator->filePath();
    return files;
}
