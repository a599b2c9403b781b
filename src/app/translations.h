// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace quendle {

// Where the program's translations are looked for, in order: the folder "translations" beside
// the executable, then the data folder of the installed program.
QStringList translationFolders();

// The program's translation and Qt's own for the person's language, installed on the
// application for as long as this lives. Made before the windows, which take their texts as
// they are built. Where none is installed for the language, the program speaks English, and
// Qt's dialogs their own.
class Translations final {
public:
    // The program's translation for `locale` from the first of `folders` that holds one.
    explicit Translations(const QLocale& locale, const QStringList& folders = translationFolders());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The file the program's translation came from; empty when there is none.
    QString programFile() const { return m_program.filePath(); }

private:
    QTranslator m_program;
    QTranslator m_qt;
};

}  // namespace quendle
