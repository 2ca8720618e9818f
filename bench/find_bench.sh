#!/usr/bin/env bash
# Find, select all and the deletion of many recordings in the real program
# under Wine, driven by bench/find_probe.exe:
#   - over 10,000 recordings answered by a warm vostrel.tmp: Ctrl+A with the
#     video sizes still to read (and the longest the window took to answer
#     meanwhile), the first and a later keystroke in the find field, and
#     "すべて選択" on every line, each to the selection panel's total;
#   - over 1,000 recordings: 20 deleted one by one (the single delete, its
#     confirmation answered Yes), then the rest with one batch deletion
#     (Ctrl+Del): the time per recording of each, and the batch's checks
#     before its confirmation.
# A fresh program and record folder every round; prints the medians.
#
#   bench/find_bench.sh [BUILD_DIR]   (a Windows build; default build/bench-windows)
#
# VOSTREL_FIND_ROUNDS sets the rounds (default 5). The figures go to
# $VOSTREL_BENCH_RESULTS/find.txt, default build/bench-results.
set -euo pipefail
probe_name=find_probe
source "$(dirname "$0")/wine_bench_setup.sh"
rounds=${VOSTREL_FIND_ROUNDS:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-find-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

make_folder() {  # folder count: recordings, their settings and a warm cache
  "$run" "$make_recordings" --seed 1 --settings "$(windows_path "$1")" "$(windows_path "$1/rec")" "$2"
  # Deletion for good, so that the bench does not fill the trash.
  iconv -f CP932 -t UTF-8 "$1/vostrel.ini" | sed 's/^ゴミ箱=1/ゴミ箱=0/' | iconv -f UTF-8 -t CP932 > "$1/vostrel.ini.new"
  mv "$1/vostrel.ini.new" "$1/vostrel.ini"
  (cd "$1" && "$run" "$list" --save-cache > /dev/null)
}

echo "== generating 10,000 recordings" >&2
make_folder "$work/find" 10000
: > "$work/times"
for round in $(seq 1 "$rounds"); do
  echo "== round $round of $rounds" >&2
  rm -f "$work/find/vostrel.ini2"
  "$run" "$probe" find "$(windows_path "$program")" "$(windows_path "$work/find")" | tr -d '\r' >> "$work/times"
  rm -rf "$work/delete"
  make_folder "$work/delete" 1000
  "$run" "$probe" delete "$(windows_path "$program")" "$(windows_path "$work/delete")" 20 | tr -d '\r' >> "$work/times"
done

median() {
  awk -v name="$1" '$1 == name { print $2 }' "$work/times" | sort -n |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print a <= b ? "met" : "MISSED" }'; }
{
  echo
  echo "Find, select all and batch deletion under Wine, medians of $rounds rounds"
  printf '  Ctrl+A, 10,000 lines, sizes not yet read, to the total  %8.1f ms  (target <= 2000: %s)\n' \
    "$(median ctrl_a_cold)" "$(verdict "$(median ctrl_a_cold)" 2000)"
  printf '    the longest the window took to answer meanwhile       %8.1f ms\n' "$(median ctrl_a_gap)"
  printf '  first keystroke in the find field, 10,000 lines          %8.1f ms  (target <= 100: %s)\n' \
    "$(median key_first)" "$(verdict "$(median key_first)" 100)"
  printf '  a later keystroke                                        %8.1f ms  (target <= 100: %s)\n' \
    "$(median key_next)" "$(verdict "$(median key_next)" 100)"
  printf '  "すべて選択" on 10,000 matching lines, to the total      %8.1f ms  (target <= 1000: %s)\n' \
    "$(median select_all)" "$(verdict "$(median select_all)" 1000)"
  printf '  single delete, for good, per recording                  %8.2f ms\n' "$(median single_each)"
  printf '  batch delete of 980, for good, per recording            %8.2f ms\n' "$(median batch_each)"
  awk -v a="$(median batch_each)" -v b="$(median single_each)" 'BEGIN {
    printf "  batch / single, per recording                           %8.2f\n", a / b }'
  printf '  batch checks of 980 before the confirmation              %8.1f ms\n' "$(median batch_plan)"
  echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$results/find.txt"
