#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Quendle with its tests and runs the whole suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
export QT_QPA_PLATFORM=offscreen
# Side by side: every test has a home of its own (tests/CMakeLists.txt).
ctest --test-dir build --output-on-failure -j"$(nproc)"
