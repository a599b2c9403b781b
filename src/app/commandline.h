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

// The same over this process's command-line string.
QStringList splitCommandLine(int& count, int maximum = 10);

// The command-line string for arguments handed over one by one: joined by blanks, and each
// one that is empty or holds a blank, a tab or a double quote put in double quotes, its own
// double quotes doubled, so that splitCommandLine gives every argument back unchanged.
QString joinCommandLine(const QStringList& arguments);

// This process's arguments after the program's name, as one command-line string.
QString processCommandLine();

}  // namespace quendle
