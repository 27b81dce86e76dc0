#pragma once

#include "core/CheatMenu.h"
#include "ui/AUITopCanvas.h"

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Slider;
class Text;
}
namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class GamePanel;

// The developers' tuning menu over every screen, folded behind a small "DEV" button. It only joins
// developer scenes: the gallery, and the main scene when the game is started with --cheats; a
// player's scene never lists it.
class CheatMenuCanvas : public Zibbet::UI::AUITopCanvas {
public:
    static constexpr float CAM_OFFSET_RANGE = 2.0f;

    Engine::Ref<Engine::GameObject> m_menuGO;
    Engine::Ref<Zibbet::UI::PushButton> m_hudBtn, m_turnBannerBtn, m_cornHoleScoreBannerBtn, m_characterNextToBoardBtn;
    Engine::Ref<Zibbet::UI::PushButton> m_unlockTournamentBtn, m_unlockAllSkinBtn;
    Engine::Ref<Zibbet::UI::PushButton> m_smallMoneyBtn, m_BigMoneyBtn, m_resetMoneyBtn;
    Engine::Ref<Zibbet::UI::PushButton> m_environmentLeftArrowBtn, m_environmentRightArrowBtn, m_loadEnvironmentbtn;
    Engine::Ref<Zibbet::UI::PushButton> m_showBtn, m_quitBtn;
    Engine::Ref<Engine::UI::Text> m_environmentToLoad;
    std::array<Engine::Ref<Engine::UI::Slider>, 3> m_camSliders;
    std::array<Engine::Ref<Engine::UI::Text>, 3> m_camSliderTexts;

    CheatMenu& menu() { return *m_menu; }
    void UpdateBtnStatus();
    void SetVisible(bool visible) override;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;
    void OnDestroy() override;

private:
    class Menu;

    GamePanel* Hud() const;
    void Wire(const Engine::Ref<Zibbet::UI::PushButton>& button, void (CheatMenu::*action)());

    std::unique_ptr<CheatMenu> m_menu;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Zibbet::Scene::MainScene::UI
