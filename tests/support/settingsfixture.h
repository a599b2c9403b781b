// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quendle::test {

// A settings store of its own in a temporary folder, in the form the program's store takes
// on Linux, so that no test reads or writes the person's real settings.
class TemporarySettings final {
public:
    TemporarySettings() { QStandardPaths::setTestModeEnabled(true); }

    bool isValid() const { return m_dir.isValid(); }
    // A file of the temporary folder, for tree files and the like.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // The store's file.
    QString path() const { return filePath(QStringLiteral("Quendle.conf")); }
    std::unique_ptr<QSettings> store() const
    {
        return std::make_unique<QSettings>(path(), QSettings::IniFormat);
    }
    // The store's file as text, one "key=value" line per key.
    QStringList lines() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Puts `content` in the store's file, as another program might have left it.
    bool write(const QByteArray& content) const
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(content) == content.size();
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace quendle::test
