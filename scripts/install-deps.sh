#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian/Ubuntu machine, only
# when something is missing, so that repeated runs cost nothing.
set -euo pipefail
cd "$(dirname "$0")"

# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz
# harnesses; zip packs the release.
packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 xvfb xauth
          fonts-ipafont-gothic fonts-wine googletest libgtest-dev libbenchmark-dev
          hyperfine time locales nlohmann-json3-dev x11-apps x11-utils imagemagick procps clang libclang-rt-dev zip unzip)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

# The 32-bit programs run under 32-bit Wine (wine32:i386, about 240 packages).
# A kernel without 32-bit support cannot start it, and once installed Debian's
# "wine" picks it for every program: there it stays off.
want_wine32=0
if ! installed wine32:i386; then
  if ./can-run-32bit.sh; then
    want_wine32=1
  else
    echo "Not installing wine32:i386: this kernel cannot run 32-bit programs (the 32-bit Windows programs are built and packaged, not run)." >&2
  fi
fi
[ ${#missing[@]} -eq 0 ] && [ $want_wine32 -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ $want_wine32 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture for wine32" >&2
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
[ $want_wine32 -eq 1 ] && missing+=(wine32:i386)
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
