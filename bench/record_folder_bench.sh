#!/usr/bin/env bash
# The record folder window (Ctrl+I) in the real program under Wine, over
# 10,000 recordings of the mix of a real record folder (make-recordings --mix
# --chapters: the health check lists the chapter pictures) answered by a warm
# vostrel.tmp, driven by bench/record_folder_probe.exe:
#   - "シリーズ" and "大きい順" filled (the reading's first round) against the
#     find bar's first body search, which reads every metadata file too
#     (target 1.5);
#   - "点検" filled too (the whole reading) against vostrel-list --check over
#     the same folder under Wine (target 1.3);
#   - the longest the main window took to answer during the reading (target 50 ms),
#     and during a reading with F5 pressed six times within a second (target 50 ms);
#   - a click on a column header of "大きい順" (10,000 rows) until the list
#     has repainted: 開始, 開始 again (the other way), 状態 (target 100 ms).
# Every case starts a fresh program or lister; one of each per round, their
# order turning; a ratio is the median of the rounds' ratios.
#
# On a virtual machine each call of a Wine program to its wineserver costs
# several times more when the two run on different processors (the other
# one, halted, is woken for every call), and the scheduler places them anew
# for every program: the same reading of 10,000 recordings took 1.6 s beside
# the server and 10.5 s across. So this benchmark runs Wine in a prefix of
# its own, set up afresh, and every process of it (server, display, programs)
# on one processor: VOSTREL_BENCH_CPU (default 0; empty: wherever the
# scheduler puts them).
#
#   bench/record_folder_bench.sh [BUILD_DIR]   (a Windows build; default build/bench-windows)
#
# VOSTREL_RECORD_FOLDER_ROUNDS sets the rounds (default 7). The figures go to
# $VOSTREL_BENCH_RESULTS/record-folder.txt, default build/bench-results.
set -euo pipefail
probe_name=record_folder_probe
source "$(dirname "$0")/wine_bench_setup.sh"
rounds=${VOSTREL_RECORD_FOLDER_ROUNDS:-7}
cpu=${VOSTREL_BENCH_CPU-0}
work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-record-folder-bench.XXXXXX")
export VOSTREL_WINE_STATE=$work/wine
# What this benchmark's Wine started ends with it: the server, then the display.
end_wine() {
  WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -k > /dev/null 2>&1 || true
  WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -w > /dev/null 2>&1 || true
  local pid n
  if [ -f "$VOSTREL_WINE_STATE/xvfb" ] && read -r pid n < "$VOSTREL_WINE_STATE/xvfb"; then kill "$pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap end_wine EXIT
wine_run() { if [ -n "$cpu" ]; then taskset -c "$cpu" "$run" "$@"; else "$run" "$@"; fi; }
n=10000

echo "== generating $n recordings of the mix, with chapter pictures, and their cache" >&2
wine_run "$make_recordings" --mix --seed 1 --chapters --settings "$(windows_path "$work/mix")" \
  "$(windows_path "$work/mix/rec")" "$n" > /dev/null
(cd "$work/mix" && wine_run "$list" --save-cache > /dev/null)

echo "== timing $rounds rounds after one of warm-up" >&2
probe() {  # rounds
  wine_run "$probe" "$(windows_path "$program")" "$(windows_path "$list")" "$(windows_path "$work/mix")" "$1" |
    tr -d '\r'
}
probe 1 > /dev/null
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
probe "$rounds" > "$work/times"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cp "$work/times" "$results/record-folder-runs.txt"

median() {  # measure -> the median of its runs
  awk -v name="$1" '$1 == name { print $2 }' "$work/times" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The median over the rounds of a / b, the nth run of each being of round n.
paired_ratio() {  # a b
  awk -v a="$1" -v b="$2" '$1 == a { ta[++na] = $2 } $1 == b { tb[++nb] = $2 }
    END { for (r = 1; r <= na && r <= nb; ++r) print ta[r] / tb[r] }' "$work/times" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print a <= b ? "met" : "MISSED" }'; }
worst() { awk -v name="$1" '$1 == name && $2 > m { m = $2 } END { print m + 0 }' "$work/times"; }
{
  echo
  echo "The record folder window under Wine, $n recordings of the mix, medians of $rounds rounds"
  echo "  (load average $load_before before, $load_after after)"
  printf '  Ctrl+I to "シリーズ" and "大きい順" filled                  %8.1f ms\n' "$(median pages)"
  printf '  Ctrl+I to "点検" filled too, the reading done             %8.1f ms\n' "$(median window)"
  printf '    (%d series, %d recordings, %d findings)\n' "$(median rows_series)" "$(median rows_largest)" \
    "$(median rows_check)"
  printf '  the find bar'"'"'s first body search                         %8.1f ms\n' "$(median body)"
  printf '  vostrel-list --check                                     %8.1f ms\n' "$(median check)"
  printf '    the lister'"'"'s own start, vostrel-list --help              %8.1f ms\n' "$(median list_start)"
  r=$(paired_ratio pages body)
  printf '  "シリーズ", "大きい順" / body search                         %8.2f   (target <= 1.5: %s)\n' "$r" \
    "$(verdict "$r" 1.5)"
  r=$(paired_ratio window check)
  printf '  "点検" / vostrel-list --check                             %8.2f   (target <= 1.3: %s)\n' "$r" \
    "$(verdict "$r" 1.3)"
  printf '  the longest the main window took to answer meanwhile     %8.1f ms  (target <= 50: %s; worst round %.1f ms)\n' \
    "$(median window_gap)" "$(verdict "$(median window_gap)" 50)" "$(worst window_gap)"
  printf '    the same with F5 pressed six times within a second     %8.1f ms  (target <= 50: %s; worst round %.1f ms)\n' \
    "$(median f5_gap)" "$(verdict "$(median f5_gap)" 50)" "$(worst f5_gap)"
  for sort in start_up start_down status; do
    case $sort in
      start_up) label='開始, ascending   ' ;;
      start_down) label='開始, descending  ' ;;
      status) label='状態, ascending   ' ;;
    esac
    printf '  a sort of "大きい順" by %s to the list repainted  %8.1f ms  (target <= 100: %s)\n' \
      "$label" "$(median "sort_$sort")" "$(verdict "$(median "sort_$sort")" 100)"
  done
} | tee "$results/record-folder.txt"
