#!/usr/bin/env bash
# Runs lmfd for a while on the virtual display, saving a screenshot every few seconds.
set -uo pipefail
shots=$1; shift
./lmfd "$@" &
pid=$!
for i in $(seq 1 ${LUMENFOLD_SHOTS:-6}); do
  sleep 5
  kill -0 "$pid" 2>/dev/null || break
  import -window root "$shots/screen-$i.png" && echo "saved $shots/screen-$i.png"
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
