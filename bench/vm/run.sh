#!/usr/bin/env bash
# Builds the optimised build, runs the interpreter's benchmark corpus and the
# same programs in Lua 5.4, and prints per program and encoding the time
# ratio Dravik/Lua (processor time, the best on both sides over ROUNDS
# rounds, default 5) and the geometric mean of the ratios. Each round runs
# Dravik's programs and then Lua's, so a slow spell of a shared machine
# falls on both sides rather than on one.
#
# CALLGRIND=1 prints instruction counts instead: one run of each program
# under callgrind (Dravik's counted inside VM_Exec, Lua's whole process),
# their ratio and geometric mean. PATHS=1 compares Dravik with itself: each
# program on the handlers alone (DRAVIK_HANDLERS_ONLY) and on the checked
# handlers (DRAVIK_CHECKED_ONLY), the best processor time of ROUNDS rounds
# that alternate the two, and their ratio. FILTER (a regular expression)
# picks the programs in every mode; BENCH names another bench_vm binary (a
# copy kept while the tree builds on).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS=bench_vm bash "$root/scripts/build.sh" rel >/dev/null
fi
bench=${BENCH:-"$root/build-rel/bench/bench_vm"}
lua="$root/bench/vm/programs.lua"
rounds=${ROUNDS:-5}
filter=${FILTER:-.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Lua twin of a program.encoding: its own entry when programs.lua has
# one, else the program's.
twin() {
  if grep -q "\"$1\"" "$lua"; then echo "$1"; else echo "${1%%.*}"; fi
}

if [[ "${CALLGRIND:-0}" == 1 ]]; then
  names=$("$bench" --benchmark_list_tests | grep -E "$filter")
  printf '%-30s%16s%16s%12s\n' program dravik_Ir lua_Ir dravik/lua
  for name in $names; do
    valgrind --tool=callgrind --callgrind-out-file="$work/d.out" --toggle-collect='VM_Exec*' \
      "$bench" --once "$name" >/dev/null 2>"$work/d.err"
    valgrind --tool=callgrind --callgrind-out-file="$work/l.out" lua5.4 "$lua" "$(twin "$name")" \
      >/dev/null 2>"$work/l.err"
    d=$(grep -m1 '^summary:' "$work/d.out" | awk '{print $2}')
    l=$(grep -m1 '^summary:' "$work/l.out" | awk '{print $2}')
    printf '%-30s%16s%16s%12.2f\n' "$name" "$d" "$l" "$(echo "$d / $l" | bc -l)"
    echo "$d $l" >>"$work/counts"
  done
  awk '{ s += log($1 / $2); n += 1 } END { if (n) printf "%-30s%44.2f\n", "geometric mean", exp(s / n) }' "$work/counts"
  exit 0
fi

if [[ "${PATHS:-0}" == 1 ]]; then
  for ((round = 0; round < rounds; ++round)); do
    for path in HANDLERS CHECKED; do
      env "DRAVIK_${path}_ONLY=1" "$bench" --benchmark_filter="$filter" --benchmark_format=json \
        --benchmark_min_time=0.2 --benchmark_repetitions=1 >"$work/$path$round.json" 2>/dev/null
    done
  done
  python3 - "$work" "$rounds" "$root/bench/vm" <<'PY'
import sys
work, rounds = sys.argv[1], int(sys.argv[2])
sys.path.insert(0, sys.argv[3])
from bench_json import keep_best
best = {"HANDLERS": {}, "CHECKED": {}}
for r in range(rounds):
    for path, times in best.items():
        keep_best(f"{work}/{path}{r}.json", times)
handlers, checked = best["HANDLERS"], best["CHECKED"]
print(f"{'program':<30}{'handlers s':>12}{'checked s':>12}{'checked/h':>12}")
for name in sorted(handlers):
    if name in checked:
        print(f"{name:<30}{handlers[name]:>12.4f}{checked[name]:>12.4f}{checked[name] / handlers[name]:>12.2f}")
PY
  exit 0
fi

for ((round = 0; round < rounds; ++round)); do
  "$bench" --benchmark_filter="$filter" --benchmark_format=json --benchmark_min_time=0.2 \
    --benchmark_repetitions=1 >"$work/dravik$round.json" 2>/dev/null
  lua5.4 "$lua" >"$work/lua$round.txt"
done
python3 - "$work" "$rounds" "$root/bench/vm" <<'PY'
import math, sys
work, rounds = sys.argv[1], int(sys.argv[2])
sys.path.insert(0, sys.argv[3])
from bench_json import keep_best
dravik, lua = {}, {}
for r in range(rounds):
    keep_best(f"{work}/dravik{r}.json", dravik)
    for line in open(f"{work}/lua{r}.txt"):
        if line.strip():
            name, t = line.split()[0], float(line.split()[1])
            lua[name] = min(t, lua.get(name, t))
print(f"{'program':<30}{'dravik s':>12}{'lua s':>12}{'dravik/lua':>12}")
logs = []
for name in sorted(dravik):
    twin = name if name in lua else name.split(".")[0]
    ratio = dravik[name] / lua[twin]
    logs.append(math.log(ratio))
    print(f"{name:<30}{dravik[name]:>12.4f}{lua[twin]:>12.4f}{ratio:>12.2f}")
if logs:
    print(f"{'geometric mean':<30}{'':>24}{math.exp(sum(logs) / len(logs)):>12.2f}")
PY
