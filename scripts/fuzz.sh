#!/usr/bin/env bash
# Builds the fuzz targets of the file readers (fuzz/*_fuzz.cpp) with clang, libFuzzer and
# the address and undefined-behaviour sanitizers in build-fuzz, then runs each target for
# the given seconds. A finding stops its target and is saved as build-fuzz/crash-<target>-*.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz.sh needs clang and libFuzzer: apt-get install --no-install-recommends clang libclang-rt-14-dev" >&2
  exit 1
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENFOLD_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "${LUMENFOLD_JOBS:-4}" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  echo "== $t for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/fuzz/$t" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -artifact_prefix="build-fuzz/crash-$t-"
done
