#!/bin/sh
# Sets up a fresh machine, builds and runs every test.
#   ./test.sh                       default build in build/
#   BUILD_DIR=build-asan CMAKE_ARGS=-DVORLAP_SANITIZE=ON ./test.sh
#   CTEST_ARGS="-L unit" ./test.sh  a subset
#   JOBS=4 ./test.sh                parallel build and test jobs (default: the number of processors)
# Plain sh, and each stage through `stage`, so that the first Ctrl-C ends it (scripts/stage.sh).
set -eu
case $0 in */*) cd "${0%/*}" ;; esac
. scripts/stage.sh
stage scripts/setup
build_dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
# shellcheck disable=SC2086
stage cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} >/dev/null
stage cmake --build "$build_dir" -j"$jobs"
# shellcheck disable=SC2086
stage ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" ${CTEST_ARGS:-}
