#!/usr/bin/env bash
# Runs the tests of the three build folders; fails when any test fails.
set -uo pipefail
cd "$(dirname "$0")/.."
failed=()
for dir in native sanitize windows fuzz; do
  echo "== testing $dir" >&2
  scripts/stage-time.sh "test $dir" bash -c "cd build/$dir && ctest --output-on-failure -j 2 --timeout 900" \
    || failed+=("$dir")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED in: ${failed[*]}" >&2
  exit 1
fi
echo "All tests passed (native, sanitize, windows, fuzz)." >&2
