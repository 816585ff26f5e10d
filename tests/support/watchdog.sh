#!/usr/bin/env bash
# Keeps a test's program from hanging silently.
#
#   watchdog.sh [--wall WALL] SECONDS PROGRAM [ARGS...]
#       Runs the program (same standard streams) and exits with its status.
#       The program is ended once its main thread has used SECONDS of
#       processor time (work that never finishes), or once WALL seconds have
#       passed (a wait that never ends; 4 x SECONDS when not given): first a
#       stack dump of every thread of it and of its children is printed to
#       standard error, then it and they are killed, and the exit status is
#       124. Counting the main thread's processor time rather than the clock
#       lets a test keep its limit on a machine loaded with other work, where
#       the same run takes several times as long by the clock.
#   watchdog.sh --dump PID
#       Prints the stack dump of PID and its children only.
# WATCHDOG_PRELOAD, when set, is preloaded into the program (LD_PRELOAD)
# and into nothing else.
#
# The dump comes from gdb in batch mode where it is installed, else from
# what /proc shows of each thread (its name, state and wait channel). A hang
# is then diagnosed from the test's log alone, even where it happened once in
# many runs.
set -uo pipefail

# The process and every descendant of it, parents first.
family() {
    local pid=$1 child
    echo "$pid"
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
        family "$child"
    done
}

dump_one() {
    local pid=$1
    [ -d /proc/"$pid" ] || return 0
    echo "=== watchdog: process $pid: $(tr '\0' ' ' < /proc/"$pid"/cmdline 2>/dev/null)"
    if command -v gdb > /dev/null 2>&1; then
        # A stuck gdb must not become the new hang.
        timeout 60 gdb -p "$pid" -batch -nx -q -iex "set debuginfod enabled off" -ex "set pagination off" -ex "info threads" \
            -ex "thread apply all bt" < /dev/null 2>&1 && return 0
        echo "=== watchdog: gdb could not read process $pid; what /proc shows:"
    fi
    local task
    for task in /proc/"$pid"/task/*; do
        echo "thread ${task##*/} $(cat "$task"/comm 2>/dev/null)" \
            "state $(awk '{print $3}' "$task"/stat 2>/dev/null) wchan $(cat "$task"/wchan 2>/dev/null)"
        [ -r "$task"/stack ] && cat "$task"/stack 2>/dev/null
    done
}

dump_all() {
    local pid
    for pid in $(family "$1"); do dump_one "$pid"; done
}

if [ "${1:-}" = "--dump" ]; then
    dump_all "$2" >&2
    exit 0
fi

wall=
if [ "${1:-}" = "--wall" ]; then
    wall=$2
    shift 2
fi
limit=$1
shift
wall=${wall:-$((limit * 4))}
# Libraries to preload into the program alone (WATCHDOG_PRELOAD), not into
# this shell and the tools it runs.
if [ -n "${WATCHDOG_PRELOAD:-}" ]; then
    LD_PRELOAD="$WATCHDOG_PRELOAD${LD_PRELOAD:+:$LD_PRELOAD}" "$@" &
else
    "$@" &
fi
program=$!
# A test runner that stops this script stops the program with it.
trap 'kill -TERM "$program" 2> /dev/null' TERM INT HUP

ticks=$(getconf CLK_TCK 2> /dev/null || echo 100)
# Processor seconds the program's main thread has used (0 once it is gone).
main_thread_seconds() {
    local line fields
    read -r line 2> /dev/null < /proc/"$program"/task/"$program"/stat || {
        echo 0
        return
    }
    # The fields after the name, which may itself hold spaces or brackets:
    # utime and stime are the 12th and 13th of them.
    read -ra fields <<< "${line##*) }"
    echo $(((fields[11] + fields[12]) / ticks))
}

started=$SECONDS
reason=
while :; do
    sleep 1 &
    timer=$!
    finished=
    while :; do
        wait -n -p finished "$program" "$timer"
        status=$?
        # An interrupted wait (a trapped signal) names no process: wait again.
        [ -n "$finished" ] && break
    done
    if [ "$finished" = "$program" ]; then
        kill "$timer" 2> /dev/null
        wait "$timer" 2> /dev/null
        exit "$status"
    fi
    if [ "$(main_thread_seconds)" -ge "$limit" ]; then
        reason="has used ${limit}s of processor time"
    elif [ $((SECONDS - started)) -ge "$wall" ]; then
        reason="still running after ${wall}s"
    fi
    [ -n "$reason" ] && break
done

{
    echo "=== watchdog: $1 $reason; the stack of every thread follows"
    dump_all "$program"
    echo "=== watchdog: end of the stack dump; the program is killed"
} >&2
for pid in $(family "$program"); do kill -KILL "$pid" 2> /dev/null; done
wait "$program" 2> /dev/null
exit 124
