#!/usr/bin/env bash
# Builds (Release) and runs every benchmark; each prints its figures beside the peer they compare with.
# Options go to every benchmark (relative paths mean the folder you call it from). JOBS=N sets the
# build's parallel jobs (default: the number of processors), BUILD_DIR the build folder.
set -euo pipefail
case $0 in */*) repo=${0%/*} ;; *) repo=. ;; esac
. "$repo/scripts/entry.sh"
case $repo in /*) ;; *) repo=$PWD/$repo ;; esac
repo=${repo%/.}
count_processors
"$repo/scripts/setup"
build_dir=${BUILD_DIR:-build-release}
case $build_dir in /*) ;; *) build_dir=$repo/$build_dir ;; esac
cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORLAP_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"${JOBS:-$processor_count}"
for b in "$build_dir"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== ${b##*/}"
  "$b" "$@"
done
