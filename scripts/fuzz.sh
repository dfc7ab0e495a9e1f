#!/usr/bin/env bash
# Builds the fuzz targets of the file readers (fuzz/*_fuzz.cpp) with clang, libFuzzer and
# the address and undefined-behaviour sanitizers in build-fuzz, then runs each target for
# the given seconds, one after the other. A target that stops on a finding does not stop the
# others; the input that caused it is kept as build-fuzz/findings/<target>/<kind>-<hash>.
# Ends with a table of the targets, their executions and findings; exits 1 when any target
# found something or could not run.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true
scripts/install-deps.sh || exit 1
scripts/install-deps.sh "$root/scripts/fuzz-deps.txt" || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
out=$root/build-fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENFOLD_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null || exit 1
cmake --build "$out" -j "${LUMENFOLD_JOBS:-4}" --target "${targets[@]}" || exit 1

# The seeds of a target: files a fresh installation ships, and files fuzz/make-seeds.py
# writes (binary records, and the message set, which no installation ships).
seed_files() {
  case $1 in
    settings_file_fuzz) echo data/lumvex.ini data/lumvex.bni ;;
    status_script_fuzz) echo data/320status.txt ;;
    sysvar_map_fuzz) echo data/sysvarbase.txt ;;
    sysvar_presets_fuzz) echo data/sysvarsets.txt ;;
    type_file_fuzz) echo data/A320.txt ;;
  esac
}

# Executions of a run: libFuzzer's final count, else its last "#N" status line.
executions() {
  local n
  n=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$1" | tail -n 1)
  [ -z "$n" ] && n=$(sed -n 's/^#\([0-9]*\)[[:space:]].*/\1/p' "$1" | tail -n 1)
  echo "${n:-0}"
}

rows=()
failed=0
for t in "${targets[@]}"; do
  corpus=$out/corpus/$t
  findings=$out/findings/$t
  work=$out/tmp/$t  # the target's own temporary folder, removed after its run
  log=$out/logs/$t.log
  rm -rf "$findings" "$work"
  mkdir -p "$corpus" "$findings" "$work" "$(dirname "$log")"
  for f in $(seed_files "$t"); do cp "$root/$f" "$corpus/"; done
  python3 "$root/fuzz/make-seeds.py" "$t" "$corpus"
  echo "== $t for ${seconds}s"
  TMPDIR=$work UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0 \
    "$out/fuzz/$t" "$corpus" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" > "$log" 2>&1
  code=$?
  rm -rf "$work"
  found=$(find "$findings" -type f -printf '%f ' | sed 's/ $//')
  if [ "$code" -ne 0 ] || [ -n "$found" ]; then
    failed=1
    tail -n 30 "$log"
    [ -z "$found" ] && found="exit code $code, see $log"
  fi
  rows+=("$t|$(executions "$log")|${found:-none}")
done

echo
printf '%-22s %12s  %s\n' target executions findings
for r in "${rows[@]}"; do
  IFS='|' read -r t n found <<< "$r"
  printf '%-22s %12s  %s\n' "$t" "$n" "$found"
done
exit $failed
