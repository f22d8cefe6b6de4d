#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots the AppStream metadata shows (dist/screenshots/*.png) with the game
# itself: on a virtual display of its own, in a 1024x768 window (the shape the game is drawn
# for), it shows its title screen, then replays a short recorded hunt (written here: walking into
# the graveyard, firing), and F12 saves the frame a set time after each start. Sound is off; the
# player's own settings and files are not touched (the game runs with a settings folder of its
# own).
#   tools/screenshots.sh [GAME]        (build/bin/ghoulmarch by default)
# Run it again after a change the screenshots should show, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
game="$(realpath "${1:-build/bin/ghoulmarch}")"
if [ -z "${GM_SHOTS_DISPLAY:-}" ]; then
  exec env GM_SHOTS_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$game"
fi

work="$(mktemp -d /tmp/gm_shots_XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/ghoulmarch" "$work/files"
printf 'config_vars {\r\n\tres_bits = 32\r\n\tres_x = 1024\r\n\tres_y = 768\r\n\tfullscreen = "NO"\r\n\tframe_cap = 0\r\n\tdifficulty = "med"\r\n\tmusicvol = 0\r\n\tsoundfxvol = 0\r\n}\r\n' \
  >"$work/config/ghoulmarch/config.eff"

# The recorded hunt: walk right from the start, fire every 80 steps, jump twice (128 steps a
# second; actions 1 walk right, 2 jump, 3 fire).
{
  printf 'ghoulmarch demo 3\nseed 7\ndifficulty 1\nmap data/maps/untitled.eff\n'
  printf 'steps %d\n' $((128 * 20))
  { echo "64 1 1"
    for s in $(seq 200 80 2400); do echo "$s 3 1"; echo "$((s + 6)) 3 0"; done
    for s in 700 1500; do echo "$s 2 1"; echo "$((s + 20)) 2 0"; done
  } | sort -n -k1,1 -s
  printf 'end\n'
} >"$work/hunt.demo"

# shoot NAME SECONDS [OPTIONS...]: starts the game with OPTIONS, saves the frame SECONDS after
# its window opens as dist/screenshots/NAME.png, and closes the game.
shoot() {
  local name="$1" after="$2"
  shift 2
  rm -f "$work/files/ghoulmarch/"*.png
  (cd "$work" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/files" \
    GHOULMARCH_DATA="$root" SDL_AUDIODRIVER=dummy "$game" "$@" 2>>"$work/stderr.txt") &
  local pid=$!
  local window
  window="$(timeout 60 xdotool search --sync --name '^Ghoulmarch$' | head -n 1)"
  sleep "$after"
  xdotool key --window "$window" F12
  local shot=""
  for _ in $(seq 300); do
    shot="$(ls "$work/files/ghoulmarch/"*.png 2>/dev/null | head -n 1 || true)"
    [ -n "$shot" ] && break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  if [ -z "$shot" ]; then
    echo "screenshots: no screenshot of $name; the game said:" >&2
    cat "$work/stderr.txt" >&2
    exit 1
  fi
  mv "$shot" "dist/screenshots/$name.png"
  echo "screenshots: dist/screenshots/$name.png"
}

mkdir -p dist/screenshots
shoot title 4
shoot graveyard 9 --play "$work/hunt.demo"
