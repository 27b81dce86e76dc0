#!/usr/bin/env bash
# Runs the game in a window (building it first), passing every option through. Without a display,
# or with --headless, the game has no window to close: a run that would never end is given an end.
# With --web it builds the browser version instead and serves it (--web-bind ADDRESS for a phone on
# the same network, --web-port PORT); the other options go into the address's query string.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ "${1:-}" = "--web" ]; then
  shift
  bind=127.0.0.1 port=8080 query=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --web-bind) [ $# -ge 2 ] || { echo "play.sh: --web-bind needs an address" >&2; exit 2; }; bind="$2"; shift 2 ;;
      --web-port) [ $# -ge 2 ] || { echo "play.sh: --web-port needs a port" >&2; exit 2; }; port="$2"; shift 2 ;;
      --*=*) query+=("$1"); shift ;;
      --*) if [ $# -ge 2 ] && [[ "$2" != --* ]]; then query+=("$1=$2"); shift 2; else query+=("$1"); shift; fi ;;
      *) echo "play.sh: '$1' is not an option" >&2; exit 2 ;;
    esac
  done
  "$root/tools/web/build.sh"
  search=""
  if [ ${#query[@]} -gt 0 ]; then search="?$(IFS='&'; echo "${query[*]}")"; fi
  if [ -n "$search" ]; then
    echo "play.sh: open the address below (the game's options are in its query string); Ctrl-C stops the server"
  else
    echo "play.sh: open the address below (add ?--OPTION=VALUE&... for the game's options); Ctrl-C stops the server"
  fi
  [ "$bind" = "127.0.0.1" ] || echo "play.sh: from a phone on this network, use this machine's address instead of $bind"
  exec node "$root/tools/web/serve.mjs" --bind "$bind" --port "$port" --path-hint "$search"
fi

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
