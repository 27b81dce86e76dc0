#!/usr/bin/env bash
# Runs the game in a window (building it first). Without a display it runs headless instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh" cornhole
game="$root/build/${CORNHOLE_PRESET:-release}/apps/cornhole"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play.sh: no display found; running the game headless (one autoplay match)."
  exec "$game" --headless --autoplay --matches 1 "$@"
fi
exec "$game" "$@"
