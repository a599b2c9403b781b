// SPDX-License-Identifier: MIT
#pragma once

#include "settings/printoptions.h"

#include <QFont>
#include <QObject>
#include <QStringList>

#include <optional>

namespace quendle {

// What holds for every window of the program: the tree font, the tree files last opened
// or saved, and the options of Print and Export. The program has one; every window's
// commands read and change it, and every window follows it.
class Preferences final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The font of every tree; none until one is chosen or loaded.
    const std::optional<QFont>& treeFont() const { return m_treeFont; }
    void setTreeFont(const QFont& font);
    // The tree files last opened or saved, newest first, for Open Recent.
    const QStringList& recentFiles() const { return m_recentFiles; }
    void setRecentFiles(const QStringList& files);
    // How Print and Export set the tree out.
    const PrintOptions& printOptions() const { return m_printOptions; }
    void setPrintOptions(const PrintOptions& options) { m_printOptions = options; }

signals:
    void treeFontChanged(const QFont& font);
    void recentFilesChanged();

private:
    std::optional<QFont> m_treeFont;
    QStringList m_recentFiles;
    PrintOptions m_printOptions;
};

}  // namespace quendle
