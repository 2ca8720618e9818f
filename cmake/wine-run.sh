#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix.
#
#   wine-run.sh PROGRAM.exe [ARGS...]
#
# The prefix lives beside the build folder that holds the program (the
# nearest parent with a CMakeCache.txt), or in $VOSTREL_WINEPREFIX. It is set
# up once: Japanese locale, list font replaced by IPAGothic, a virtual desktop
# (frames, fast message boxes, exit codes kept). A persistent wineserver keeps
# later starts fast and stops ctest from waiting on Wine's background processes.
set -euo pipefail

program=$1
shift

find_build_dir() {
  local d
  d=$(cd "$(dirname "$1")" && pwd)
  while [ "$d" != / ]; do
    [ -f "$d/CMakeCache.txt" ] && { echo "$d"; return; }
    d=$(dirname "$d")
  done
  echo "$PWD"
}

state=${VOSTREL_WINE_STATE:-$(find_build_dir "$program")/wine}
export WINEPREFIX=${VOSTREL_WINEPREFIX:-$state/prefix}
mkdir -p "$state"

# The architecture of a PE file: the machine field of its header.
pe_arch() {
  local offset machine
  offset=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ') || return 1
  machine=$(od -An -tx2 -j$((offset + 4)) -N2 "$1" 2>/dev/null | tr -d ' ') || return 1
  case $machine in
    014c) echo 32 ;;
    8664) echo 64 ;;
    *) return 1 ;;
  esac
}
# A build folder's prefix is of one architecture, that of its programs; Wine's
# own programs (taskkill.exe, cmd) run in whichever the prefix has.
if [ -f "$program" ] && arch=$(pe_arch "$program"); then
  echo "$arch" > "$state/arch"
else
  arch=$(cat "$state/arch" 2>/dev/null || echo 64)
fi
# Name the loader: Debian's "wine" prefers the 32-bit one as soon as wine32
# is installed, and a kernel without 32-bit support then fails every call.
if [ "$arch" = 32 ]; then
  # A prefix of its own, as on a 32-bit Windows 7: one made by 64-bit Wine
  # has no 32-bit system folder.
  export WINEARCH=win32
  wine_loader=/usr/lib/wine/wine
else
  wine_loader=/usr/lib/wine/wine64
fi
if [ -x "$wine_loader" ]; then
  export WINELOADER=$wine_loader
else
  wine_loader=wine
fi
wine() { "$wine_loader" "$@"; }

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree=d;mshtml=d"
export HOME=${VOSTREL_WINE_HOME:-$state/home}
unset LC_ALL LC_CTYPE LANGUAGE
mkdir -p "$HOME"

# Wine gives code page 932 and Japanese UI fonts only when glibc has the locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  export LOCPATH=$state/locale
  if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1 || true
  fi
fi
export LANG=ja_JP.UTF-8

# Runs a command that outlives this script (Xvfb, the persistent wineserver
# and what it starts) with no descriptor but its standard ones: one it kept
# would hold whatever lock the caller had taken (flock LOCK COMMAND) for as
# long as the server lives.
detached() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] 2>/dev/null && eval "exec $fd>&-"
  done
  exec "$@" >/dev/null 2>&1 </dev/null
}

# Without a display, use the prefix's own Xvfb, started once and kept, so
# that every program of a test run shares one display and one wineserver.
start_private_display() {
  local pid n
  if [ -f "$state/xvfb" ]; then
    read -r pid n < "$state/xvfb" || true
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      echo ":$n"
      return
    fi
  fi
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  (detached Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp &
   echo "$! $n" > "$state/xvfb")
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  echo ":$n"
}
if [ -z "${DISPLAY:-}" ]; then
  DISPLAY=$( (flock 9; start_private_display) 9>"$state/xvfb.lock")
  export DISPLAY
fi

# Wine's own fonts (marlett draws the caption buttons) come in Debian's
# fonts-wine package, which puts them in /usr/share/wine/fonts.
copy_wine_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts source
  for source in /usr/share/wine/fonts /usr/share/fonts/wine; do
    [ -f "$source/marlett.ttf" ] || continue
    mkdir -p "$fonts"
    cp -n "$source"/* "$fonts/" 2>/dev/null || true
    return
  done
}

setup_prefix() {
  wine wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
  local reg=$state/settings.reg
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"ＭＳ ゴシック"="IPAGothic"\r\n'
    printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n'
    printf '"MS UI Gothic"="IPAPGothic"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n'
    printf '"Desktop"="Default"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n'
    printf '"Default"="1280x800"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n'
    printf '"ShowCrashDialog"=dword:00000000\r\n\r\n'
  } | iconv -f UTF-8 -t UTF-16 > "$reg"
  wine regedit /S "$(wine winepath.exe -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || true
  copy_wine_fonts
  wineserver -w || true
  touch "$WINEPREFIX/.vostrel-ready"
}

(
  flock 9
  display_file=$state/server-display
  if [ ! -f "$WINEPREFIX/.vostrel-ready" ]; then
    wineserver -k >/dev/null 2>&1 || true
    setup_prefix
  fi
  # A prefix set up before the fonts were found gets them now.
  [ -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] || copy_wine_fonts
  # A server started for another display would hand out the wrong one.
  if [ "$(cat "$display_file" 2>/dev/null)" != "${DISPLAY:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    echo "${DISPLAY:-}" > "$display_file"
  fi
  if ! wineserver -k0 >/dev/null 2>&1; then
    (detached wineserver -p &)
    (detached "$wine_loader" cmd /c exit) || true
  fi
) 9>"$state/lock"

exec "$wine_loader" "$program" "$@"
