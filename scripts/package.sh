#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of Quendle in build-package/ and prints its path.
# Install it with:  sudo apt-get install ./build-package/quendle_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUENDLE_TESTS=OFF -DQUENDLE_BENCH=OFF >&2
cmake --build "$build" >&2
rm -f "$build"/quendle_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build" >&2
deb=$(ls "$build"/quendle_*.deb)
echo "$PWD/$deb"
