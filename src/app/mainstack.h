// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace quendle {

// The stack the main thread may grow to. Qt's tree view lays out expanded rows with one
// call per level, about 500 bytes a level, so a chain of 32767 nodes needs some 16 MiB:
// twice the usual 8 MiB, which this leaves room for four times over.
inline constexpr std::size_t MainStackBytes = std::size_t(64) << 20;

// Lets the main thread's stack grow to `bytes`, as far as the hard limit allows; a larger
// limit is kept. Call it first thing in main(), on the main thread. Returns the limit now
// in force (0: unknown, as on a platform that sets the stack size when linking).
std::size_t reserveMainStack(std::size_t bytes = MainStackBytes);

}  // namespace quendle
