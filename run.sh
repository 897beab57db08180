#!/usr/bin/env bash
# Sets up a fresh machine, builds the library (Release), packs sample/ and boots it in the desktop
# host. Options go to the host, for example:
#   ./run.sh --frames 120 --screenshot 100:title.png --key 60:66 --size 1280x720
# Without --package the packed sample is used; without --writable, out/writable.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
build_dir=${BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORLAP_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target vorlap vorlap-pack vorlap_host_jar >/dev/null

package=out/sample-package
"$build_dir/tools/vorlap-pack" sample "$package"
mkdir -p out/writable

args=("$@")
have() { local flag=$1; for a in "${args[@]}"; do [ "$a" = "$flag" ] && return 0; done; return 1; }
have --package || args+=(--package "$package")
have --writable || args+=(--writable out/writable)

java_home=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
# The script engine installs its own fault handlers; the JVM's signal chaining keeps both working.
export LD_PRELOAD="$java_home/lib/libjsig.so"
exec java -Djava.library.path="$build_dir/jni" -cp "$build_dir/host/vorlap-host.jar" \
  com.vorlap.host.Main "${args[@]}"
