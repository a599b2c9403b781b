// SPDX-License-Identifier: MIT
#pragma once

// Outlines as tests spell them out, and what their property tests share.
#include "tree/outline.h"

#include <QStringList>

namespace quendle::test {

// The outline as one line per entry: a '>' per level, then the label.
inline QStringList lines(const Outline& outline)
{
    QStringList lines;
    for (const OutlineEntry& entry : outline)
        lines << QString(entry.depth, u'>') + entry.label;
    return lines;
}

// The outline such lines spell: "A", then ">B" for a child of the entry before.
inline Outline outlineOfLines(const QStringList& lines)
{
    Outline outline;
    for (const QString& line : lines) {
        int depth = 0;
        while (depth < line.size() && line[depth] == u'>')
            ++depth;
        outline.push_back({depth, line.mid(depth)});
    }
    return outline;
}

// A chain of `length` nodes, each the only child of the one before.
inline Outline chain(int length)
{
    Outline outline;
    for (int i = 0; i < length; ++i)
        outline.push_back({i, QString::number(i)});
    return outline;
}

// The first seed of the property tests; QUENDLE_TEST_SEED picks another run of seeds.
inline quint32 baseSeed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QUENDLE_TEST_SEED").toUInt(&ok);
    return ok ? seed : 1;
}

}  // namespace quendle::test
