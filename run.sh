#!/bin/sh
# Sets up a fresh machine, builds the library (Release), packs sample/ and boots it in the desktop
# host. Options go to the host, for example:
#   ./run.sh --frames 120 --screenshot 100:title.png --key 60:66 --size 1280x720
# Relative paths in options mean the folder you call it from. Without --package the packed sample
# is used; without --writable, out/writable. JOBS=N sets the build's parallel jobs (default: the
# number of processors), BUILD_DIR the build folder (default build-release).
# Plain sh, and each stage through `stage`, so that the first Ctrl-C ends it (scripts/stage.sh).
set -eu
case $0 in */*) repo=${0%/*} ;; *) repo=. ;; esac
case $repo in /*) ;; *) repo=$PWD/$repo ;; esac
repo=${repo%/.}
. "$repo/scripts/stage.sh"

for a in "$@"; do
  if [ "$a" = --help ] || [ "$a" = -h ]; then
    cat "$repo/host/usage.txt"
    echo "./run.sh builds and packs first; JOBS=N (default: the number of processors), BUILD_DIR=DIR (default build-release)."
    exit 0
  fi
done

say() { echo "run.sh: $*" >&2; }
out=$repo/out
build_dir=${BUILD_DIR:-build-release}
case $build_dir in /*) ;; *) build_dir=$repo/$build_dir ;; esac
jobs=${JOBS:-$(nproc)}
package=$out/sample-package
# The defaults come first, so that the host reads the caller's options as they were written, and
# the caller's --package or --writable wins over them.
set -- --package "$package" --writable "$out/writable" "$@"

# A bad option is reported before set-up, the build and the packing, by the host's own rules: the
# built host's option check, when that build is not older than the rules and its JVM is there.
# Otherwise (a first run, say) the host reports it once it is built.
jar=$build_dir/host/vorlap-host.jar
java=
# shellcheck disable=SC3013 # Debian's sh has test -nt
if [ -f "$jar" ] && [ -f "$build_dir/host/jvm.txt" ] && ! [ "$repo/host/java/com/vorlap/host/HostOptions.java" -nt "$jar" ]; then
  { read -r java && read -r jsig; } <"$build_dir/host/jvm.txt"
fi
if [ -n "$java" ] && [ -x "$java" ]; then
  stage "$java" -cp "$jar" com.vorlap.host.OptionCheck "$@" || exit $?
fi
mkdir -p "$out"

stage "$repo/scripts/setup"
[ -f "$build_dir/CMakeCache.txt" ] || say "configuring a Release build in $build_dir"
if ! stage cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORLAP_BENCH=OFF >"$out/configure.log" 2>&1; then
  cat "$out/configure.log" >&2
  exit 1
fi
say "building the library, the packer and the host ($jobs jobs)"
# What the build compiles and links, and every error; not the list of targets already built. The
# build's status comes through a file, since sh has no pipefail.
{
  if stage cmake --build "$build_dir" -j"$jobs" --target vorlap vorlap-pack vorlap_host_jar 2>&1; then
    status=0
  else
    status=$?
  fi
  echo "$status" >"$out/build.status"
} | { grep -v -E '^\[ *[0-9]+%\] Built target|^Consolidate compiler generated dependencies' >&2 || true; }
read -r status <"$out/build.status"
[ "$status" -eq 0 ] || exit "$status"

say "packing sample/ into out/sample-package"
if ! stage "$build_dir/tools/vorlap-pack" "$repo/sample" "$package" >"$out/pack.log" 2>&1; then
  cat "$out/pack.log" >&2
  exit 1
fi

# The build's JVM, with its signal chaining: the script engine installs its own fault handlers.
{ read -r java && read -r jsig; } <"$build_dir/host/jvm.txt"
export LD_PRELOAD="$jsig"
# From here on the host answers Ctrl-C itself. A SIGINT before the exec ends the script, one during
# it the host, at its default.
trap - INT
# A crash report, should there be one, goes to out/, not into the caller's folder.
exec "$java" -XX:ErrorFile="$out/hs_err_pid%p.log" -Djava.library.path="$build_dir/jni" \
  -cp "$build_dir/host/vorlap-host.jar" com.vorlap.host.Main "$@"
