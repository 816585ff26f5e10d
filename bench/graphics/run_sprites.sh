#!/usr/bin/env bash
# Moving sprites through the whole engine: assembles sprites_game.asm (N
# moving 32 x 32 sprites, room speed 1000) and plays it offscreen with the
# optimised build for each N given, three runs each; the game prints the
# frames per second of 300 frames. The goal is 60 frames per second at
# 7,000 sprites.
#
#   bash bench/graphics/run_sprites.sh [build dir, default build-rel] [N ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-rel}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 7000 10000)
asm="$build/tools/dravik-asm"
[ -x "$asm" ] || asm="$(find "$build" -name dravik-asm -type f -perm -u+x | head -1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$asm" "$here/sprites_game.asm" -o "$work/data.win"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for n in "${counts[@]}"; do
  for _ in 1 2 3; do
    "$build/dravik" -game "$work/data.win" -sprites "$n" | grep "^sprites "
  done
done
