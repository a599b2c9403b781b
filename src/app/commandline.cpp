// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace quendle {

namespace {

// Converts between a command line as one string and its separate words, and sorts out a program's
// options before start-up goes on. The reader registers its own options and Qt's with a
// QCommandLineParser, lets it parse, and returns early with a text for a bad option, for help or
// for the version. Otherwise it packs the remaining arguments into one string with
// joinCommandLine, in the quoting that splitCommandLine undoes. The two must therefore agree on
// separators and quotes.
constexpr QChar Quote = u'"';

// Used for splitting and for deciding what to quote, so a separator added here is handled on both
// sides. A newline is none: it stays inside its word, unquoted.
bool separates(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

QStringList splitCommandLine(const QString& commandLine, int& count, int maximum)
{
    // A negative limit would never equal the count below and so would mean no limit at all; as 0
    // it takes no words.
    maximum = std::max(maximum, 0);
    QStringList words(1);
    count = 0;
    bool inWord = false;
    bool quoted = false;
    QString word;
    const qsizetype length = commandLine.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = commandLine.at(i);
        if (!quoted && separates(c)) {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        // A word begins before its first character is looked at, so an opening quote alone starts
        // one: "" counts as an empty word. At the limit the scan stops with inWord false, and
        // nothing more is appended after the loop.
        if (!inWord) {
            if (count == maximum)
                break;
            ++count;
            inWord = true;
        }
        if (c == Quote) {
            // Only inside a stretch does a pair stand for a quote. In """a" the first quote opens,
            // the next two give one quote, and the last closes, leaving "a as the word.
            if (quoted && i + 1 < length && commandLine.at(i + 1) == Quote) {
                word.append(Quote);
                ++i;
            } else {
                // The word goes on across the quote, so a"b c"d is the single word ab cd.
                quoted = !quoted;
            }
            continue;
        }
        word.append(c);
    }
    // The last word has no separator after it to end it. A quote left open runs to the end of the
    // string, and its word is kept too.
    if (inWord)
        words.append(word);
    return words;
}

QString joinCommandLine(const QStringList& arguments)
{
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString& argument : arguments) {
        // An empty argument must be quoted, or it would vanish between two blanks when split.
        const bool plain =
            !argument.isEmpty() && std::none_of(argument.begin(), argument.end(),
                                                [](QChar c) { return separates(c) || c == Quote; });
        if (plain) {
            parts.append(argument);
            continue;
        }
        QString doubled = argument;
        // Doubled before the outer quotes are put on, which must stay single: an argument of one
        // quote becomes four.
        doubled.replace(Quote, QStringLiteral("\"\""));
        parts.append(Quote + doubled + Quote);
    }
    return parts.join(u' ');
}

namespace {

// The options QGuiApplication and QApplication take from the command line themselves, with
// a value or without: they reach Qt unchanged and are no unknown options here.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "session",
                                          "display",
                                          "geometry",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger",
                                          "title",
                                          "name",
                                          "visual",
                                          "ncols",
                                          "cmap",
                                          "fn",
                                          "font",
                                          "bg",
                                          "background",
                                          "fg",
                                          "foreground",
                                          "btn",
                                          "button",
                                          "im",
                                          "inputstyle"};
const char* const QtOptionsAlone[] = {"reverse", "widgetcount", "nograb",
                                      "dograb",  "sync",        "testability"};

}  // namespace

CommandLineOptions readCommandLineOptions(const QStringList& arguments, const QString& version)
{
    QCommandLineParser parser;
    // Qt's own options are written with one dash: "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "quendle::CommandLine", "An editor of trees of short text labels."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("quendle::CommandLine", "Show this help and end."));
    const QCommandLineOption showVersion(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("quendle::CommandLine", "Show the version and end."));
    parser.addOption(help);
    parser.addOption(showVersion);
    for (const char* name : QtOptionsWithValue) {
        // The value name makes the parser take the next argument as the option's value; otherwise
        // "offscreen" in "-platform offscreen" would count as a file.
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtOptionsAlone) {
        // The braces matter: with parentheses this line would declare a function named option.
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        //: The argument's name in the list of arguments, as the usage line names it.
        QCoreApplication::translate("quendle::CommandLine", "file"),
        QCoreApplication::translate("quendle::CommandLine",
                                    "A tree file (.nod) to open. After \"--\" a name that "
                                    "begins with \"-\" is a file too."),
        QStringLiteral("[file]"));

    // Qt writes the program's name as it was started, or a placeholder with no application
    // yet: the usage names the program as a person types it.
    const auto usage = [&parser] {
        QString text = parser.helpText();
        // Drops the first line of the help text, Qt's own usage line. Without a newline indexOf
        // gives -1, and nothing is removed.
        text.remove(0, text.indexOf(u'\n') + 1);
        //: "quendle" is the program's name as it is typed.
        return QCoreApplication::translate("quendle::CommandLine",
                                           "Usage: quendle [options] [file]") +
               u'\n' + text;
    };

    CommandLineOptions options;
    // parse() only reports failure, where process() would print and end the program itself; the
    // caller gets to act on the result.
    if (!parser.parse(arguments)) {
        options.action = CommandLineOptions::Action::Refuse;
        options.exitCode = 2;
        const QStringList unknown = parser.unknownOptionNames();
        // Stands for errors other than an unknown option, such as a missing value.
        QString what = parser.errorText();
        if (!unknown.isEmpty()) {
            // As it was written, with its dashes.
            QString written = unknown.first();
            for (const QString& argument : arguments.mid(1)) {
                // What follows "--" is no option, so it can't be the one refused.
                if (argument == u"--")
                    break;
                QString name = argument;
                while (name.startsWith(u'-'))
                    name.remove(0, 1);
                // The parser reports the name without dashes or value: for "--foo=1" it gives
                // "foo", and the message shows "--foo".
                if (name.section(u'=', 0, 0) == unknown.first()) {
                    written = argument.section(u'=', 0, 0);
                    break;
                }
            }
            what = QCoreApplication::translate("quendle::CommandLine", "unknown option '%1'")
                       .arg(written);
        }
        options.text = QStringLiteral("quendle: ") + what + u'\n' + usage();
        return options;
    }
    // Help is looked at first, so it wins when the version is asked for as well.
    if (parser.isSet(help)) {
        options.action = CommandLineOptions::Action::ShowHelp;
        options.text = usage();
        return options;
    }
    if (parser.isSet(showVersion)) {
        options.action = CommandLineOptions::Action::ShowVersion;
        options.text = QStringLiteral("Quendle ") + version + u'\n';
        return options;
    }
    // The action is still Run here. A file named my tree.nod is passed on in quotes and so stays
    // one word; with no file the string is empty.
    options.commandLine = joinCommandLine(parser.positionalArguments());
    return options;
}

}  // namespace quendle
