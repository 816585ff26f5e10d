#!/usr/bin/env bash
# The cost of a caught throw, in instructions: plays game.asm under
# callgrind with PASSES caught throws (default 2000) and with none, for a
# throw two script calls down and for one in the catching frame, and prints
# the difference per throw. Counts the whole process: start-up drops out in
# the difference.
#
#   bash bench/throws/run.sh [build dir, default build-rel]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-rel}"
engine="$build/dravik"
asm="$build/tools/dravik-asm"
passes=${PASSES:-2000}
[ -x "$engine" ] && [ -x "$asm" ] || { echo "run.sh: no engine and assembler in $build" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "run.sh: valgrind is needed" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Instructions of one play of the game with $1 passes, thrown down calls ($2 = 1) or not.
count() {
  local dir="$work/$1-$2"
  mkdir -p "$dir"
  sed -e "s/PASSES/$1/g" -e "s/CALLED/$2/g" "$here/game.asm" > "$dir/game.asm"
  "$asm" "$dir/game.asm" -o "$dir/data.win"
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" "$engine" -game data.win \
     > "$dir/out.txt" 2> "$dir/err.txt")
  grep -qx "$1" "$dir/out.txt" || { echo "run.sh: the game did not catch $1 throws" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$dir/err.txt"
}

for called in 1 0; do
  none=$(count 0 $called)
  some=$(count "$passes" $called)
  where=$([ "$called" = 1 ] && echo "two calls down" || echo "in the catching frame")
  echo "thrown $where: $(( (some - none) / passes )) instructions per caught throw"
done
