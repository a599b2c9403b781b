// SPDX-License-Identifier: MIT
#pragma once

#include "tree/findquery.h"

#include <QSettings>

namespace quendle {

// The find bar's boxes from the "Find" section of `store`: each key missing, or whose text
// does not convert, leaves its box off.
FindOptions loadFindOptions(QSettings& store);
// Writes the boxes' keys ("True" or "False") and syncs the store.
void saveFindOptions(QSettings& store, const FindOptions& options);

}  // namespace quendle
