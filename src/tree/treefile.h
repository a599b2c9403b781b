#pragma once

#include "nodes.h"

#include <QString>

namespace quendle {

// Writes the tree file at `path`: one record per node, in the order of addition.
// Throws Failure; a failed write leaves whatever file was there before as it was.
void WriteTreeFile(const QString& path, const Nodes& nodes);

// Rebuilds one node per item of the tree file at `path` into `nodes`.
// Throws Failure; the nodes rebuilt before the failure stay.
void ReadTreeFile(const QString& path, Nodes& nodes);

}  // namespace quendle
