# SPDX-License-Identifier: MIT
# Helpers shared by the install checks. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the script: non-zero when any check failed.
finish() {
  if [ "${failures:-0}" -gt 0 ]; then
    echo "${failures} check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# need TOOL PACKAGE: stops at once when a tool the check runs is missing.
need() {
  command -v "$1" >/dev/null 2>&1 || { echo "FAIL: $1 not found (Debian package $2)" >&2; exit 1; }
}

# desktop_value FILE KEY: the value of KEY in the [Desktop Entry] group.
desktop_value() {
  awk -v key="$2" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

# mime_type_of FILE: the MIME type defined by a shared-mime-info package file.
mime_type_of() {
  sed -n 's/.*<mime-type[^>]* type="\([^"]*\)".*/\1/p' "$1" | head -n 1
}

failures=0
