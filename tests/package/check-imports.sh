#!/usr/bin/env bash
# Compares the imports of the shipped programs with the allow-list kept in the
# repository. The programs must start on Windows 7 SP1, and a run under Wine
# cannot tell when a newer function slipped in: every change of the list is
# a decision made in review.
#
#   check-imports.sh OBJDUMP ALLOW-LIST PROGRAM.exe...
set -euo pipefail
objdump=$1 allowed=$2
shift 2
here=$(dirname "$0")
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$here/list-imports.sh" "$objdump" "$@" > "$actual"
if ! diff -u "$allowed" "$actual" >&2; then
  echo "The imports differ from $allowed (+ new, - gone)." >&2
  echo "Check each new function against Windows 7 SP1 (load a newer one at run time" >&2
  echo "with a fallback), then update the list: $here/list-imports.sh $objdump $* > $allowed" >&2
  exit 1
fi
echo "$(wc -l < "$actual") imports, all on the list"
