# Sourced by the benchmarks under Wine, with the build folder (a Windows
# build; default build/bench-windows, which bench/run builds) as $1 and
# $probe_name set to the probe's target: the programs they run, where the
# figures go, and Wine's name for a path.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build/bench-windows}" && pwd)
results=${VOSTREL_BENCH_RESULTS:-$root/build/bench-results}
mkdir -p "$results"
run=$root/cmake/wine-run.sh
program=$build/src/app/vostrel.exe
make_recordings=$build/tools/make-recordings.exe
list=$build/tools/vostrel-list.exe
probe=$build/bench/$probe_name.exe
for tool in "$program" "$make_recordings" "$list" "$probe"; do
  [ -f "$tool" ] || { echo "$(basename "$0" .sh): $tool is missing; build it first" >&2; exit 1; }
done

# Wine sees this machine's "/" as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
