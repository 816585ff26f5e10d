#!/usr/bin/env bash
# check_tls.sh: every thread-local variable the engine reaches from more
# than one file (declared extern) must be declared with
# __attribute__((tls_model("local-exec"))).
#
# Without it GCC reaches the variable from other files through the GOT
# ("add x@gottpoff(%rip), %reg"); in an optimised sanitizer tree compiled
# file by file the null check of the address tests that add's flags, the
# linker rewrites the add into a lea (which sets none), and the check reads
# stale flags: a false "member access within null pointer" that ends the
# program. Debug and batched trees (CI's) do not show it, so this check
# keeps every tree kind clean without building the other kind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bad=$(git grep -n -E '\bextern\b[^;]*\bthread_local\b|\bthread_local\b[^;]*\bextern\b' -- src tools tests \
      | grep -v 'tls_model("local-exec")' || true)
if [ -n "$bad" ]; then
  echo "check_tls.sh: extern thread-local variables without tls_model(\"local-exec\"):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check_tls.sh: every extern thread-local variable is local-exec"
