#!/usr/bin/env bash
# Runs the window tests under Wine. Wine 8 can lose a program's display
# settings for the rest of its life (its screen then measures 0 x 0 pixels and
# every window shrinks to nothing); the fixture then says so in each test it
# starts. Only in that case, and only after a run that finished, the tests
# that failed run once more in a fresh process, and their outcome counts.
# A test that fails for any other reason fails again there.
#
#   run-window-tests.sh RUNNER PROGRAM.exe [ARGS...]
set -uo pipefail
runner=$1
program=$2
shift 2
lost_screen="Wine lost this program's display settings"

output=$(mktemp)
trap 'rm -f "$output"' EXIT

# gtest's own summary, not the exit code: a program that dies under Wine can
# end with 0.
passed() { grep -q '^\[  PASSED  \]' "$output" && ! grep -q '^\[  FAILED  \]' "$output"; }
finished() { grep -q '^\[==========\] [0-9]* tests\? from .* ran\.' "$output"; }

"$runner" "$program" "$@" 2>&1 | tee "$output"
passed && exit 0
finished && grep -qF "$lost_screen" "$output" || exit 1

# "[  FAILED  ] Suite.Name (12 ms)", "[  FAILED  ] Dpi/Suite.Name/0, where GetParam() = 144 (3 ms)";
# the summary's "[  FAILED  ] 3 tests, listed below:" names no test.
names=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' "$output" | grep '\.' | sort -u)
count=$(printf '%s\n' "$names" | grep -c .)
[ "$count" -gt 0 ] || exit 1
failed=$(printf '%s\n' "$names" | paste -sd: -)
echo "== Wine lost the screen of the window tests; the $count tests that failed run again in a new process: $failed"
"$runner" "$program" "$@" --gtest_filter="$failed" 2>&1 | tee "$output"
# Every one of them must have run again, none left out by a name read wrong.
passed && grep -q "^\[==========\] $count tests\? from .* ran\." "$output"
