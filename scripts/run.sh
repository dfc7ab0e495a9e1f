#!/usr/bin/env bash
# Installs what is missing, builds, and starts lmfd in its program folder on the
# demonstration flight. Without a display it runs under Xvfb and saves screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
cd build/bin
if [ -n "${DISPLAY:-}" ]; then
  exec ./lmfd "$@"
fi
shots="$root/build/screenshots"
mkdir -p "$shots"
echo "No display: running lmfd under Xvfb; screenshots go to $shots"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/headless-run.sh" "$shots" "$@"
