#!/usr/bin/env bash
# Builds the optimised build, runs the interpreter benchmarks and the same
# programs in Lua 5.4, and prints the time ratio Dravik/Lua per program
# (best of five runs on both sides, processor time).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  DRAVIK_TARGETS=bench_vm bash "$root/scripts/build.sh" rel >/dev/null
fi
bench="$root/build-rel/bench/bench_vm"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json --benchmark_min_time=0.2 --benchmark_repetitions=5 >"$json" 2>/dev/null
lua_out=$(lua5.4 "$root/bench/vm/programs.lua")
python3 - "$json" "$lua_out" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
dravik = {}
for b in data["benchmarks"]:
    if b.get("run_type", "iteration") != "iteration":
        continue
    scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
    name = b.get("run_name", b["name"])
    # Processor time, as os.clock gives Lua's: on a busy machine wall time
    # mostly measures the other processes.
    t = b["cpu_time"] * scale
    dravik[name] = min(t, dravik.get(name, t))
lua = dict((l.split()[0], float(l.split()[1])) for l in sys.argv[2].splitlines() if l.strip())
names = [("BM_Fib30", "fib30"), ("BM_Fib30Argument0", "fib30"), ("BM_SumLoop", "sum_loop"), ("BM_StringBuild", "string_build"), ("BM_ArrayFill", "array_fill"), ("BM_ArrayFillArgument", "array_fill_argument"), ("BM_ObjectStep", "object_step")]
print(f"{'program':<18}{'dravik s':>12}{'lua s':>12}{'dravik/lua':>12}")
for d, l in names:
    label = {"BM_Fib30Argument0": "fib30_argument0"}.get(d, l)
    print(f"{label:<18}{dravik[d]:>12.4f}{lua[l]:>12.4f}{dravik[d] / lua[l]:>12.2f}")
PY
