#!/usr/bin/env bash
# The hardening checks, one line of figures each.
# Usage: harden.sh [BUILD_DIR]   (default: build; the app must be built there)
# TENUN_MONKEY_EVENTS and TENUN_MONKEY_SEED change the monkey's walk (100000 events, seed 1).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tenun=$(cd "$build" 2>/dev/null && pwd)/tenun
if [[ ! -x $tenun ]]; then
  echo "harden.sh: no app at $tenun; build it first (scripts/build.sh $build)" >&2
  exit 2
fi
events=${TENUN_MONKEY_EVENTS:-100000}
seed=${TENUN_MONKEY_SEED:-1}
status=0

# The monkey: random events through the whole app, every one checked.
work=$(mktemp -d "${TMPDIR:-/tmp}/tenun-harden-XXXXXX")
log=$work/monkey.log
if (cd "$work" && "$tenun" monkey --seed "$seed" --events "$events" --data-dir "$work/monkey") > "$log" 2>&1; then
  figures=$(grep '^monkey: seed' "$log" | tail -1)
  scenes=$(grep '^monkey: scenes reached' "$log" | sed 's/^monkey: //')
  panels=$(grep '^monkey: panels reached' "$log" | sed 's/^monkey: //')
  echo "monkey: ok; ${figures#monkey: }; $scenes; $panels"
  rm -rf "$work"
else
  status=1
  echo "monkey: FAILED; $(grep -E '^monkey: seed [0-9]+, event' "$log" | head -1 | sed 's/^monkey: //')$(tail -1 "$log")"
  echo "monkey: the shortened script and the log are in $work"
fi

for check in "a thousand kills" "faults on disk" "fuzzing" "soak"; do
  echo "$check: not built yet"
done
exit $status
