#!/usr/bin/env bash
# Builds (Release) and runs every benchmark; each prints its figures beside the peer they compare with.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
build_dir=${BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORLAP_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
for b in "$build_dir"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
