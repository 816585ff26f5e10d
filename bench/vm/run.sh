#!/usr/bin/env bash
# Builds the optimised build, runs the interpreter benchmarks and the same
# programs in Lua 5.4, and prints the time ratio Dravik/Lua per program
# (processor time, the best on both sides over ROUNDS rounds, default 5).
# Each round runs Dravik's programs and then Lua's, so a slow spell of a
# shared machine falls on both sides rather than on one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS=bench_vm bash "$root/scripts/build.sh" rel >/dev/null
fi
bench="$root/build-rel/bench/bench_vm"
rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((round = 0; round < rounds; ++round)); do
  "$bench" --benchmark_format=json --benchmark_min_time=0.2 --benchmark_repetitions=1 >"$work/dravik$round.json" 2>/dev/null
  lua5.4 "$root/bench/vm/programs.lua" >"$work/lua$round.txt"
done
python3 - "$work" "$rounds" <<'PY'
import json, sys
work, rounds = sys.argv[1], int(sys.argv[2])
dravik, lua = {}, {}
for r in range(rounds):
    for b in json.load(open(f"{work}/dravik{r}.json"))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        name = b.get("run_name", b["name"])
        # Processor time, as os.clock gives Lua's: on a busy machine wall
        # time mostly measures the other processes.
        t = b["cpu_time"] * scale
        dravik[name] = min(t, dravik.get(name, t))
    for line in open(f"{work}/lua{r}.txt"):
        if line.strip():
            name, t = line.split()[0], float(line.split()[1])
            lua[name] = min(t, lua.get(name, t))
names = [("BM_Fib30", "fib30"), ("BM_Fib30Argument0", "fib30"), ("BM_SumLoop", "sum_loop"), ("BM_StringBuild", "string_build"), ("BM_ArrayFill", "array_fill"), ("BM_ArrayFillArgument", "array_fill_argument"), ("BM_ObjectStep", "object_step")]
print(f"{'program':<18}{'dravik s':>12}{'lua s':>12}{'dravik/lua':>12}")
for d, l in names:
    label = {"BM_Fib30Argument0": "fib30_argument0"}.get(d, l)
    print(f"{label:<18}{dravik[d]:>12.4f}{lua[l]:>12.4f}{dravik[d] / lua[l]:>12.2f}")
PY
