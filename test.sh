#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test.
#   ./test.sh                       default build in build/
#   BUILD_DIR=build-asan CMAKE_ARGS=-DVORLAP_SANITIZE=ON ./test.sh
#   CTEST_ARGS="-L unit" ./test.sh  a subset
#   JOBS=4 ./test.sh                parallel build and test jobs (default: the number of processors)
set -euo pipefail
case $0 in */*) cd "${0%/*}" ;; esac
. scripts/entry.sh
scripts/setup
build_dir=${BUILD_DIR:-build}
count_processors
jobs=${JOBS:-$processor_count}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$jobs"
# shellcheck disable=SC2086
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" ${CTEST_ARGS:-}
