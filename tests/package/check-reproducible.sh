#!/usr/bin/env bash
# Links the three programs again from this build's objects in another folder,
# under another path and time zone, packs them there and compares the zip
# with the build's own byte for byte: what the link or the packing add of the
# folder, the day or the zone shows here, without a second full build.
#
#   check-reproducible.sh SOURCE_DIR BUILD_DIR ZIP TOP
set -euo pipefail
source_dir=$1 build=$2 zip=$3 top=$4
other=$(mktemp -d)/a-different-build-folder
trap 'rm -rf "$(dirname "$other")"' EXIT
mkdir -p "$other"
# The objects and libraries of the programs, nothing of the tests or the prefix.
(cd "$build" && tar cf - --exclude='*.exe' src tools) | (cd "$other" && tar xf -)
sleep 1  # another second on the clock
for program in src/app/vostrel.exe src/app/vostrela.exe tools/vostrel-list.exe; do
  link=$(ninja -C "$build" -t commands "$program" | tail -n 1)
  (cd "$other" && TZ=Asia/Tokyo bash -c "$link")
done
TZ=Asia/Tokyo cmake -DSOURCE_DIR="$source_dir" -DBUILD_DIR="$other" -DZIP="$other/again.zip" -DTOP="$top" \
  -P "$source_dir/cmake/make_zip.cmake"
if ! cmp "$zip" "$other/again.zip"; then
  (cd "$other" && unzip -q again.zip -d again && unzip -q "$zip" -d first)
  diff -r "$other/first" "$other/again" >&2 || true
  echo "The zip differs when linked and packed again in $other" >&2
  exit 1
fi
echo "$(basename "$zip"): the same bytes when linked and packed again elsewhere"
