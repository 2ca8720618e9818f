#!/usr/bin/env bash
# Runs one stage of ./test and notes its wall time in $VOSTREL_STAGE_TIMES,
# so that ./test can say at the end where the time went.
#
#   stage-time.sh NAME COMMAND [ARGS...]
set -uo pipefail
name=$1
shift
start=$(date +%s.%N)
"$@"
rc=$?
end=$(date +%s.%N)
if [ -n "${VOSTREL_STAGE_TIMES:-}" ]; then
  awk -v n="$name" -v s="$start" -v e="$end" -v rc="$rc" 'BEGIN {
    printf "%-26s %7.1f s%s\n", n, e - s, (rc == 0 ? "" : "  (failed, exit " rc ")") }' >> "$VOSTREL_STAGE_TIMES"
fi
exit $rc
