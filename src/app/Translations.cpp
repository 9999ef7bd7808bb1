// SPDX-License-Identifier: MIT
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brimlet {

// Picks the interface language by trying files: each wanted language is looked up in the
// directories in order, and the first with a loadable file ends the search.
QStringList translationDirectories()
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    return {programDirectory + QStringLiteral("/translations"),
            QDir::cleanPath(programDirectory + QStringLiteral("/../share/brimlet/translations")),
            QStringLiteral(BRIMLET_TRANSLATIONS_DIR)};
}

QString installTranslations(QCoreApplication& application, const QStringList& languages, const QStringList& directories)
{
    for (const QString& language : languages) {
        const QLocale locale(language);
        // With en_US listed before de, German is never tried; C, which QLocale also yields for a
        // name it cannot parse, ends the search too.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return {};
        auto own = new QTranslator(&application);
        for (const QString& directory : directories) {
            if (own->load(locale, QStringLiteral("brimlet"), QStringLiteral("_"), directory))
                break;
        }
        if (own->isEmpty()) {
            delete own;
            continue;
        }
        QCoreApplication::installTranslator(own);
        auto qt = new QTranslator(&application);
        // A missing qtbase file does not reject the language: only Qt's own texts stay
        // untranslated.
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return own->language();
    }
    return {};
}

} // namespace brimlet
