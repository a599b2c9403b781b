#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs bench_accessibility as a person with a screen reader runs the editor: on a private X
# display (Xvfb) with the AT-SPI bus of a D-Bus session, accessibility always on.
#   bash bench/run-accessibility.sh [rounds] [nodes]   (from the project's root, after building)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${QUENDLE_BENCH_BUILD:-$here/../build}/bench/bench_accessibility
rounds=${1:-5}
nodes=${2:-32767}
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately & launcher=$!
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb xvfb-run -a "$0" "$1" "$2"; status=$?
  kill $launcher 2>/dev/null
  exit $status' "$bench" "$rounds" "$nodes"
