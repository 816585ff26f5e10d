#!/usr/bin/env bash
# check_format.sh [--fix]: holds every tracked C++ file to .clang-format.
# Without --fix it lists the files that have drifted and fails when there is
# any; with --fix it rewrites them in place. The formatter is the one setup.sh
# installs (clang-format-14): another version formats some constructs
# differently, so the check names it rather than whatever clang-format is
# first on the path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=${DRAVIK_CLANG_FORMAT:-clang-format-14}
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: check_format.sh [--fix]" >&2; exit 2 ;;
esac
if ! command -v "$formatter" >/dev/null; then
  echo "check_format.sh: $formatter not found (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
jobs=$(nproc 2>/dev/null || echo 2)
list() { git ls-files -z -- '*.cpp' '*.h' '*.cc' '*.hpp' '*.c'; }

if [ "$fix" -eq 1 ]; then
  list | xargs -0 -r -P "$jobs" -n 32 "$formatter" -i --style=file
  echo "check_format.sh: formatted every tracked C++ file"
  exit 0
fi

# --dry-run names each file and line that would change; one line per file is
# enough to act on (--fix, or the formatter on that file).
drifted=$(list | xargs -0 -r -P "$jobs" -n 32 "$formatter" --dry-run --style=file 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$drifted" ]; then
  echo "$drifted"
  echo "check_format.sh: $(echo "$drifted" | wc -l) files differ from .clang-format (scripts/check_format.sh --fix)" >&2
  exit 1
fi
echo "check_format.sh: every tracked C++ file follows .clang-format"
