// SPDX-License-Identifier: MIT
// The translation for the person's language: where it is looked for, and the window, the
// commands and the program speaking it. QUENDLE_TEST_TRANSLATIONS is the folder beside the
// built program that holds its translations, German among them.
#include "app/translations.h"
#include "support/editorfixture.h"
#include "window/findbar.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

namespace {

const QString German = QStringLiteral(QUENDLE_TEST_TRANSLATIONS "/quendle_de.qm");

// The access key of a menu item's text, lower case: the letter after a lone "&"; none when
// the text has none.
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Where two items of `items` (a menu's, or the menu bar's), shown or hidden, share an access
// key: "menu: key in "A", "B"", one line a key; and the same of each submenu.
QStringList sharedAccessKeys(const QString& menu, const QList<QAction*>& items)
{
    QStringList shared;
    std::map<QChar, QStringList> byKey;
    for (const QAction* item : items) {
        if (item->isSeparator())
            continue;
        if (const QChar key = accessKey(item->text()); !key.isNull())
            byKey[key].append(item->text());
        if (const QMenu* submenu = item->menu())
            shared += sharedAccessKeys(menu + QStringLiteral(" → ") + submenu->title(),
                                       submenu->actions());
    }
    for (const auto& [key, texts] : byKey) {
        if (texts.size() > 1)
            shared.append(QStringLiteral("%1: %2 in \"%3\"")
                              .arg(menu, key, texts.join(QStringLiteral("\", \""))));
    }
    return shared;
}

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

        // A question a command asks, and its answer heard.
        e.tree().selectNode(1);
        e.dialogs.ok();
        e.commands.edit().deleteNode();
        const Shown question = e.dialogs.shown().last();
        QCOMPARE(question.caption, QStringLiteral("Knoten löschen"));
        QCOMPARE(question.text,
                 QStringLiteral("Der ausgewählte Knoten wird gelöscht. Fortfahren?"));
        QCOMPARE(e.tree().count(), 0);

        // Qt's own buttons, from Qt's translation.
        const QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
        QCOMPARE(qtButtons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    void german_menuTitles_data()
    {
        QTest::addColumn<MenuId>("menu");
        QTest::addColumn<QString>("title");
        QTest::newRow("Nodes") << MenuId::Nodes << QStringLiteral("&Knoten");
        QTest::newRow("Edit") << MenuId::Edit << QStringLiteral("&Bearbeiten");
        QTest::newRow("View") << MenuId::View << QStringLiteral("&Ansicht");
        QTest::newRow("Params") << MenuId::Params << QStringLiteral("&Einstellungen");
        QTest::newRow("Help") << MenuId::Help << QStringLiteral("&Hilfe");
        QTest::newRow("Edit → Move") << MenuId::Move << QStringLiteral("Verschie&ben");
        QTest::newRow("Edit → Sort") << MenuId::Sort << QStringLiteral("S&ortieren");
        QTest::newRow("Nodes → Open Recent")
            << MenuId::Recent << QStringLiteral("Zuletzt &geöffnet");
    }

    void german_menuTitles()
    {
        QFETCH(MenuId, menu);
        QFETCH(QString, title);
        const Translations translations(QLocale(QStringLiteral("de_DE")),
                                        {QStringLiteral(QUENDLE_TEST_TRANSLATIONS)});
        Editor e;
        QCOMPARE(e.window.menu(menu)->title(), title);
    }

    // Alt and a letter opens one menu of the bar, and then one item of the menu: in German too
    // no two share their letter.
    void german_accessKeysDifferWithinEachMenu()
    {
        const Translations translations(QLocale(QStringLiteral("de_DE")),
                                        {QStringLiteral(QUENDLE_TEST_TRANSLATIONS)});
        Editor e;
        QCOMPARE(e.window.menu(MenuId::Nodes)->title(), QStringLiteral("&Knoten"));
        const QStringList shared =
            sharedAccessKeys(QStringLiteral("menu bar"), e.window.menuBar()->actions());
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));

        // The find bar's keys are heard beside the menu bar's: none may be both.
        std::map<QChar, QString> taken;
        for (const QAction* title : e.window.menuBar()->actions()) {
            if (const QChar key = accessKey(title->text()); !key.isNull())
                taken[key] = title->text();
        }
        for (const QAbstractButton* button : e.window.findBar()->findChildren<QAbstractButton*>()) {
            const QChar key = accessKey(button->text());
            QVERIFY2(key.isNull() || !taken.count(key),
                     qPrintable(button->text() + QStringLiteral(" and ") + taken[key]));
            if (!key.isNull())
                taken[key] = button->text();
        }
    }

    // The program started in a terminal, as a person of that language starts it: the build
    // put its translation where it looks, and Qt's comes from Qt.
    void program_speaksTheLanguageOfItsEnvironment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("German") << "de_DE.UTF-8"
                                << QStringList{QStringLiteral("Aufruf: quendle [Optionen] [Datei]"),
                                               QStringLiteral("Optionen:")};
        QTest::newRow("English") << "C.UTF-8"
                                 << QStringList{QStringLiteral("Usage: quendle [options] [file]"),
                                                QStringLiteral("Options:")};
    }

    void program_speaksTheLanguageOfItsEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), language);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENDLE_PROGRAM), {QStringLiteral("--help")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList written = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(written.contains(line), qPrintable(written.join(u'\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
