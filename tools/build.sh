#!/usr/bin/env bash
# Installs what is missing, configures once and builds what changed (preset: release by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${CORNHOLE_PRESET:-release}"
"$root/tools/setup.sh"
cd "$root"
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" -- -j"${CORNHOLE_JOBS:-$(nproc)}" "$@"
