#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Quendle and starts it; an optional argument names a tree file to open.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quendle
exec ./build/src/app/quendle "$@"
