#include "app/commandline.h"

#include <QCoreApplication>

#include <algorithm>

namespace quendle {

namespace {

constexpr QChar Quote = u'"';

bool separates(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

QStringList splitCommandLine(const QString& commandLine, int& count, int maximum)
{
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
        if (!inWord) {
            if (count == maximum)
                break;
            ++count;
            inWord = true;
        }
        if (c == Quote) {
            if (quoted && i + 1 < length && commandLine.at(i + 1) == Quote) {
                word.append(Quote);
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        word.append(c);
    }
    if (inWord)
        words.append(word);
    return words;
}

QStringList splitCommandLine(int& count, int maximum)
{
    return splitCommandLine(processCommandLine(), count, maximum);
}

QString joinCommandLine(const QStringList& arguments)
{
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString& argument : arguments) {
        const bool plain =
            !argument.isEmpty() && std::none_of(argument.begin(), argument.end(),
                                                [](QChar c) { return separates(c) || c == Quote; });
        if (plain) {
            parts.append(argument);
            continue;
        }
        QString doubled = argument;
        doubled.replace(Quote, QStringLiteral("\"\""));
        parts.append(Quote + doubled + Quote);
    }
    return parts.join(u' ');
}

QString processCommandLine()
{
    if (!QCoreApplication::instance())
        return QString();
    return joinCommandLine(QCoreApplication::arguments().mid(1));
}

}  // namespace quendle
