#!/usr/bin/env bash
# Builds everything (the browser version too) and runs the whole test suite; exits non-zero on any
# failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh"
# The browser version too: its tests (WebBrowserTests) play it in Chromium.
"$root/tools/web/build.sh"
cd "$root"
ctest --preset "${CORNHOLE_PRESET:-release}" -j"${CORNHOLE_JOBS:-$(nproc)}" "$@"
