#!/usr/bin/env bash
# Soak test of the simulator link: runs lmfd (offscreen) against simhost, kills and restarts
# simhost N times (default 100) at random intervals, and reports whether lmfd stayed alive,
# how long each reconnection took (simhost start to lmfd holding its request block again),
# and lmfd's descriptor, thread and memory counts before and after. Not part of the tests.
#   scripts/soak-link.sh [ROUNDS]      (needs a built tree: cmake --build build)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100}
bin="$root/build/bin"
[ -x "$bin/lmfd" ] && [ -x "$bin/simhost" ] || { echo "build first: cmake --build build"; exit 2; }

work=$(mktemp -d)
trap 'kill $lmfd $simhost 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$bin" "$work/prog"
export LUMENFOLD_RUNTIME_DIR="$work/run"
mkdir -p "$LUMENFOLD_RUNTIME_DIR"
printf 'set 0564 4 5278703\nset 02BC 4 32000\n' > "$work/aircraft.txt"

start_simhost() {
  "$work/prog/simhost" --script "$work/aircraft.txt" > /dev/null 2>&1 &
  simhost=$!
}
now_ms() { date +%s%3N; }
# True while lmfd holds an open request block, i.e. its link is open.
linked() { ls -l "/proc/$lmfd/fd" 2>/dev/null | grep -q "memfd:FSASMLIB"; }
counts() {
  local fds threads rss
  fds=$(ls "/proc/$lmfd/fd" 2>/dev/null | wc -l)
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$lmfd/status")
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$lmfd/status")
  echo "descriptors $fds, threads $threads, resident ${rss} kB"
}
wait_linked() {  # prints the milliseconds until lmfd is linked, or "timeout" after 10 s
  local t0=$1
  while ! linked; do
    if (( $(now_ms) - t0 > 10000 )); then echo timeout; return; fi
    sleep 0.01
  done
  echo $(( $(now_ms) - t0 ))
}

start_simhost
(cd "$work/prog" && SDL_VIDEODRIVER=offscreen exec ./lmfd > /dev/null 2>&1) &
lmfd=$!
first=$(wait_linked "$(now_ms)")
[ "$first" = timeout ] && { echo "lmfd never linked to simhost"; exit 1; }
sleep 2
before=$(counts)

times=()
alive=0
for ((i = 1; i <= rounds; i++)); do
  kill -9 "$simhost"; wait "$simhost" 2>/dev/null
  sleep "0.$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  t0=$(now_ms)
  start_simhost
  times+=("$(wait_linked "$t0")")
  kill -0 "$lmfd" 2>/dev/null && alive=$((alive + 1))
  sleep "0.$(( RANDOM % 5 ))"
done
sleep 2
after=$(counts)

sorted=$(printf '%s\n' "${times[@]}" | grep -v timeout | sort -n)
n=$(printf '%s\n' "$sorted" | grep -c .)
timeouts=$(printf '%s\n' "${times[@]}" | grep -c timeout)
median=$(printf '%s\n' "$sorted" | sed -n "$(( (n + 1) / 2 ))p")
max=$(printf '%s\n' "$sorted" | tail -1)
echo "rounds $rounds: lmfd alive after $alive of $rounds"
echo "reconnection: median ${median:-?} ms, maximum ${max:-?} ms, not within 10 s: $timeouts"
echo "before: $before"
echo "after:  $after"
