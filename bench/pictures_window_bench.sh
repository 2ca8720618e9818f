#!/usr/bin/env bash
# The pictures window (Ctrl+P) under Wine, over recordings of the mix of a
# real record folder with real chapter pictures (make-recordings --mix
# --pictures: about 0.9 MB of pictures a recording), driven in one process by
# bench/pictures_probe.exe:
#   - one recording of 21 pictures, the cache empty and 500 lines away from
#     the last one shown: the current line's change to the last tile painted,
#     against the core alone reading and decoding the same number of files in
#     the same process (target 2);
#   - the longest the window's thread, which is the main window's, was busy
#     in one go while the window followed a held Down over 1,000 lines
#     (target 50 ms);
#   - the growth of the process's peak memory while the window showed every
#     recording in turn (target: the cache's bound + 10 MB).
# Rounds alternate which of the two goes first; a ratio is the median of the
# rounds' ratios. Wine runs in a prefix of its own and on one processor, as in
# record_folder_bench.sh (which says why).
#
#   bench/pictures_window_bench.sh [BUILD_DIR]   (a Windows build; default build/bench-windows)
#
# VOSTREL_PICTURES_RECORDINGS sets how many recordings (default 2000: 1.8 GB
# of disk; fewer when the disk is short), VOSTREL_PICTURES_ROUNDS the rounds
# (default 5). The figures go to $VOSTREL_BENCH_RESULTS/pictures-window.txt.
set -euo pipefail
probe_name=pictures_probe
source "$(dirname "$0")/wine_bench_setup.sh"
rounds=${VOSTREL_PICTURES_ROUNDS:-5}
n=${VOSTREL_PICTURES_RECORDINGS:-2000}
cpu=${VOSTREL_BENCH_CPU-0}
work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-pictures-bench.XXXXXX")
export VOSTREL_WINE_STATE=$work/wine
end_wine() {
  WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -k > /dev/null 2>&1 || true
  WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -w > /dev/null 2>&1 || true
  local pid n
  if [ -f "$VOSTREL_WINE_STATE/xvfb" ] && read -r pid n < "$VOSTREL_WINE_STATE/xvfb"; then kill "$pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap end_wine EXIT
wine_run() { if [ -n "$cpu" ]; then taskset -c "$cpu" "$run" "$@"; else "$run" "$@"; fi; }

echo "== generating $n recordings of the mix, with chapter pictures" >&2
df -h "$work" >&2
wine_run "$make_recordings" --mix --seed 1 --pictures "$(windows_path "$work/rec")" "$n" > /dev/null
du -sh "$work/rec" >&2

echo "== timing $rounds rounds" >&2
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
wine_run "$probe" "$(windows_path "$work/rec")" "$rounds" | tr -d '\r' > "$work/times"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cp "$work/times" "$results/pictures-window-runs.txt"

median() {
  awk -v name="$1" '$1 == name { print $2 }' "$work/times" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
paired_ratio() {  # a b
  awk -v a="$1" -v b="$2" '$1 == a { ta[++na] = $2 } $1 == b { tb[++nb] = $2 }
    END { for (r = 1; r <= na && r <= nb; ++r) print ta[r] / tb[r] }' "$work/times" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print a <= b ? "met" : "MISSED" }'; }
worst() { awk -v name="$1" '$1 == name && $2 > m { m = $2 } END { print m + 0 }' "$work/times"; }
{
  echo
  echo "The pictures window under Wine, $n recordings of the mix with pictures, medians of $rounds rounds"
  echo "  (load average $load_before before, $load_after after)"
  printf '  a recording of 21 pictures, line changed to last tile painted %8.1f ms\n' "$(median window)"
  printf '  the core alone reading and decoding 21 pictures               %8.1f ms\n' "$(median core)"
  r=$(paired_ratio window core)
  printf '  window / core                                                 %8.2f   (target <= 2: %s)\n' "$r" \
    "$(verdict "$r" 2)"
  printf '  longest busy spell while following a held Down, 1,000 lines   %8.1f ms  (target <= 50: %s; worst round %.1f ms)\n' \
    "$(median walk_gap)" "$(verdict "$(median walk_gap)" 50)" "$(worst walk_gap)"
  bound=$(awk -v c="$(median cache_mb)" 'BEGIN { print c + 10 }')
  printf '  peak memory growth showing all %d recordings               %8.1f MB  (target <= %s: %s)\n' "$n" \
    "$(median memory_mb)" "$bound" "$(verdict "$(median memory_mb)" "$bound")"
} | tee "$results/pictures-window.txt"
