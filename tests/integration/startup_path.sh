#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Opens a tree file whose path holds blanks the way a file manager does, through the
# installed desktop entry, on a private X display; then checks that the start-up question
# names the whole path. The question's text is copied from the message box with Ctrl+C.
# Usage: startup_path.sh PREFIX APP_ID
set -uo pipefail
source "$(dirname "$0")/common.sh"
prefix=$1 app_id=$2
need Xvfb xvfb
need xdotool xdotool
need xclip xclip
need gio libglib2.0-bin
need openbox openbox

scratch=$(mktemp -d)
app="" xvfb="" wm=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  pkill -f "quendle $scratch" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -p "$scratch/home" "$scratch/My Trees"
tree="$scratch/My Trees/fruit bowl.nod"
printf '"Fruit"\r\n"Fruit\\Apple"\r\n' >"$tree"

fifo="$scratch/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <"$fifo" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

# A file manager starts the desktop entry with the file; gio substitutes %f the same way.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" PATH="$prefix/bin:$PATH"
export QT_QPA_PLATFORM=xcb
unset XDG_RUNTIME_DIR
gio launch "$prefix/share/applications/$app_id.desktop" "$tree" &
app=$!

box=$(xdotool search --sync --limit 1 --onlyvisible --name '^Quendle$' 2>/dev/null | head -n 1)
[ -n "$box" ] || { echo "FAIL: no window came up" >&2; exit 1; }
sleep 1
question=""
for _ in 1 2 3 4 5; do
  box=$(xdotool search --onlyvisible --name '^Quendle$' | tail -n 1)
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key ctrl+c
  sleep 0.5
  question=$(xclip -o -selection clipboard 2>/dev/null)
  [ -n "$question" ] && break
done

expected="File is: $tree"
case "$question" in
  *"$expected"*"Open file ?"*) ;;
  *) fail "the start-up question was: '$question', expected it to name '$tree'" ;;
esac
xdotool key Escape
finish
