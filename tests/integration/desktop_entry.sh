#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates the installed desktop entry and checks that it points at what was installed
# with it: the program, the icon and the tree-file type.
# Usage: desktop_entry.sh PREFIX APP_ID
set -uo pipefail
source "$(dirname "$0")/common.sh"
prefix=$1 app_id=$2
need desktop-file-validate desktop-file-utils

entry=$prefix/share/applications/$app_id.desktop
[ -f "$entry" ] || { echo "FAIL: $entry missing" >&2; exit 1; }

# Errors fail the validator; hints and warnings fail here too.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: errors"
[ -z "$report" ] || fail "desktop-file-validate reported: $report"

check_key() {  # KEY EXPECTED
  local value
  value=$(desktop_value "$entry" "$1")
  [ "$value" = "$2" ] || fail "$1 is '$value', expected '$2'"
}
check_key Type Application
check_key Name Quendle
check_key Exec "quendle %f"
check_key Icon "$app_id"

[ -n "$(desktop_value "$entry" GenericName)" ] || fail "GenericName missing"
[ -n "$(desktop_value "$entry" Comment)" ] || fail "Comment missing"
[ -n "$(desktop_value "$entry" Categories)" ] || fail "Categories missing"

# The program named by Exec is the one installed beside the entry.
program=$(desktop_value "$entry" Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$program" ] || fail "Exec names $program, not installed in bin"

# The icon name resolves in the hicolor theme that was installed.
icon=$(desktop_value "$entry" Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no hicolor icon named $icon"

# The entry claims the type that the MIME package defines, and only that.
defined=$(mime_type_of "$prefix/share/mime/packages/$app_id.xml")
[ -n "$defined" ] || fail "no type defined in the MIME package"
check_key MimeType "$defined;"

finish
