// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <vector>

namespace quendle {

enum class SortOrder { AToZ, ZToA };

// The children of `parent` (0: the roots) by node index, sorted by label as a person reads
// them: without case, numbers by their value ("file2" before "file10"), in the order of the
// system's language; equal labels keep their order.
std::vector<int> sortedChildren(const Nodes& nodes, int parent, SortOrder order);

}  // namespace quendle
