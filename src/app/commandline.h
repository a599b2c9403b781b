// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace quendle {

// Splits a command-line string into words. Blanks and tabs separate words, a run of them
// like a single one. A double quote opens or closes a quoted stretch, in which blanks and
// tabs belong to the word; the quotes themselves are not part of it, and inside a stretch
// two double quotes in a row stand for one. The list runs from 0 to `count`: element 0 is
// empty, elements 1 to `count` hold the words in order. At most `maximum` words are taken;
// scanning stops where the first word beyond them begins.
QStringList splitCommandLine(const QString& commandLine, int& count, int maximum = 10);

// The command-line string for arguments handed over one by one: joined by blanks, and each
// one that is empty or holds a blank, a tab or a double quote put in double quotes, its own
// double quotes doubled, so that splitCommandLine gives every argument back unchanged.
QString joinCommandLine(const QStringList& arguments);

// What the options of a command line ask for, read before any window or display is needed.
struct CommandLineOptions {
    enum class Action {
        Run,          // start the editor on `file` (empty: none)
        ShowVersion,  // print `text` on standard output and end with `exitCode` 0
        ShowHelp,     // the same, with the usage
        Refuse,       // print `text` on standard error and end with `exitCode` 2
    };
    Action action = Action::Run;
    // The command line of the file to open, for the start-up to split as it splits any:
    // the arguments that are no options, each kept whole.
    QString commandLine;
    QString text;
    int exitCode = 0;
};

// Reads `arguments` (the program's name first): --help and -h, --version and -v, and the
// options Qt's GUI takes itself (-platform, -style, ... ), which are passed over here. "--"
// ends the options, so that a file whose name begins with "-" can be opened. `version` is
// what --version prints after the program's title.
CommandLineOptions readCommandLineOptions(const QStringList& arguments, const QString& version);

}  // namespace quendle
