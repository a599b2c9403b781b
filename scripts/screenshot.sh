#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes docs/screenshot.png: the built editor with docs/sample.nod open and expanded, on a
# private X display with a window manager, as a person sees it.
#   bash scripts/screenshot.sh [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
bash scripts/deps.sh
need=()
command -v import >/dev/null 2>&1 || need+=(imagemagick)
command -v xwininfo >/dev/null 2>&1 || need+=(x11-utils)
if [ ${#need[@]} -gt 0 ]; then
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q --no-install-recommends "${need[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quendle

# Settings of its own, so the window opens at its built size.
home=$(mktemp -d)
trap 'kill ${app:-} ${wm:-} ${xvfb:-} 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fifo=$home/display; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <"$fifo"
export DISPLAY=:$display
openbox >/dev/null 2>&1 & wm=$!
sleep 0.5
build/src/app/quendle "$PWD/docs/sample.nod" & app=$!
# "Open file ?" and then "Expand all nodes ?": OK to both.
for _ in 1 2; do
  sleep 1
  xdotool key Return
done
sleep 1
window=$(xdotool search --sync --onlyvisible --name '^Quendle$' | head -1)
xdotool windowsize "$window" 420 360
sleep 0.5
# The second node selected, so the picture shows a selection too.
xdotool key Down
sleep 0.5
# The window's client area, menu bar included, cut from the whole screen.
geometry() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
import -window root -crop "$(geometry Width)x$(geometry Height)+$(geometry 'Absolute upper-left X')+$(geometry 'Absolute upper-left Y')" +repage "$out"
kill "$app" && wait "$app" 2>/dev/null || true
app=
echo "saved $out"
