#!/usr/bin/env bash
# Builds the tree file reader's fuzzer and runs it from the seed corpus for a bounded
# time: fuzz/run.sh [seconds], 60 by default. Exits non-zero on any crash, leak or
# timeout; the input that caused it is kept in the build folder's artifacts/.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${QUENDLE_FUZZ_BUILD:-$here/../build-fuzz}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# The fuzzer adds the inputs it finds to its corpus: work on a copy.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$here"/corpus/* "$corpus"/
mkdir -p "$build/artifacts"

"$build/fuzz_reader" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1
