#!/usr/bin/env bash
# Sets up, builds and starts the engine on the bundled demo game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" play
game="$root/build/games/demo/data.win"
if [ -f "$game" ]; then
  exec "$root/build/dravik" -game "$game" "$@"
fi
exec "$root/build/dravik" "$@"
