#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests that open windows or start the game (GL, drawing, end-to-end, start-up,
# install, sound) again and again on a loaded machine: two busy loops beside `ctest -j4`, the way a
# shared CI machine is loaded. Prints each round's failures and the count at the end; exits 1
# when any round failed. Usage: scripts/stress.sh [rounds] [build-folder] [ctest -R regex]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-10}"
build="${2:-build}"
regex="${3:-EndToEnd|WindowKeys|RenderGl|FontGl|HuntFrame|HuntPace|HuntStart|Menu|Options|Overlay|Reopen|Resolution|StartTest|Install|Screenshot|Assets|DiskSound|EngineSound}"
busy=()
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
failed=0
for round in $(seq 1 "$rounds"); do
  log="$build/stress-round-$round.log"
  if xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir "$build" -R "$regex" -j4 --output-on-failure > "$log" 2>&1; then
    echo "round $round: passed ($(grep -c ' Passed ' "$log") tests)"
  else
    failed=$((failed + 1))
    echo "round $round: failed:"
    grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^/  /'
  fi
done
echo "stress: $failed of $rounds rounds had a failure"
[ "$failed" -eq 0 ]
