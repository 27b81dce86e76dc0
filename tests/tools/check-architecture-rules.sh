#!/usr/bin/env bash
# The architecture check on scratch copies of the game's sources: the real tree passes, and each
# scratch change below makes it fail with its own message. Usage: check-architecture-rules.sh ROOT
set -uo pipefail
root="$1"
check="$root/tools/check-architecture.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0

fresh() {
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree"
    cp -r "$root/engine" "$root/src" "$scratch/tree/"
}

expect() { # expect CODE TEXT: the check exits with CODE and, for a failure, says TEXT
    local code="$1" text="$2" output rc
    output="$("$check" "$scratch/tree" 2>&1)"
    rc=$?
    if [[ $rc -ne $code ]] || ! grep -q -F -- "$text" <<<"$output"; then
        echo "FAILED: expected exit $code with \"$text\", got exit $rc:"
        echo "$output"
        status=1
    fi
}

fresh
expect 0 "the ledger keeps the books"

fresh # a screen that pays coins itself
printf '%s\n' '#include "core/ApplicationManager.h"' \
    'void PayFromAScreen() { Zibbet::ApplicationManager::AddSoftCurrency(150); }' >"$scratch/tree/src/screens/ScratchPayout.cpp"
expect 1 "src/screens/ScratchPayout.cpp:2:"

fresh # a screen that moves the campaign on
printf '%s\n' 'void Skip(Zibbet::GameDatas& datas) { datas.SetLevelProgression(datas.levelProgression() + 1); }' \
    >"$scratch/tree/src/screens/ScratchSkip.cpp"
expect 1 "changes the player's bookkeeping from a screen"

fresh # the player's own choice stays with the screen
printf '%s\n' 'void Rename(Zibbet::GameDatas& datas) { datas.SetPlayerName("ANNA"); }' >"$scratch/tree/src/screens/ScratchName.cpp"
expect 0 "the ledger keeps the books"

fresh # a new process-wide event
printf '%s\n' '#pragma once' '#include "engine/core/Event.h"' \
    'struct ScratchPanel { static inline Engine::Event<int> onScratched; };' >"$scratch/tree/src/screens/ScratchPanel.h"
expect 1 "the static event 'onScratched' is not one of the game's notifications"

fresh # the publisher asking the system itself
printf '%s\n' '#include <sys/utsname.h>' 'inline const char* ScratchSystem() { static utsname n{}; uname(&n); return n.sysname; }' \
    >"$scratch/tree/src/publisher/core/ScratchDevice.h"
expect 1 "src/publisher/core/ScratchDevice.h:1:"

exit $status
