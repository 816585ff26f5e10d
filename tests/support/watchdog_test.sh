#!/usr/bin/env bash
# The watchdog's three outcomes: a program's own status passed through, work
# that never finishes ended by its processor time, and a wait that never
# ends ended by the clock; each ending with the stack dump and status 124.
set -uo pipefail
watchdog=$(dirname "$0")/watchdog.sh
failed=0
check() {  # check NAME WANT_STATUS WANT_TEXT -- WATCHDOG ARGS...
    local name=$1 want=$2 text=$3 out status
    shift 4
    out=$(bash "$watchdog" "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<< "$out"; then
        echo "FAIL $name: status $status (want $want), output:"
        echo "$out"
        failed=1
    else
        echo "ok $name"
    fi
}
check "status passes through" 3 "" -- 30 bash -c 'exit 3'
# The clock's limit is set far out: on a loaded machine the loop gets a
# small share of a core, and only its processor time may end it here.
check "endless work" 124 "has used 2s of processor time" -- --wall 600 2 bash -c 'while :; do :; done'
check "endless wait" 124 "still running after 2s" -- --wall 2 60 sleep 120
# A program that waits uses no processor time: only the clock ends it, at
# four times the limit when no clock limit is given.
start=$SECONDS
check "clock at four times the limit" 124 "still running after 4s" -- 1 sleep 120
[ $((SECONDS - start)) -ge 4 ] || { echo "FAIL: ended before the clock limit"; failed=1; }
exit $failed
