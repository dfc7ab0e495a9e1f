#!/usr/bin/env bash
# Builds listview and renders static display lists to PNG files under build/lists/, offscreen.
#   scripts/listview.sh                     every sheet: build/lists/lists-<sheet>.png
#   scripts/listview.sh --sheet nd          one sheet (pfd, nd, ecam, standby): lists-nd.png
#   scripts/listview.sh 3002 3102:230:0:120 chosen lists (ID[:HALF[:CX:CY]]) in one picture,
#                                           build/lists/lists-custom.png
# --cell PIXELS sets the size of each cell, --out FILE the picture's name (in build/lists/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target listview lumenfold_data >/dev/null
mkdir -p build/lists
cd build/lists
if [ $# -eq 0 ]; then
  exec ../bin/listview --sheet all
fi
exec ../bin/listview "$@"
