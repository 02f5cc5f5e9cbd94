#!/usr/bin/env bash
# Runs of the Orca harness side by side on one machine: two at once, beside a process named
# "orca" as the user's own Orca would be, each hear their Orca; and a run whose Orca cannot start
# fails, saying so, instead of hearing nothing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"

if missing=$(orca_missing); then
  echo "SKIP: $missing is not installed (tools/install-deps.sh brings Orca and its tools)"
  exit 77
fi

scratch=$(mktemp -d)
others=()
finish() {
  local pid
  for pid in "${others[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${others[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap finish EXIT

# The kernel names a process after the file it runs: this sleep is "orca" to pgrep.
ln -s "$(command -v sleep)" "$scratch/orca"
"$scratch/orca" 300 &
others+=($!)
pgrep -u "$(id -u)" -x orca >/dev/null || { echo "FAIL: the stand-in is not named orca"; exit 1; }

one_run() {
  ( orca_begin "$1" && orca_mark=0 && echo "run $2 heard: $(said | head -n1)" ) >"$scratch/run$2.out" 2>&1
}
one_run ru_RU.UTF-8 1 &
others+=($!)
one_run en_US.UTF-8 2 &
others+=($!)
wait "${others[1]}"; first=$?
wait "${others[2]}"; second=$?
cat "$scratch/run1.out" "$scratch/run2.out"
[ "$first" = 0 ] && [ "$second" = 0 ] || { echo "FAIL: a run beside another heard nothing"; exit 1; }
grep -q "^run 1 heard: ." "$scratch/run1.out" && grep -q "^run 2 heard: ." "$scratch/run2.out" ||
  { echo "FAIL: a run did not report what it heard"; exit 1; }

# An Orca that cannot start: its interpreter is /bin/false.
mkdir "$scratch/broken"
printf '#!/bin/false\n' >"$scratch/broken/orca"
chmod +x "$scratch/broken/orca"
( PATH=$scratch/broken:$PATH; orca_begin en_US.UTF-8; echo "went on without Orca" ) \
  >"$scratch/broken.out" 2>&1
status=$?
cat "$scratch/broken.out"
[ "$status" != 0 ] || { echo "FAIL: a run without Orca succeeded"; exit 1; }
grep -q "Orca did not start" "$scratch/broken.out" || { echo "FAIL: no reason given"; exit 1; }
grep -q "went on without Orca" "$scratch/broken.out" && { echo "FAIL: the run went on"; exit 1; }
echo "PASS"
