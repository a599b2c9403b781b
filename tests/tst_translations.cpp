// SPDX-License-Identifier: MIT
// The translation for the person's language: where it is looked for, and the window and the
// commands speaking it. QUENDLE_TEST_TRANSLATIONS holds quendle_de.qm, a few texts in German.
#include "app/translations.h"
#include "support/editorfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

namespace {

const QString German = QStringLiteral(QUENDLE_TEST_TRANSLATIONS "/quendle_de.qm");

}  // namespace

class TestTranslations final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFile::exists(German)); }

    void programTranslation_fromTheFirstFolderThatHasOne_data()
    {
        // Two folders, as the program has them: beside the executable, then the installed
        // data folder. Each file named is a copy of the German translation.
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("loaded");  // "beside/NAME" or "installed/NAME"; empty: none

        const QStringList de{QStringLiteral("quendle_de.qm")};
        QTest::newRow("beside the executable") << de << QStringList() << "de_DE"
                                               << "beside/quendle_de.qm";
        QTest::newRow("installed") << QStringList() << de << "de_DE"
                                   << "installed/quendle_de.qm";
        QTest::newRow("beside the executable before the installed one") << de << de << "de_DE"
                                                                        << "beside/quendle_de.qm";
        QTest::newRow("another language only") << QStringList{QStringLiteral("quendle_fr.qm")}
                                               << QStringList() << "de_DE" << QString();
        QTest::newRow("English, the language of the texts") << de << de << "en_US" << QString();
        QTest::newRow("none installed") << QStringList() << QStringList() << "de_DE" << QString();
    }

    void programTranslation_fromTheFirstFolderThatHasOne()
    {
        QFETCH(QStringList, beside);
        QFETCH(QStringList, installed);
        QFETCH(QString, locale);
        QFETCH(QString, loaded);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        const auto place = [&dir](const QString& folder, const QStringList& files) {
            bool placed = dir.mkpath(folder);
            for (const QString& file : files)
                placed = placed && QFile::copy(German, dir.filePath(folder + u'/' + file));
            return placed;
        };
        QVERIFY(place(QStringLiteral("beside"), beside));
        QVERIFY(place(QStringLiteral("installed"), installed));

        const Translations translations(
            QLocale(locale),
            {dir.filePath(QStringLiteral("beside")), dir.filePath(QStringLiteral("installed"))});
        QCOMPARE(translations.programFile(), loaded.isEmpty() ? QString() : dir.filePath(loaded));
        // Installed while it lives, and only then: the rows before left nothing behind.
        QCOMPARE(QCoreApplication::translate("quendle::MainWindow", "&Nodes"),
                 loaded.isEmpty() ? QStringLiteral("&Nodes") : QStringLiteral("&Knoten"));
    }

    void translation_windowAndCommandsSpeakIt()
    {
        const Translations translations(QLocale(QStringLiteral("de_DE")),
                                        {QStringLiteral(QUENDLE_TEST_TRANSLATIONS)});
        QCOMPARE(translations.programFile(), German);
        Editor e;
        QCOMPARE(e.window.menu(MenuId::Nodes)->title(), QStringLiteral("&Knoten"));
        QCOMPARE(e.window.action(CommandId::AppendNode)->text(),
                 QStringLiteral("Knoten &anhängen"));
        const auto buttons = e.window.findChildren<QToolButton*>();
        const auto append = std::find_if(buttons.begin(), buttons.end(), [](QToolButton* b) {
            return b->text() == QStringLiteral("Anhängen");
        });
        QVERIFY(append != buttons.end());
        QCOMPARE((*append)->toolTip(), QStringLiteral("Knoten als letzten anhängen"));

        // A command's prompt, its default label and its step in the Undo item.
        e.dialogs.type(QStringLiteral("A"));
        e.commands.edit().appendNode();
        const Shown prompt = e.dialogs.shown().last();
        QCOMPARE(prompt.text, QStringLiteral("Name des Knotens:"));
        QCOMPARE(prompt.caption, QStringLiteral("Knoten anhängen"));
        QCOMPARE(prompt.defaultText, QStringLiteral("Neuer Knoten"));
        QCOMPARE(e.window.action(CommandId::Undo)->text(),
                 QStringLiteral("&Rückgängig: Knoten anhängen"));

        // A box of the dialogs themselves.
        e.window.runToolbarKey(QStringLiteral("No such button"));
        const Shown error = e.dialogs.shown().last();
        QCOMPARE(error.caption, QStringLiteral("Fehler"));
        QCOMPARE(error.text, QStringLiteral("Unbekannte Schaltfläche"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
