#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build directory with CPack, checks its control fields
# and its contents, and has lintian check it as Debian checks its own.
# Usage: debian_package.sh BUILD_DIR OUT_DIR APP_ID
set -uo pipefail
source "$(dirname "$0")/common.sh"
build=$1 out=$2 app_id=$3
need cpack cmake
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need file file
need lintian lintian

[ -f "$build/CPackConfig.cmake" ] || { echo "FAIL: $build/CPackConfig.cmake missing: packaging not configured" >&2; exit 1; }
rm -rf "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1; then
  cat "$out.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
debs=("$out"/quendle_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one quendle_*.deb in $out" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quendle ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
[ -n "$(field Description)" ] || fail "no Description"

# dpkg-shlibdeps found the Qt, C++ and HTML parser (libgumbo) libraries the program links;
# the SVG icon engine, a plugin, is named by hand.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 libgumbo1 libqt6svg6; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

# Everything lives under /usr, in the places the freedesktop caches watch.
contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')
for f in \
  /usr/bin/quendle \
  "/usr/share/applications/$app_id.desktop" \
  "/usr/share/mime/packages/$app_id.xml" \
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "/usr/share/metainfo/$app_id.metainfo.xml" \
  /usr/share/man/man1/quendle.1.gz \
  /usr/share/doc/quendle/copyright \
  /usr/share/doc/quendle/changelog.gz \
  /usr/share/doc/quendle/changelog.Debian.gz \
  /usr/share/quendle/translations/quendle_de.qm; do
  grep -qxF "$f" <<<"$contents" || fail "package lacks $f"
done
outside=$(grep -v -e '^/$' -e '^/usr/' -e '^/usr$' <<<"$contents")
[ -z "$outside" ] || fail "files outside /usr: $outside"
! grep -q '^/usr/local' <<<"$contents" || fail "files under /usr/local"

# The triggers of shared-mime-info, desktop-file-utils and hicolor-icon-theme refresh the
# caches; the package brings no maintainer scripts of its own.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||')
for script in preinst postinst prerm postrm; do
  ! grep -qxF "$script" <<<"$control" || fail "unexpected maintainer script $script"
done

# The program is stripped.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
file "$tmp/usr/bin/quendle" | grep -q ', stripped' || fail "/usr/bin/quendle is not stripped"

# The newest entry of the package's changelog is this very version.
zcat "$tmp/usr/share/doc/quendle/changelog.Debian.gz" >"$tmp/changelog.Debian"
logged=$(dpkg-parsechangelog -l "$tmp/changelog.Debian" -S Version)
[ "$logged" = "$(field Version)" ] \
  || fail "changelog.Debian's newest entry is $logged, the package is $(field Version)"

# No address of the domains kept for examples stands in for a real one.
placeholders=$( {
  dpkg-deb -f "$deb"
  grep -rIh . "$tmp/usr"
  zcat "$tmp"/usr/share/doc/quendle/*.gz "$tmp"/usr/share/man/man1/*.gz
} | grep -oiE '[^ <>"]*example\.(org|com|net)[^ <>"]*' | sort -u)
[ -z "$placeholders" ] || fail "placeholder addresses: $placeholders"

# Any error or warning of lintian fails. It needs no network; --allow-root spares the
# complaint it prints when run as root.
report=$(lintian --allow-root --no-cfg --display-info "$deb" 2>&1)
status=$?
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
  printf '%s\n' "$report" >&2
  fail "lintian (exit status $status)"
fi

finish
