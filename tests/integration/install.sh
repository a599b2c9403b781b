#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a fresh scratch prefix and checks that every file lands where a
# freedesktop desktop looks for it.
# Usage: install.sh BUILD_DIR CONFIG PREFIX APP_ID WINDOW_ICON
set -uo pipefail
source "$(dirname "$0")/common.sh"
build=$1 config=$2 prefix=$3 app_id=$4 window_icon=$5

rm -rf "$prefix"
if ! cmake --install "$build" --config "$config" --prefix "$prefix"; then
  echo "FAIL: cmake --install" >&2
  exit 1
fi

expected=(
  "bin/quendle"
  "share/applications/$app_id.desktop"
  "share/mime/packages/$app_id.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  "share/metainfo/$app_id.metainfo.xml"
  "share/man/man1/quendle.1.gz"
  "share/doc/quendle/copyright"
  "share/doc/quendle/changelog.gz"
  "share/doc/quendle/changelog.Debian.gz"
  "share/lintian/overrides/quendle"
  "share/quendle/translations/quendle_de.qm"
)
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/quendle" ] || fail "bin/quendle is not executable"

# The installed program finds its translation in its data folder: it answers in German.
usage=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$prefix/bin/quendle" --help | head -n 1)
[ "$usage" = "Aufruf: quendle [Optionen] [Datei]" ] || fail "the installed program speaks no German: $usage"

# Everything installed is expected: no test program, library or header slips in. The
# caches that a direct install refreshes are allowed beside the files.
while IFS= read -r f; do
  rel=${f#"$prefix"/}
  case $rel in
    share/mime/packages/*) ;;
    share/mime/*|share/applications/mimeinfo.cache) continue ;;
  esac
  printf '%s\n' "${expected[@]}" | grep -qxF "$rel" || fail "unexpected file installed: $rel"
done < <(find "$prefix" -type f)

# `man quendle` finds the page the install put there, through the prefix's bin folder on
# PATH as man-db looks (no MANPATH set), and reads it without a warning.
need man man-db
page=$(env -u MANPATH PATH="$prefix/bin:/usr/bin:/bin" man -w quendle 2>&1)
[ "$page" = "$prefix/share/man/man1/quendle.1.gz" ] || fail "man -w quendle gives '$page'"
warnings=$(env -u MANPATH PATH="$prefix/bin:/usr/bin:/bin" MANWIDTH=80 man --warnings quendle 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man quendle warns: $warnings"
env -u MANPATH PATH="$prefix/bin:/usr/bin:/bin" MANWIDTH=80 man quendle 2>/dev/null | grep -q '^NAME' \
  || fail "man quendle shows no NAME section"

# The desktop shows the same picture as the window's title bar.
cmp -s "$window_icon" "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" \
  || fail "installed icon differs from the window icon"

finish
