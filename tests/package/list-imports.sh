#!/usr/bin/env bash
# Prints what each Windows program imports, one "program DLL function" line
# each, sorted: the form of the allow-lists beside this script.
#
#   list-imports.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump=$1
shift
for exe in "$@"; do
  "$objdump" -p "$exe" | awk -v exe="$(basename "$exe")" '
    /^\tDLL Name: / { dll = toupper($3); next }
    dll != "" && /^\t[0-9a-f]+\t/ { print exe, dll, ($3 != "" ? $3 : "ordinal-" $2) }
    /^$/ && dll != "" && seen { dll = "" }
    dll != "" { seen = 1 }'
done | LC_ALL=C sort -u
