#!/usr/bin/env bash
# Builds the optimised build, runs the interpreter benchmarks and the same
# programs in Lua 5.4, and prints the time ratio Dravik/Lua per program.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ "${SKIP_BUILD:-0}" != 1 ]]; then
  bash "$root/scripts/build.sh" play >/dev/null
fi
bench="$root/build/bench/bench_vm"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json --benchmark_min_time=0.5 >"$json" 2>/dev/null
lua_out=$(lua5.4 "$root/bench/vm/programs.lua")
python3 - "$json" "$lua_out" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
dravik = {}
for b in data["benchmarks"]:
    scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
    dravik[b["name"]] = b["real_time"] * scale
lua = dict((l.split()[0], float(l.split()[1])) for l in sys.argv[2].splitlines() if l.strip())
names = [("BM_Fib30", "fib30"), ("BM_SumLoop", "sum_loop"), ("BM_StringBuild", "string_build"), ("BM_ArrayFill", "array_fill")]
print(f"{'program':<14}{'dravik s':>12}{'lua s':>12}{'dravik/lua':>12}")
for d, l in names:
    print(f"{l:<14}{dravik[d]:>12.4f}{lua[l]:>12.4f}{dravik[d] / lua[l]:>12.2f}")
PY
