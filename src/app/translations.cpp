// SPDX-License-Identifier: MIT
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quendle {

// Finds the program's translation in the first folder that holds one for the locale, and installs
// it on the application together with Qt's own. The folders are worked out from the executable's
// directory, so the application object has to exist first. The translators belong to the object,
// whose destructor takes both off the application before they go.
QStringList translationFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral(QUENDLE_INSTALLED_TRANSLATIONS)))};
}

Translations::Translations(const QLocale& locale, const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (m_program.load(locale, QStringLiteral("quendle"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(&m_program);
            break;
        }
    }
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_program);
}

}  // namespace quendle
