#!/usr/bin/env bash
# Whole-scan benchmark of vostrel-list against generated record folders of
# 10,000 and 5,000 recordings, timed with hyperfine in one run:
#   cold      no cache file: every metadata file is read
#   warm      every folder answered by vostrel.tmp (written by --save-cache)
#   all-miss  vostrel.tmp of another record folder, of the same size
# with the baselines: cat of every metadata file (read), ls -f of the record
# folder (list), and ls -f plus cat of the cache file (list+cache). Prints the
# medians, their ratios to the targets, and the peak memory of a cold run.
#
#   bench/scan_bench.sh [BUILD_DIR]      (default: build/bench, which bench/run builds)
#
# Results (JSON and CSV) go to $VOSTREL_BENCH_RESULTS, default build/bench-results.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
make_recordings=$build/tools/make-recordings
list=$build/tools/vostrel-list
results=${VOSTREL_BENCH_RESULTS:-$root/build/bench-results}
mkdir -p "$results"
for tool in "$make_recordings" "$list"; do
  [ -x "$tool" ] || { echo "scan_bench: $tool is missing; build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-scan-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
sizes=(10000 5000)

commands=()
add() {  # name, command
  commands+=(-n "$1" "$2")
}

for n in "${sizes[@]}"; do
  d=$work/$n
  echo "== generating $n recordings" >&2
  start=$(date +%s%N)
  "$make_recordings" --seed 1 --settings "$d/cold" "$d/rec" "$n"
  echo "   took $(( ($(date +%s%N) - start) / 1000000 )) ms" >&2
  for kind in warm miss; do
    mkdir -p "$d/$kind"
    cp "$d/cold/vostrel.ini" "$d/$kind/"
  done
  (cd "$d/warm" && "$list" --save-cache >/dev/null)
  # The same cache lines, but of the record folder "rex" beside "rec": no line answers a folder.
  LC_ALL=C sed 's/\\rec\\/\\rex\\/' "$d/warm/vostrel.tmp" > "$d/miss/vostrel.tmp"
  find "$d/rec" -name '*-0.gno' -print0 > "$d/metadata-files"

  add "cold-$n" "cd '$d/cold' && '$list' > /dev/null"
  add "warm-$n" "cd '$d/warm' && '$list' > /dev/null"
  add "all-miss-$n" "cd '$d/miss' && '$list' > /dev/null"
  add "read-$n" "xargs -0 -a '$d/metadata-files' cat > /dev/null"
  add "list-$n" "ls -f '$d/rec' > /dev/null"
  add "list+cache-$n" "ls -f '$d/rec' > /dev/null; cat '$d/warm/vostrel.tmp' > /dev/null"
done

echo "== timing" >&2
hyperfine --warmup 2 --min-runs 10 --style basic --export-json "$results/scan.json" \
  --export-csv "$results/scan.csv" "${commands[@]}" >&2

median() {  # name -> seconds
  awk -F, -v name="$1" '$1 == name { print $4 }' "$results/scan.csv"
}
cpu() {  # name -> mean user + system seconds
  awk -F, -v name="$1" '$1 == name { print $5 + $6 }' "$results/scan.csv"
}
ms() { awk -v s="$1" 'BEGIN { printf "%8.1f ms", s * 1000 }'; }
ratio() {  # label, numerator, denominator, target
  awk -v label="$1" -v a="$2" -v b="$3" -v target="$4" 'BEGIN {
    r = a / b
    printf "%-42s %6.2f   (target <= %s: %s)\n", label, r, target, r <= target ? "met" : "MISSED"
  }'
}

echo
echo "Medians (and mean CPU time, user + system)"
for n in "${sizes[@]}"; do
  for name in cold warm all-miss read list list+cache; do
    printf '  %-18s %s   (cpu %s)\n' "$name-$n" "$(ms "$(median "$name-$n")")" "$(ms "$(cpu "$name-$n")")"
  done
done

echo
echo "Ratios"
for n in "${sizes[@]}"; do
  ratio "cold / read ($n)" "$(median "cold-$n")" "$(median "read-$n")" 1.3
  ratio "warm / list+cache ($n)" "$(median "warm-$n")" "$(median "list+cache-$n")" 2
done
ratio "all-miss (10000) / all-miss (5000)" "$(median all-miss-10000)" "$(median all-miss-5000)" 2.2

# Peak memory of one cold run, against the size of the lines it prints. The
# base is the peak of a run over a record folder of one recording.
peak() {  # folder -> KiB
  (cd "$1" && /usr/bin/time -f %M "$list" 2>&1 >/dev/null | tail -1)
}
"$make_recordings" --seed 1 --settings "$work/one/cold" "$work/one/rec" 1
base=$(peak "$work/one/cold")
peak_kib=$(peak "$work/10000/cold")
lines_kib=$( (cd "$work/10000/cold" && "$list") | wc -c | awk '{ printf "%d", $1 / 1024 }')
echo
echo "Peak memory (cold, 10000)"
echo "  peak ${peak_kib} KiB; base (one recording) ${base} KiB; printed lines ${lines_kib} KiB"
awk -v p="$peak_kib" -v b="$base" -v l="$lines_kib" 'BEGIN {
  r = (p - b) / l
  printf "  (peak - base) / lines                      %6.2f   (target < 3: %s)\n", r, r < 3 ? "met" : "MISSED"
}'
