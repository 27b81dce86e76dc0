#!/usr/bin/env bash
# Runs the game in a window (building it first), passing every option through. Without a display,
# or with --headless, the game has no window to close: a run that would never end is given an end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh" cornhole
game="$root/build/${CORNHOLE_PRESET:-release}/apps/cornhole"

has() { # has OPTION: whether the user gave it
  local option
  for option in "${@:2}"; do [ "$option" = "$1" ] && return 0; done
  return 1
}

extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! has --headless "$@" && ! has --help "$@"; then
  echo "play.sh: no display found; running the game headless."
  extra+=(--headless)
fi
if { has --headless "$@" || [ ${#extra[@]} -gt 0 ]; } && ! has --autoplay "$@" && ! has --exit-after "$@" \
   && ! has --screenshot "$@" && ! has --help "$@"; then
  echo "play.sh: a headless run has no window to close, so this one stops after 10 game seconds"
  echo "         (a moment of real time). Add --autoplay [--matches N] to let the bot play matches,"
  echo "         or --exit-after SECONDS to choose the end."
  extra+=(--exit-after 10)
fi
exec "$game" "${extra[@]}" "$@"
