#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the unit tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them. Benchmarks and the game's end-to-end runs are left to the plain build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/fonts.sh
build="${1:-build-asan}"
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGM_SANITIZE=ON -DGM_TESTS=ON -DGM_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa and the X libraries keep some memory to the end of the process; only our leaks matter.
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE no_sanitize
