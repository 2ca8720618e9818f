#!/usr/bin/env bash
# Builds both release zips, vostrel-<version>-win64.zip and -win32.zip, from
# Release builds in build/windows and build/windows-i686 (the folders ./test
# uses), and copies them to build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
mkdir -p build/release
for arch in x86_64 i686; do
  dir=build/windows
  [ $arch = x86_64 ] || dir=build/windows-$arch
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-$arch.cmake >/dev/null
  if [ "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")" != Release ]; then
    echo "$dir is not a Release build; the zips ship Release programs" >&2
    exit 1
  fi
  cmake --build "$dir" --target zip
  cp "$dir"/vostrel-*-win*.zip build/release/
done
ls -l build/release/*.zip
