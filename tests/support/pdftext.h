// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace quendle::test {

// The text of the PDF at `path` as a PDF reader finds it, its pages in their layout and
// separated by form feeds; a null text when pdftotext (poppler-utils, installed by
// scripts/deps.sh) is missing or fails.
inline QString pdfText(const QString& path)
{
    const QString extractor = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (extractor.isEmpty())
        return {};
    QProcess run;
    run.start(extractor, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

}  // namespace quendle::test
