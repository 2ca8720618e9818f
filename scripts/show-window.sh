#!/usr/bin/env bash
# Starts a Windows program of the project under Wine in a working folder.
# With a display it runs there until the user closes it. Without one it runs
# under Xvfb, waits for the window, saves a screenshot and closes it.
#
#   show-window.sh PROGRAM.exe WORKING_FOLDER SCREENSHOT.png
set -euo pipefail
program=$(realpath "$1")
folder=$2
screenshot=$(realpath -m "$3")
runner=$(dirname "$(realpath "$0")")/../cmake/wine-run.sh
# The Wine prefix of the build folder that holds the program.
build=$(dirname "$program")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
export VOSTREL_WINE_STATE=$build/wine

if [ -n "${DISPLAY:-}" ] && [ -z "${VOSTREL_SCREENSHOT_ONLY:-}" ]; then
  cd "$folder"
  exec "$runner" "$program"
fi

if [ -z "${VOSTREL_IN_XVFB:-}" ]; then
  export VOSTREL_IN_XVFB=1 VOSTREL_SCREENSHOT_ONLY=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

cd "$folder"
"$runner" "$program" &
pid=$!
# Wine draws its windows inside one virtual desktop window.
for _ in $(seq 1 120); do
  xwininfo -root -tree 2>/dev/null | grep -qi "wine desktop" && break
  sleep 0.5
done
sleep 5  # the window appears and its first timer tick scans the record folder
mkdir -p "$(dirname "$screenshot")"
import -window root -crop 900x500+0+0 "$screenshot"
echo "Screenshot of the window: $screenshot"
# Close it as a user would (taskkill without /f sends WM_CLOSE), so that it
# writes its cache and state files.
"$runner" taskkill.exe /im "$(basename "$program")" >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
# xvfb-run ends its X server as soon as this script returns: end Wine first,
# or its desktop process reports the lost X connection.
WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -k >/dev/null 2>&1 || true
WINEPREFIX=$VOSTREL_WINE_STATE/prefix wineserver -w >/dev/null 2>&1 || true
