#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program in a Wayland session of its own: weston, Debian's reference
# compositor, in a private runtime folder, the program on Qt's wayland platform with no X11
# display to fall back to. Weston draws into an X server of its own (Xvfb): its headless
# backend offers no seat, and without a seat no program can own the clipboard.
# Usage: session.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
for tool in Xvfb weston wl-copy wl-paste; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (bash scripts/deps.sh installs it)" >&2; exit 1; }
done

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quendle-wayland.XXXXXX")
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The X server picks a free display and writes its number.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$displayfd" display || { cat "$runtime/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }

socket=wayland-quendle-test
XDG_RUNTIME_DIR=$runtime DISPLAY=":$display" weston --no-config --backend=x11-backend.so \
  --socket="$socket" --idle-time=0 --width=1200 --height=900 >"$runtime/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log" >&2; echo "FAIL: weston did not start" >&2; exit 1; }

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  "$@" || status=$?
[ "$status" -eq 0 ] || { echo "--- weston's log:" >&2; tail -n 20 "$runtime/weston.log" >&2; }
exit "$status"
