#!/usr/bin/env bash
# Whole-scan benchmark of vostrel-list against generated record folders of
# 10,000 and 5,000 recordings:
#   cold      no cache file: every metadata file is read
#   warm      every folder answered by vostrel.tmp (written by --save-cache)
#   all-miss  vostrel.tmp of another record folder, of the same size
# with the baselines: cat of every metadata file (read), and ls -f of the
# record folder plus cat of the cache file (list+cache). paired-runs runs
# every command once per round, so that each is measured beside its
# baseline; a ratio is the median of the rounds' ratios. The same runs give
# the peak memory, against the size of the lines printed.
#
# The same folders give the record folder's check (--check, beside the cold
# scan: target 1.5) and the full records (--format json and csv, beside the
# cold scan: target 1.3 for JSON), with their peak memory against the size
# of what they print. The recordings have a chapter picture for every three
# minutes, as a recorder leaves them, since the check lists ChpBmp0000.
#
# The reports of what fills the disk run over 10,000 recordings of the mix of
# a real record folder (make-recordings --mix: series, single programmes, a
# few untitled), each beside --format json over the same folder, which reads
# the same metadata files and video sizes: --space and --largest (target
# 1.2), --plan-free of a tenth of the recordings' videos (target 1.4), and
# the peak memory of each against that of --format json (target 1.2).
#
#   bench/scan_bench.sh [BUILD_DIR] [ROUNDS]   (default: build/bench, which bench/run builds; 21 rounds)
#
# Results (CSV of every run, and the figures as printed) go to
# $VOSTREL_BENCH_RESULTS, default build/bench-results.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
rounds=${2:-21}
make_recordings=$build/tools/make-recordings
list=$build/tools/vostrel-list
paired_runs=$build/bench/paired-runs
results=${VOSTREL_BENCH_RESULTS:-$root/build/bench-results}
mkdir -p "$results"
for tool in "$make_recordings" "$list" "$paired_runs"; do
  [ -x "$tool" ] || { echo "scan_bench: $tool is missing; build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vostrel-scan-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
sizes=(10000 5000)

commands=()
for n in "${sizes[@]}" 1; do
  d=$work/$n
  echo "== generating $n recordings" >&2
  "$make_recordings" --seed 1 --chapters --settings "$d/cold" "$d/rec" "$n" >/dev/null
  for kind in warm miss; do
    mkdir -p "$d/$kind"
    cp "$d/cold/vostrel.ini" "$d/$kind/"
  done
  (cd "$d/warm" && "$list" --save-cache >/dev/null)
  # The same cache lines, but of the record folder "rex" beside "rec": no line answers a folder.
  LC_ALL=C sed 's/\\rec\\/\\rex\\/' "$d/warm/vostrel.tmp" > "$d/miss/vostrel.tmp"
  find "$d/rec" -name '*-0.gno' -print0 > "$d/metadata-files"
  (cd "$d/cold" && "$list") | wc -c > "$d/printed-bytes"
  (cd "$d/cold" && "$list" --format json) | wc -c > "$d/json-bytes"
  (cd "$d/cold" && "$list" --format csv) | wc -c > "$d/csv-bytes"

  commands+=("cold-$n=cd '$d/cold' && '$list' > /dev/null"
             "warm-$n=cd '$d/warm' && '$list' > /dev/null"
             "all-miss-$n=cd '$d/miss' && '$list' > /dev/null"
             "json-$n=cd '$d/cold' && '$list' --format json > /dev/null"
             "csv-$n=cd '$d/cold' && '$list' --format csv > /dev/null")
  [ "$n" = 1 ] && continue
  # The check's exit status is 3 when it finds something, as it does here
  # (the generated set has empty videos and a recording in progress).
  commands+=("check-$n=cd '$d/cold' && { '$list' --check > /dev/null || [ \$? -eq 3 ]; }")
  commands+=("read-$n=xargs -0 -a '$d/metadata-files' cat > /dev/null"
             "list+cache-$n=ls -f '$d/rec' > /dev/null; cat '$d/warm/vostrel.tmp' > /dev/null")
done

m=$work/mix
echo "== generating 10000 recordings of the mix" >&2
"$make_recordings" --mix --seed 1 --chapters --settings "$m" "$m/rec" 10000 >/dev/null
# A tenth of the videos, in whole MiB (the size takes a unit): the plan walks
# the oldest folders until it has that much.
plan_size=$(find "$m/rec" -name '*.mpg' -printf '%s\n' |
  awk '{ s += $1 } END { m = s / 10 / 1048576; printf "%.0fM", (m == int(m)) ? m : int(m) + 1 }')
commands+=("mix-json=cd '$m' && '$list' --format json > /dev/null"
           "mix-space=cd '$m' && '$list' --space > /dev/null"
           "mix-largest=cd '$m' && '$list' --largest > /dev/null"
           "mix-plan=cd '$m' && '$list' --plan-free $plan_size > /dev/null")

echo "== timing: $rounds rounds, every command once a round" >&2
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$paired_runs" "$rounds" 2 "${commands[@]}" > "$results/scan.csv"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Median of a column (3 seconds, 4 peak KiB) over a command's runs.
median() {  # name column
  awk -F, -v name="$1" -v col="$2" 'NR > 1 && $2 == name { print $col }' "$results/scan.csv" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# Median over the rounds of a's time / b's time in the same round.
paired_ratio() {  # a b
  awk -F, -v a="$1" -v b="$2" 'NR > 1 && $2 == a { ta[$1] = $3 } NR > 1 && $2 == b { tb[$1] = $3 }
    END { for (r in ta) if (r in tb) print ta[r] / tb[r] }' "$results/scan.csv" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
verdict() {  # label value target
  awk -v label="$1" -v r="$2" -v target="$3" 'BEGIN {
    printf "  %-44s %6.2f   (target <= %s: %s)\n", label, r, target, r <= target ? "met" : "MISSED"
  }'
}

{
echo
echo "Medians of $rounds rounds (load average $load_before before, $load_after after)"
for n in "${sizes[@]}"; do
  for name in cold warm all-miss read list+cache; do
    awk -v name="$name-$n" -v s="$(median "$name-$n" 3)" 'BEGIN { printf "  %-18s %8.1f ms\n", name, s * 1000 }'
  done
done

echo
echo "Lister time, ratios of paired runs"
for n in "${sizes[@]}"; do
  verdict "cold / read ($n)" "$(paired_ratio "cold-$n" "read-$n")" 1.3
  verdict "warm / list+cache ($n)" "$(paired_ratio "warm-$n" "list+cache-$n")" 1.5
done
verdict "all-miss (10000) / all-miss (5000)" "$(paired_ratio all-miss-10000 all-miss-5000)" 2.2
for n in "${sizes[@]}"; do
  verdict "check / cold ($n)" "$(paired_ratio "check-$n" "cold-$n")" 1.5
  verdict "json / cold ($n)" "$(paired_ratio "json-$n" "cold-$n")" 1.3
  verdict "csv / cold ($n)" "$(paired_ratio "csv-$n" "cold-$n")" 1.3
done

echo
echo "Reports of what fills the disk, 10000 recordings of the mix, ratios of paired runs to --format json"
verdict "--space / --format json" "$(paired_ratio mix-space mix-json)" 1.2
verdict "--largest / --format json" "$(paired_ratio mix-largest mix-json)" 1.2
verdict "--plan-free $plan_size / --format json" "$(paired_ratio mix-plan mix-json)" 1.4
json_peak=$(median mix-json 4)
for report in space largest plan-free; do
  peak=$(median "mix-${report%-free}" 4)
  verdict "peak memory, --$report / --format json ($peak KiB / $json_peak KiB)" \
    "$(awk -v p="$peak" -v j="$json_peak" 'BEGIN { print p / j }')" 1.2
done
for name in mix-json mix-space mix-largest mix-plan; do
  awk -v name="$name" -v s="$(median "$name" 3)" 'BEGIN { printf "  %-18s %8.1f ms\n", name, s * 1000 }'
done

echo
printed_kib=$(awk '{ printf "%.0f", $1 / 1024 }' "$work/10000/printed-bytes")
echo "Lister peak memory, 10000: (peak - base) / printed lines (${printed_kib} KiB); base is the same kind of run over one recording"
for kind in cold warm all-miss; do
  peak=$(median "$kind-10000" 4)
  base=$(median "$kind-1" 4)
  verdict "$kind (peak $peak KiB, base $base KiB)" \
    "$(awk -v p="$peak" -v b="$base" -v l="$printed_kib" 'BEGIN { print (p - b) / l }')" 4
done
for format in json csv; do
  out_kib=$(awk '{ printf "%.0f", $1 / 1024 }' "$work/10000/$format-bytes")
  peak=$(median "$format-10000" 4)
  base=$(median "$format-1" 4)
  verdict "--format $format (peak $peak KiB, base $base KiB, output $out_kib KiB)" \
    "$(awk -v p="$peak" -v b="$base" -v l="$out_kib" 'BEGIN { print (p - b) / l }')" 4
done
} | tee "$results/scan.txt"
