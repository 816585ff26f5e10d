"""Reads the benchmark library's JSON output for bench/vm/run.sh."""
import json


def keep_best(path, best):
    """Folds the processor time of each program in one JSON file into best
    (name -> seconds), keeping the smaller: processor time, as os.clock
    gives Lua's, since on a busy machine wall time mostly measures the
    other processes."""
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        name = b.get("run_name", b["name"])
        t = b["cpu_time"] * scale
        best[name] = min(t, best.get(name, t))
