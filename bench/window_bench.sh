#!/usr/bin/env bash
# The window's start under Wine, timed by bench/window_probe.exe from the
# start of vostrel.exe until the user has what they wait for:
#   full    10,000 recordings, all answered by a warm vostrel.tmp: the list
#           is shown with every line
#   empty   the same settings on a record folder without recordings: the
#           "nothing to process" message box is up (the program's own start,
#           the baseline)
# The two run in turn, one of each per round, after one round of warm-up.
# Prints the medians and their ratio.
#
#   bench/window_bench.sh [BUILD_DIR]   (a Windows build; default build/bench-windows, which bench/run builds)
#
# VOSTREL_WINDOW_ROUNDS sets the rounds (default 9). The figures go to
# $VOSTREL_BENCH_RESULTS/window.txt, default build/bench-results.
set -euo pipefail
probe_name=window_probe
source "$(dirname "$0")/wine_bench_setup.sh"
rounds=${VOSTREL_WINDOW_ROUNDS:-9}

work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-window-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
n=10000

echo "== generating $n recordings and their cache" >&2
"$run" "$make_recordings" --seed 1 --settings "$(windows_path "$work/full")" "$(windows_path "$work/full/rec")" "$n"
(cd "$work/full" && "$run" "$list" --save-cache > /dev/null)
mkdir -p "$work/empty/rec"
LC_ALL=C sed 's/\\full\\rec/\\empty\\rec/' "$work/full/vostrel.ini" > "$work/empty/vostrel.ini"

probe() {  # rounds
  "$run" "$probe" "$(windows_path "$program")" "$1" \
    full "$n" "$(windows_path "$work/full")" empty 0 "$(windows_path "$work/empty")" | tr -d '\r'
}
echo "== warming up" >&2
probe 1 > /dev/null
echo "== timing $rounds rounds" >&2
probe "$rounds" > "$work/times"

median() {  # case -> milliseconds
  awk -v name="$1" '$1 == name { print $2 }' "$work/times" | sort -n |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
full=$(median full)
empty=$(median empty)
{
  echo
  echo "Window start under Wine, medians of $rounds rounds (full and empty in turn)"
  printf '  full   (%d cached recordings, list shown)   %8.1f ms\n' "$n" "$full"
  printf '  empty  (no recordings, message box up)       %8.1f ms\n' "$empty"
  awk -v a="$full" -v b="$empty" 'BEGIN {
    r = a / b
    printf "  full / empty                                %8.2f   (target <= 1.5: %s)\n", r, r <= 1.5 ? "met" : "MISSED"
  }'
  echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$results/window.txt"
