#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzers and runs each from its seed corpus for a bounded time: fuzz/run.sh
# [seconds], each target that many seconds, 60 by default, the last third of them with
# inputs of up to 1 MiB. The tree file reader works from corpus/, the OPML, indented text,
# clipboard and HTML readers from corpus-opml/, corpus-indented/, corpus-clipboard/ and
# corpus-html/. Exits non-zero when any target found a crash, leak or timeout; the input
# that caused it is kept in the build folder's artifacts/, named after the target.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${QUENDLE_FUZZ_BUILD:-$here/../build-fuzz}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# The fuzzer adds the inputs it finds to its corpus: work on copies.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"

status=0
for pair in reader:corpus opml:corpus-opml indented:corpus-indented clipboard:corpus-clipboard \
    html:corpus-html; do
  target=fuzz_${pair%%:*}
  corpus=$work/${pair#*:}
  mkdir -p "$corpus"
  cp "$here/${pair#*:}"/* "$corpus"/
  # Two thirds of the time with the fuzzer's own small inputs, the rest with inputs of up to
  # 1 MiB, where a reader whose cost grows with the square of its input shows (a timeout).
  short=$(( seconds * 2 / 3 )); long=$(( seconds - short ))
  "$build/$target" "$corpus" \
    -max_total_time="$short" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 || status=1
  "$build/$target" "$corpus" -max_len=1048576 \
    -max_total_time="$long" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 || status=1
done
exit $status
