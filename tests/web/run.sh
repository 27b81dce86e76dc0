#!/usr/bin/env bash
# The browser tests: installs their npm packages as the lock file pins them, then runs the table.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
(cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
exec node "$here/run.mjs" "$@"
