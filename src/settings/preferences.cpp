// SPDX-License-Identifier: MIT
#include "settings/preferences.h"

namespace quendle {

// Setters that store and signal only a real change: an equal font or list emits nothing, while the
// first font does.
void Preferences::setTreeFont(const QFont& font)
{
    if (m_treeFont && *m_treeFont == font)
        return;
    m_treeFont = font;
    emit treeFontChanged(font);
}

void Preferences::setRecentFiles(const QStringList& files)
{
    if (files == m_recentFiles)
        return;
    m_recentFiles = files;
    emit recentFilesChanged();
}

}  // namespace quendle
