#!/usr/bin/env bash
# Runs one stage of ./test and notes its wall time in $VOSTREL_STAGE_TIMES,
# so that ./test can say at the end where the time went, with the processor
# time of what it ran (user and system, all processes): on a shared machine
# the wall time says what others did too, the processor time mostly ours.
#
#   stage-time.sh NAME COMMAND [ARGS...]
set -uo pipefail
name=$1
shift
start=$(date +%s.%N)
"$@"
rc=$?
end=$(date +%s.%N)
# The second line of `times`: the user and system time of the finished children.
# (Not in $(...): a subshell's children are not the stage's.)
times_file=$(mktemp)
times > "$times_file"
cpu=$(sed -n 2p "$times_file")
rm -f "$times_file"
if [ -n "${VOSTREL_STAGE_TIMES:-}" ]; then
  awk -v n="$name" -v s="$start" -v e="$end" -v rc="$rc" -v cpu="$cpu" '
    function seconds(t,  m) { m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); return m * 60 + t }
    BEGIN {
      split(cpu, c, " ")
      printf "%-26s %7.1f s  (processor %7.1f s)%s\n", n, e - s, seconds(c[1]) + seconds(c[2]),
             (rc == 0 ? "" : "  (failed, exit " rc ")") }' >> "$VOSTREL_STAGE_TIMES"
fi
exit $rc
