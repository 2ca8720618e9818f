#!/usr/bin/env bash
# Exits 0 when 32-bit Windows programs can run here: 32-bit Wine is installed
# and the kernel runs 32-bit programs. Otherwise says why, in one line.
set -uo pipefail
cd "$(dirname "$0")"
if ! ./can-run-32bit.sh; then
  echo "this kernel cannot run 32-bit programs (no IA32 emulation), so 32-bit Wine cannot start"
  exit 1
fi
if [ ! -x /usr/lib/wine/wine ]; then
  echo "32-bit Wine (wine32:i386) is not installed"
  exit 1
fi
