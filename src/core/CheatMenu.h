#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zibbet {

// The developer's tuning menu: presentation toggles, coins, unlocks, environment swapping and the
// camera-offset sliders. It holds the state and the labels; the menu's screen derives from it for
// what lies above the application core (showing objects, unlocking content, loading an environment).
class CheatMenu {
public:
    // The menu made last while it lives; nothing once it is gone. The menu is a plain object its
    // screen owns, so it forgets itself when it dies.
    static CheatMenu* Instance() { return s_instance; }

    static constexpr std::uint64_t SMALL_MONEY = 500;
    static constexpr std::uint64_t BIG_MONEY = 100000;
    static constexpr std::uint64_t TOURNAMENT_RANK = 10;

    explicit CheatMenu(std::vector<std::string> environments = {});
    virtual ~CheatMenu();
    CheatMenu(const CheatMenu&) = delete;
    CheatMenu& operator=(const CheatMenu&) = delete;

    void OnClickHud();
    void OnClickTurnBanner();
    void OnClickCornHoleScoreBanner();
    void OnClickCharacterNextToBoard();
    void OnClickUnlockTournament();
    void OnClickUnlockAll();
    void OnClickSmallMoney();
    void OnClickBigMoney();
    void OnClickResetMoney();
    void OnClickEnvironmentLeft();
    void OnClickEnvironmentRight();
    void OnClickLoadEnvironment();
    void SetCamOffset(int axis, float value);

    bool isHUDVisible = true;
    bool isTurnBannerVisible = true;
    bool isCornHoleScoreBannerVisible = true;
    bool isCharacterNextToBoardVisible = true;
    int environmentToLoadIndex = 0;

    float camOffset(int axis) const { return m_camOffsets[axis % 3]; }
    std::string environmentToLoad() const;
    std::string HudLabel() const;
    std::string TurnBannerLabel() const;
    std::string CornHoleScoreBannerLabel() const;
    std::string CharacterNextToBoardLabel() const;
    std::string CamSliderLabel(int axis) const;

    // One decimal, ties to even, "+" before positive values: 0.25 -> "+0.2", -0.75 -> "-0.8", 0 -> "0".
    static std::string FormatOffset(float value);

protected:
    // What the game above the core does for the buttons; here they do nothing.
    virtual void ShowHud(bool visible) {}
    virtual void ShowCornHoleScoreBanner(bool visible) {} // scales the banner to 1 or 0
    // Shows or hides the character beside the board; false when the scene has none.
    virtual bool ShowCharacterNextToBoard(bool visible) { return false; }
    virtual void UnlockAllContent() {}
    virtual void LoadEnvironment(const std::string& environment) {}

private:
    static inline CheatMenu* s_instance = nullptr;
    std::vector<std::string> m_environments;
    float m_camOffsets[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace Zibbet
