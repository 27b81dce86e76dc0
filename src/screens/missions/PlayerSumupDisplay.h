#pragma once

#include "match/PlayerSumupView.h"

#include "engine/core/Ref.h"

#include <string>

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// A player's name, rank and flag: one large name while no flag is chosen, else the flag with the
// name beside it. Used for the player on the main menu and for the opponent the matchmaking
// display has found.
class PlayerSumupDisplay : public Zibbet::PlayerSumupView {
public:
    static constexpr const char* DEFAULT_NAME = "PLAYER";

    Engine::Ref<Engine::UI::CanvasGroup> m_playerNameCanvasGr;
    Engine::Ref<Engine::UI::Text> m_playerNameTxt;
    Engine::Ref<Engine::UI::Text> m_nameTxt;
    Engine::Ref<Engine::UI::Text> m_rankingLvl;
    Engine::Ref<Engine::UI::Image> m_flagIcon;
    Engine::Ref<Engine::GameObject> m_flagBlock; // the flag, small name and rank row

    // Lays the display out in `node` and returns it.
    static PlayerSumupDisplay& Build(const Zibbet::UI::UILayout& node);

    void SetNameRankAndFlag(const std::string& name, int rank, int flagIndex, bool isPlayer,
                            bool isInternational) override;
    // Both names, in upper case.
    void SetText(const std::string& text);
};

// "PLAYER" for an empty name; otherwise the name in upper case.
std::string DisplayName(const std::string& name);
std::string ToUpper(const std::string& text);

} // namespace Zibbet::Scene::MainScene::UI
