#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates the installed AppStream metadata, on its own and together with the desktop
# entry and icon installed beside it, and checks that it names this build.
# Usage: metainfo.sh PREFIX APP_ID VERSION
set -uo pipefail
source "$(dirname "$0")/common.sh"
prefix=$1 app_id=$2 version=$3
need appstreamcli appstream
need xmllint libxml2-utils

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || { echo "FAIL: $metainfo missing" >&2; exit 1; }

# Strict: any warning or info fails, pedantic hints are shown too.
appstreamcli validate --no-net --strict --pedantic --explain "$metainfo" \
  || fail "appstreamcli validate"
# The install tree as a whole: the launchable desktop entry and the icon must be there.
appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"

xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
check() {  # WHAT XPATH EXPECTED
  local value
  value=$(xpath "$2")
  [ "$value" = "$3" ] || fail "$1 is '$value', expected '$3'"
}
check id "string(/component/id)" "$app_id"
check launchable "string(/component/launchable[@type='desktop-id'])" "$app_id.desktop"
check "release version" "string(/component/releases/release[1]/@version)" "$version"
check "media type" "string(/component/provides/mediatype)" \
  "$(mime_type_of "$prefix/share/mime/packages/$app_id.xml")"
check binary "string(/component/provides/binary)" "quendle"

date=$(xpath "string(/component/releases/release[1]/@date)")
[[ $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "release date '$date' is not YYYY-MM-DD"

finish
