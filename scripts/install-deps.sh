#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian/Ubuntu machine, only
# when something is missing, so that repeated runs cost nothing.
set -euo pipefail

# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz harnesses.
packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth
          fonts-ipafont-gothic fonts-wine googletest libgtest-dev libbenchmark-dev
          hyperfine time locales nlohmann-json3-dev x11-apps x11-utils imagemagick procps clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
