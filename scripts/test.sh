#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

jobs=${LUMENFOLD_JOBS:-$(nproc)}  # LUMENFOLD_JOBS limits build and test parallelism
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENFOLD_WERROR=ON
cmake --build build -j "$jobs"

# Window tests need an X server; render tests use an offscreen context and need none.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# Unit tests once more under the address, leak and undefined-behaviour sanitizers; the
# suppressions name only system libraries that keep allocations for the process. The runtime's
# own record of thread-local blocks of loaded libraries is off (intercept_tls_get_addr=0): it
# keeps bogus ranges for some libraries' blocks and the leak check then crashes reading
# them; those blocks are heap blocks the leak check reaches all the same.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENFOLD_WERROR=ON -DLUMENFOLD_SANITIZE=ON
cmake --build build-asan -j "$jobs"
sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
  LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
env "${sanitizer_env[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit --timeout 600
# And the whole program once: the sanitizer lmfd against simhost, quit by the companion, ends
# with status 0 only when its leak check finds nothing of ours.
env "${sanitizer_env[@]}" ctest --test-dir build-asan --output-on-failure -R '^E2eProgramProcess\.' --timeout 600
echo "All tests passed."
