#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak test of the real game: the AddressSanitizer + UndefinedBehaviorSanitizer build played by
# random keys on a virtual display for a long time (menus, options, hunts, pauses, deaths).
# Run by hand or in a long CI job; it is not part of the test command.
#
# Usage: scripts/soak.sh [seconds (default 1200)] [build folder (default build-asan)]
# Prints, at the end: the game's runs and how each ended, sanitizer findings, resident memory
# over time (sampled every 10 s, first and last minute compared), and whether config.eff still
# reads. Exits 1 when a sanitizer spoke, a run ended with a status other than 0, or config.eff
# no longer reads.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1200}"
build="${2:-build-asan}"
root="$PWD"

if [ ! -x "$build/bin/ghoulmarch" ]; then
  scripts/setup.sh
  scripts/fonts.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGM_SANITIZE=ON -DGM_TESTS=OFF -DGM_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target ghoulmarch
fi
game="$root/$build/bin/ghoulmarch"

work="$(mktemp -d /tmp/gm_soak_XXXXXX)"
ln -s "$root/data" "$work/data"
cp data/config.default.eff "$work/config.eff"
mkdir "$work/logs"

# A display of our own, so the keys go to the game and nowhere else.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r -t 20 number <&3 || { echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
game_pid=0
cleanup() {
  [ "$game_pid" -gt 0 ] && kill -9 "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:log_path=$work/logs/asan"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$work/logs/ubsan"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

runs=0
statuses=()
start_game() {
  (cd "$work" && exec "$game" >/dev/null 2>>"$work/logs/stderr.txt") &
  game_pid=$!
  runs=$((runs + 1))
}
end_game() {
  set +e
  wait "$game_pid"
  statuses+=("$?")
  set -e
  game_pid=0
}

keys=(Up Down Left Right Return space Escape p Control_L Up Up Right Right space Return)
memory="$work/memory.csv"
echo "seconds,rss_kib" >"$memory"
began=$SECONDS
next_sample=0
RANDOM=$$
start_game
while [ $((SECONDS - began)) -lt "$seconds" ]; do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    end_game  # the player chose to run home, or the game ended
    start_game
    sleep 3
  fi
  xdotool mousemove 400 300 >/dev/null 2>&1 || true
  key=${keys[$((RANDOM % ${#keys[@]}))]}
  hold=$(printf '0.%02d' $((5 + RANDOM % 60)))
  xdotool keydown "$key" sleep "$hold" keyup "$key" >/dev/null 2>&1 || true
  if [ $((SECONDS - began)) -ge "$next_sample" ]; then
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo "")
    [ -n "$rss" ] && echo "$((SECONDS - began)),$rss" >>"$memory"
    next_sample=$((next_sample + 10))
  fi
done
kill -TERM "$game_pid" 2>/dev/null || true  # ends the game the way closing the window does
end_game

findings=$(cat "$work"/logs/asan.* "$work"/logs/ubsan.* 2>/dev/null |
           grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" || true)
bad=0
for s in "${statuses[@]}"; do [ "$s" -ne 0 ] && bad=$((bad + 1)); done
config_ok=no
if grep -qE '^[[:space:]]*res_bits[[:space:]]*=[[:space:]]*(16|32)[[:space:]]*$' <(tr -d '\r' <"$work/config.eff") &&
   grep -q 'config_vars' "$work/config.eff"; then
  config_ok=yes
fi

echo "soak: ${seconds} s of random keys, ${runs} runs of the game, exit statuses: ${statuses[*]}"
echo "soak: sanitizer findings: ${findings} (logs in $work/logs)"
awk -F, 'NR > 1 { n++; t[n] = $1; r[n] = $2; if ($2 > max) max = $2 }
  END {
    if (n == 0) { print "soak: no memory samples"; exit }
    first = 0; fc = 0; last = 0; lc = 0
    for (i = 1; i <= n; i++) {
      if (t[i] >= 60 && t[i] < 120) { first += r[i]; fc++ }
      if (t[i] >= t[n] - 60) { last += r[i]; lc++ }
    }
    printf "soak: resident memory: %d samples, peak %d KiB", n, max
    if (fc && lc) printf ", second minute %d KiB, last minute %d KiB", first / fc, last / lc
    printf "\n"
  }' "$memory"
echo "soak: config.eff still reads: ${config_ok}"
echo "soak: stderr of the game: $(sort "$work/logs/stderr.txt" 2>/dev/null | uniq -c | head -5 | tr '\n' ';')"
[ "$findings" -eq 0 ] && [ "$bad" -eq 0 ] && [ "$config_ok" = yes ]
