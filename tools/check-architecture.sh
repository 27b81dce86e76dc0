#!/usr/bin/env bash
# Keeps the include graph pointing one way: the engine knows no game, nothing in src/ reaches into
# apps/, and inside the game each layer includes only the layers below it. Prints every offending
# line and exits 1 when there is one. Usage: tools/check-architecture.sh [project root]
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2
failed=0

fail() {
    echo "architecture: $*"
    failed=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort; }

# The engine is a platform for any game: it never names this one.
while IFS= read -r hit; do
    fail "the engine names the game: $hit"
done < <(sources engine | xargs grep -n -i -E 'cornhole|cornbag|zibbet' /dev/null)

# Which include roots each layer may use ("a b c": the first word is the layer's folder).
rules=(
    "engine engine"
    "src/publisher engine publisher"
    "src/util engine publisher util"
    "src/content engine publisher util content"
    "src/core engine publisher util content core"
    "src/match engine publisher util content core match"
    "src/ui engine publisher util content core ui"
    "src/screens engine publisher util content core match ui screens"
    "src/devkit engine publisher util content core match ui screens devkit"
)
for rule in "${rules[@]}"; do
    read -r layer allowed <<<"$rule"
    pattern="^(${allowed// /|})/"
    while IFS= read -r file; do
        while IFS=: read -r line include; do
            target="$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$include")"
            if [[ "$target" == *apps/* || "$target" == ../* ]]; then
                fail "$file:$line includes \"$target\" outside the libraries"
            elif [[ "$target" == */* && ! "$target" =~ $pattern ]]; then
                fail "$file:$line includes \"$target\": $layer may include only ${allowed// /, }"
            fi
        done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(sources "$layer")
done

if [[ $failed -eq 0 ]]; then
    echo "architecture: the include graph points one way"
fi
exit $failed
