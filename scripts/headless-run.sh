#!/usr/bin/env bash
# Runs lmfd on a virtual display once for each page that shows instruments, each in its own
# copy of the program folder with that page current, and saves one picture per page after
# the flight has run a while. With LUMENFOLD_SIM=1 simhost flies LUMENFOLD_SIM_SCRIPT beside
# each run instead of the demonstration flight.
#   scripts/headless-run.sh SHOTS_FOLDER [lmfd arguments...]
set -uo pipefail
shots=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"
seconds=${LUMENFOLD_SHOT_AFTER:-14}  # the start-up benchmark takes 5 s, then the flight runs
pages=("1 pfd" "2 nd" "3 ewd" "4 pfd-nd" "5 nd-pfd" "6 nd-pfd-ecam" "7 ecam" "8 pfd-ecam" "9 pfd-ecam-right" "10 standby")

shoot_page() {
  local page=$1 name=$2 work
  work=$(mktemp -d)
  cp -r "$bin" "$work/prog"
  "$root/build/tools/initial-layout" "$work/prog/lumvex.set" "$page"
  export LUMENFOLD_RUNTIME_DIR="$work"
  local picture="$shots/page-$page-$name.png"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    cd "$1/prog"
    if [ "${LUMENFOLD_SIM:-0}" = 1 ]; then ./simhost --script "$LUMENFOLD_SIM_SCRIPT" > /dev/null & fi
    ./lmfd "${@:4}" > /dev/null 2>&1 &
    lmfd=$!
    sleep "$2"
    kill -0 $lmfd 2>/dev/null && import -window root "$3"
    kill $lmfd $(jobs -p) 2>/dev/null
    wait' _ "$work" "$seconds" "$picture" "$@"
  rm -rf "$work"
  [ -s "$picture" ] && echo "saved $picture" || echo "no picture of page $page (lmfd ended early)"
}

for entry in "${pages[@]}"; do
  shoot_page $entry "$@" &
done
wait
exit 0
