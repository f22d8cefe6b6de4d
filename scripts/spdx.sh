#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line first in every tracked source file (C++, CMake, shell, Python) that
# lacks it, after the shebang where there is one. Running it again changes nothing.
#   scripts/spdx.sh [--check] [FOLDER]
# FOLDER is the git checkout to work on (this one by default). With --check nothing is written:
# each file without the line is named on standard error and the exit status is 1.
set -euo pipefail

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
root="${1:-$(dirname "$0")/..}"
cd "$root"

ident="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment a file's language starts a line with, or nothing for a file that is not source.
comment_of() {
  local f="$1" first=""
  case "$f" in
    *.cpp | *.cc | *.c | *.h | *.hpp) echo "//"; return ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.py) echo "#"; return ;;
  esac
  # A script without an extension is known by its shebang.
  IFS= read -r first <"$f" || true
  case "$first" in
    '#!'*sh* | '#!'*python*) echo "#" ;;
  esac
}

missing=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] && [ ! -L "$f" ] || continue
  mark="$(comment_of "$f")"
  [ -n "$mark" ] || continue
  # The line counts in the first two lines (a shebang may come first).
  if head -n 2 "$f" | grep -q "SPDX-License-Identifier:"; then continue; fi
  if [ "$check" = 1 ]; then
    echo "spdx: $f has no SPDX-License-Identifier line" >&2
    missing=1
    continue
  fi
  tmp="$(mktemp "$f.spdx-XXXXXX")"
  first=""
  IFS= read -r first <"$f" || true
  if [ "${first:0:2}" = "#!" ]; then
    { printf '%s\n' "$first"; printf '%s %s\n' "$mark" "$ident"; tail -n +2 "$f"; } >"$tmp"
  else
    { printf '%s %s\n' "$mark" "$ident"; cat "$f"; } >"$tmp"
  fi
  chmod --reference="$f" "$tmp"
  mv "$tmp" "$f"
  echo "spdx: $f"
done < <(git ls-files -z)
exit "$missing"
