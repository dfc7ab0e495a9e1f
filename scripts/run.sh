#!/usr/bin/env bash
# Installs what is missing, builds the programs, and starts lmfd in its program folder on the
# demonstration flight; with --sim, simhost flies a short climb and turn beside it through
# the real link library. Without a display, lmfd runs under Xvfb once per page and saves a
# picture of each page into build/screenshots/.
#   scripts/run.sh [--sim] [lmfd arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sim=0
if [ "${1:-}" = "--sim" ]; then sim=1; shift; fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# Only what runs: the programs, the link library and the program folder's files.
cmake --build build -j "$(nproc)" --target lmfd lumvex simhost cleaner lumenfold_data \
  lumenfold_initial_layout

# LUMENFOLD_SIM_SCRIPT chooses another flight for --sim (a path from the project folder).
script=$(realpath "${LUMENFOLD_SIM_SCRIPT:-$root/scripts/sim-climb-and-turn.txt}")
if [ -n "${DISPLAY:-}" ]; then
  cd build/bin
  if [ "$sim" = 1 ]; then
    ./simhost --script "$script" > /dev/null &
    simhost=$!
    trap 'kill $simhost 2>/dev/null' EXIT
    ./lmfd "$@"
    exit
  fi
  exec ./lmfd "$@"
fi
shots="$root/build/screenshots"
mkdir -p "$shots"
echo "No display: lmfd runs under Xvfb once per page; pictures go to $shots"
export LUMENFOLD_SIM=$sim LUMENFOLD_SIM_SCRIPT=$script
exec "$root/scripts/headless-run.sh" "$shots" "$@"
