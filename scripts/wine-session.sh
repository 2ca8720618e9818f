#!/usr/bin/env bash
# Runs a command, then ends the wineservers and private X servers that
# cmake/wine-run.sh started for it in the project's build folders, also when
# the command fails or is interrupted. Those that were running before are
# someone else's and are left alone. The wineserver goes first, so that no
# Wine program sees its X server vanish ("X connection ... broken").
#
#   wine-session.sh COMMAND [ARGS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

states() { for s in "$root"/build/*/wine; do [ -d "$s" ] && echo "$s"; done; }
server_running() { WINEPREFIX=$1/prefix wineserver -k0 >/dev/null 2>&1; }
xvfb_pid() {
  local pid n
  [ -f "$1/xvfb" ] && read -r pid n < "$1/xvfb" && [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

declare -A had_server had_xvfb
while read -r s; do
  [ -n "$s" ] || continue
  server_running "$s" && had_server[$s]=1
  pid=$(xvfb_pid "$s") && had_xvfb[$s]=$pid
done < <(states)

finish() {
  local s pid
  while read -r s; do
    [ -n "$s" ] || continue
    if [ -z "${had_server[$s]:-}" ] && server_running "$s"; then
      WINEPREFIX=$s/prefix wineserver -k >/dev/null 2>&1 || true
      WINEPREFIX=$s/prefix wineserver -w >/dev/null 2>&1 || true
    fi
    if pid=$(xvfb_pid "$s") && [ "${had_xvfb[$s]:-}" != "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done < <(states)
}
trap finish EXIT
trap 'exit 130' INT TERM
"$@"
