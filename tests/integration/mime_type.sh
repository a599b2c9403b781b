#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a MIME database in the scratch prefix from the installed type and asks GIO, as a
# file manager does, what tree files and their look-alikes are, and which program opens them.
# Usage: mime_type.sh PREFIX APP_ID
set -uo pipefail
source "$(dirname "$0")/common.sh"
prefix=$1 app_id=$2
need xmllint libxml2-utils
need update-mime-database shared-mime-info
need update-desktop-database desktop-file-utils
need gio libglib2.0-bin

package=$prefix/share/mime/packages/$app_id.xml
[ -f "$package" ] || { echo "FAIL: $package missing" >&2; exit 1; }
xmllint --noout "$package" || fail "xmllint: $package is not well-formed"
type=$(mime_type_of "$package")
[ -n "$type" ] || { echo "FAIL: no type defined in $package" >&2; exit 1; }

# A private view of the world: the scratch prefix before the system's data, its programs
# first on the path, and an empty per-user directory so that the user's own types and
# associations play no part.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/files/My Trees"
export XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$prefix/share:/usr/share PATH=$prefix/bin:$PATH

# A direct install refreshes the prefix's caches itself; what it left must know the type.
mime=$prefix/share/mime
if [ -f "$mime/globs2" ]; then
  grep -qF ":$type:*.nod" "$mime/globs2" || fail "MIME database left by the install lacks $type"
fi
if [ -f "$prefix/share/applications/mimeinfo.cache" ]; then
  grep -qxF "$type=$app_id.desktop;" "$prefix/share/applications/mimeinfo.cache" \
    || fail "desktop entry cache left by the install does not give $type to $app_id.desktop"
fi

# update-mime-database warns about mistakes in the package file and still succeeds;
# a warning counts as a failure here.
report=$(update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database failed"
[ -z "$report" ] || fail "update-mime-database reported: $report"

grep -qxF "50:$type:*.nod" "$mime/globs2" || fail "globs2 has no '*.nod' line for $type"
grep -qxF "$type text/plain" "$mime/subclasses" || fail "$type is not a sub-class of text/plain"
grep -q "<comment>..*</comment>" "$mime/${type}.xml" || fail "$type has no comment"

content_type() {
  gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'
}

# name | contents | expected type ("!type": anything else). An empty file is left out:
# GIO calls every empty file text/plain, whatever its name.
cases=(
  "tree.nod|\"Fruit\"\r\n\"Fruit\\\\Apple\"\r\n|$type"
  "My Trees/with blanks.nod|\"a b\"\r\n|$type"
  "LOUD.NOD|\"Root\"\r\n|$type"
  "non-latin.nod|\"Дерево\"\r\n\"Дерево\\\\木\"\r\n|$type"
  "tree.nod.txt|\"Root\"\r\n|text/plain"
  "tree.node|\"Root\"\r\n|!$type"
  "nod|\"Root\"\r\n|!$type"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name contents expected <<<"$c"
  file=$work/files/$name
  printf "$contents" >"$file"
  got=$(content_type "$file")
  if [[ $expected == !* ]]; then
    [ -n "$got" ] && [ "$got" != "${expected#!}" ] || fail "'$name' is '$got', expected anything but ${expected#!}"
  else
    [ "$got" = "$expected" ] || fail "'$name' is '$got', expected $expected"
  fi
done

# The desktop entry installed beside the type is offered for it, once the desktop entry
# cache is built as the package's trigger builds it.
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database failed"
handlers=$(gio mime "$type" 2>/dev/null)
grep -qF "$app_id.desktop" <<<"$handlers" || fail "no registered application for $type: $handlers"

finish
