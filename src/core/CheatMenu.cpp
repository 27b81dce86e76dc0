/*
 * Turns button clicks into changes of the menu's own state, or of the player's coins and rank
 * through ApplicationManager. Effects on the scene go through virtual hooks, which do nothing
 * until a derived screen overrides them. Labels are built from the current state at each call, so
 * a screen has to ask again after a click.
 */
#include "core/CheatMenu.h"

#include "core/ApplicationManager.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace Zibbet {

namespace {

std::string Visibility(const char* what, bool visible) {
    return std::string(what) + (visible ? " : Visible" : " : Hidden");
}

} // namespace

CheatMenu::CheatMenu(std::vector<std::string> environments) : m_environments(std::move(environments)) { s_instance = this; }

CheatMenu::~CheatMenu() {
    // A menu made later may have taken over the instance, and its registration must survive this
    // one's end.
    if (s_instance == this)
        s_instance = nullptr;
}

void CheatMenu::OnClickHud() {
    isHUDVisible = !isHUDVisible;
    ShowHud(isHUDVisible);
}

void CheatMenu::OnClickTurnBanner() { isTurnBannerVisible = !isTurnBannerVisible; }

void CheatMenu::OnClickCornHoleScoreBanner() {
    isCornHoleScoreBannerVisible = !isCornHoleScoreBannerVisible;
    ShowCornHoleScoreBanner(isCornHoleScoreBannerVisible);
}

void CheatMenu::OnClickCharacterNextToBoard() {
    // No character in the scene: nothing to toggle.
    if (!ShowCharacterNextToBoard(!isCharacterNextToBoardVisible))
        return;
    // Flips only after the hook reports success, so the label keeps matching the scene.
    isCharacterNextToBoardVisible = !isCharacterNextToBoardVisible;
}

void CheatMenu::OnClickUnlockTournament() { ApplicationManager::datas().SetPlayerRank(TOURNAMENT_RANK); }

void CheatMenu::OnClickUnlockAll() {
    UnlockAllContent();
}

void CheatMenu::OnClickSmallMoney() { ApplicationManager::AddSoftCurrency(SMALL_MONEY); }

void CheatMenu::OnClickBigMoney() { ApplicationManager::AddSoftCurrency(BIG_MONEY); }

void CheatMenu::OnClickResetMoney() { ApplicationManager::RemoveSoftCurrency(ApplicationManager::datas().softCurrency()); }

void CheatMenu::OnClickEnvironmentLeft() {
    const int count = static_cast<int>(m_environments.size());
    // Adding count first keeps the sum from going negative: with 3 environments, index 0 steps to
    // (0 + 3 - 1) % 3 = 2. An empty list skips the modulo, which would divide by zero.
    environmentToLoadIndex = count == 0 ? 0 : (environmentToLoadIndex + count - 1) % count;
}

void CheatMenu::OnClickEnvironmentRight() {
    const int count = static_cast<int>(m_environments.size());
    environmentToLoadIndex = count == 0 ? 0 : (environmentToLoadIndex + 1) % count;
}

void CheatMenu::OnClickLoadEnvironment() {
    if (!m_environments.empty())
        LoadEnvironment(environmentToLoad());
}

// Axis 3 wraps to 0, but a negative axis can stay negative under % and must not be passed.
void CheatMenu::SetCamOffset(int axis, float value) { m_camOffsets[axis % 3] = value; }

std::string CheatMenu::environmentToLoad() const {
    return m_environments.empty() ? std::string() : m_environments[environmentToLoadIndex];
}

std::string CheatMenu::HudLabel() const { return Visibility("HUD", isHUDVisible); }
std::string CheatMenu::TurnBannerLabel() const { return Visibility("TURN BANNER", isTurnBannerVisible); }
std::string CheatMenu::CornHoleScoreBannerLabel() const {
    return Visibility("CORNHOLE SCORE BANNER", isCornHoleScoreBannerVisible);
}
std::string CheatMenu::CharacterNextToBoardLabel() const {
    return Visibility("CHARACTER NEXT TO BOARD", isCharacterNextToBoardVisible);
}

std::string CheatMenu::CamSliderLabel(int axis) const {
    static const char* prefixes[3] = {"X Cam Offset : ", "Y Cam Offset : ", "Z Cam Offset : "};
    return prefixes[axis % 3] + FormatOffset(m_camOffsets[axis % 3]);
}

std::string CheatMenu::FormatOffset(float value) {
    // The default rounding mode rounds halves to even.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    // Catches negative zero too: -0.04 is -0.4 tenths, which rounds to -0.0 and would print as
    // "-0".
    if (tenths == 0.0)
        return "0";
    char text[32];
    // %g writes the minus sign itself and drops a trailing zero: 1.26 becomes 13 tenths and
    // "+1.3", while 1.0 becomes "+1".
    std::snprintf(text, sizeof text, "%s%g", tenths > 0.0 ? "+" : "", tenths / 10.0);
    return text;
}

} // namespace Zibbet
