#!/usr/bin/env bash
# Runs the tests of the build folders; fails when any test fails.
set -uo pipefail
cd "$(dirname "$0")/.."
stage=scripts/stage-time.sh
failed=()
ctest_in() {  # build folder, ctest arguments
  local dir=$1
  shift
  (cd "build/$dir" && ctest --output-on-failure -j 2 --timeout 900 "$@")
}
export -f ctest_in
for dir in native sanitize windows windows-i686 fuzz; do
  echo "== testing $dir" >&2
  if [ $dir = windows-i686 ]; then
    if why=$(scripts/wine32-works.sh); then
      $stage "test $dir" ctest_in $dir -R '^(window_tests|smoke_tests|tools_tests|package_)' || failed+=("$dir")
    else
      echo "Skipped the 32-bit window, smoke, tools and unzipped-package tests: $why." >&2
      $stage "test $dir (no Wine)" ctest_in $dir -L nowine || failed+=("$dir")
    fi
  else
    $stage "test $dir" ctest_in $dir || failed+=("$dir")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED in: ${failed[*]}" >&2
  exit 1
fi
echo "All tests passed (native, sanitize, windows, windows-i686, fuzz)." >&2
