#!/usr/bin/env bash
# Builds everything and runs the whole test suite; exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh"
cd "$root"
ctest --preset "${CORNHOLE_PRESET:-release}" -j"${CORNHOLE_JOBS:-$(nproc)}" "$@"
