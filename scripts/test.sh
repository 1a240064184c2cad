#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   test.sh             the normal build, in build/
#   test.sh --sanitize  the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

dir="$root/build"; extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"; extra=(-DTENUN_SANITIZE=ON -DTENUN_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "$dir" "${extra[@]}"
# TENUN_CTEST_EXCLUDE: a regular expression of tests to leave out (CI runs its longest walks once,
# under the sanitizers).
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600 ${TENUN_CTEST_EXCLUDE:+-E "$TENUN_CTEST_EXCLUDE"}
