#!/bin/sh
# Builds (Release) and runs every benchmark; each prints its figures beside the peer they compare with.
# Options go to every benchmark (relative paths mean the folder you call it from). JOBS=N sets the
# build's parallel jobs (default: the number of processors), BUILD_DIR the build folder.
# Plain sh, and each stage through `stage`, so that the first Ctrl-C ends it (scripts/stage.sh).
set -eu
case $0 in */*) repo=${0%/*} ;; *) repo=. ;; esac
case $repo in /*) ;; *) repo=$PWD/$repo ;; esac
repo=${repo%/.}
. "$repo/scripts/stage.sh"
stage "$repo/scripts/setup"
build_dir=${BUILD_DIR:-build-release}
case $build_dir in /*) ;; *) build_dir=$repo/$build_dir ;; esac
stage cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORLAP_BENCH=ON >/dev/null
stage cmake --build "$build_dir" -j"${JOBS:-$(nproc)}"
for b in "$build_dir"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== ${b##*/}"
  stage "$b" "$@"
done
