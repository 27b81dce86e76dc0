#!/usr/bin/env bash
# Keeps the include graph pointing one way: the engine knows no game, nothing in src/ reaches into
# apps/, and inside the game each layer includes only the layers below it. Also keeps the rules
# that the screens leave the bookkeeping to the ledger, that static events are the listed
# notifications of the whole game, and that only the engine talks to the system. Prints every
# offending line and exits 1 when there is one. Usage: tools/check-architecture.sh [project root]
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
            [[ "$include" =~ \#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]] || continue
            target="${BASH_REMATCH[1]}"
            if [[ "$target" == *apps/* || "$target" == ../* ]]; then
                fail "$file:$line includes \"$target\" outside the libraries"
            elif [[ "$target" == */* && ! "$target" =~ $pattern ]]; then
                fail "$file:$line includes \"$target\": $layer may include only ${allowed// /, }"
            fi
        done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(sources "$layer")
done

# The device and the system are the engine's: its platform layer has a desktop and a browser
# backend for each, so the game and the publisher include no system interface of their own.
system_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(sys/[^>]*|unistd\.h|fcntl\.h|pwd\.h|dlfcn\.h|netdb\.h|ifaddrs\.h|poll\.h|spawn\.h|signal\.h|arpa/[^>]*|netinet/[^>]*|emscripten[^>]*|windows\.h)>'
while IFS= read -r hit; do
    fail "$hit: a system call outside the engine; ask the engine's platform layer (engine/platform/)"
done < <(sources src | xargs grep -n -E "$system_headers" /dev/null)

# The screens show the player's bookkeeping and ask the ledger (src/core/Ledger.h) to change it:
# no currency call and no setter of progress, counters or the tournament under src/screens. The
# player's own choices (name, flag, switches) stay with their screens. (The galleries, which fill
# a made-up player for developers, live in src/devkit.)
bookkeeping='\b(Add|Remove)(Soft|Hard)Currency[[:space:]]*\(|\bSet(Soft|Hard)Currency[[:space:]]*\('
bookkeeping+='|\bSet(GameWonCount|GameLostCount|TotalScore|TotalLevelDoneCount|LevelProgression|PostGameLevelDoneCount'
bookkeeping+='|PlayerRank|ThrowCount|CornholeCount|LifetimeCollect|HaveCompleteTutorial|WeeklyVIPGiftProgression'
bookkeeping+='|Unlocked[A-Za-z]*|Tournament[A-Za-z]*|LastRndOpponent[A-Za-z]*)[[:space:]]*\('
while IFS= read -r file; do
    while IFS= read -r hit; do
        fail "$file:$hit changes the player's bookkeeping from a screen; ask the ledger (core/Ledger.h)"
    done < <(grep -n -E "$bookkeeping" "$file")
done < <(sources src/screens)

# Process-wide events are notifications of the whole game; what concerns one match or one screen
# is an event of its instance. A new static event joins this list on purpose, or not at all.
static_events=(
    "src/core/ApplicationManager.h onCoinsChange"
    "src/core/ApplicationManager.h onHardChange"
    "src/core/ApplicationManager.h onRewardedVideoAvailabilityChange"
    "src/core/ApplicationManager.h onUTCTimeUpdated"
    "src/core/GameDatas.h onLoadComplete"
    "src/core/GameSounds.h onPlayed"
    "src/core/UnlockableContents.h EquipUnlockableContentAction"
    "src/match/CollectibleMoney.h OnMoneyEarned"
    "src/match/Cornbag.h OnCornBagScoreAction"
    "src/match/Cornbag.h OnCornbagImpact"
    "src/match/Cornbag.h OnCornbagLanded"
    "src/match/Cornbag.h OnCornbagLaunched"
    "src/match/Cornbag.h OnCornbagThrowed"
    "src/match/CornholeMoney.h OnMoneyEarned"
    "src/match/FXManager.h onFadeInFinishedAction"
    "src/match/FXManager.h onFadeOutFinishedAction"
    "src/match/Level.h OnMatchFinished"
    "src/match/MoneyBonusLevel.h OnBonusStageFinished"
    "src/match/PlayerCornbagScript.h OnSwipeRejected"
    "src/match/SearchingCanvas.h OnEnemyFound"
    "src/publisher/consent/MXUserConsent.h OnConsentUpdated"
    "src/screens/shop/SkinBtn.h EquipUnlockableContentAction"
    "src/screens/shop/SkinBtn.h OnClickFxSkinBtn"
    "src/screens/shop/SkinBtn.h SetCanClickAction"
    "src/screens/shop/SkinBtn.h UpdateAllBtnAction"
    "src/ui/ASceneManager.h onSceneReady"
    "src/ui/AUIPopup.h onPopupClosed"
    "src/ui/AUIPopup.h onPopupOpened"
)
while IFS= read -r file; do
    while IFS= read -r name; do
        known=0
        for entry in "${static_events[@]}"; do
            [[ "$entry" == "$file $name" ]] && known=1 && break
        done
        [[ $known -eq 1 ]] || fail "$file: the static event '$name' is not one of the game's notifications; make it an event of its instance"
    done < <(grep -E 'static[[:space:]]+(inline[[:space:]]+)?Engine::Event<' "$file" | sed -E 's/.*Event<[^;]*>[[:space:]]*&?[[:space:]]*([A-Za-z_][A-Za-z0-9_]*).*/\1/')
done < <(find src -type f -name '*.h' | sort)

if [[ $failed -eq 0 ]]; then
    echo "architecture: the include graph points one way, the ledger keeps the books, the static events are the listed ones, only the engine talks to the system"
fi
exit $failed
