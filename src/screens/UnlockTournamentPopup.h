#pragma once

#include "ui/AClosablePopup.h"

#include "engine/core/Event.h"

namespace Engine::UI {
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// Announces that a tournament has opened. Its OK button closes it; onClosePopupAction tells the
// menu once it has gone, and the menu then opens the tournament map.
class UnlockTournamentPopup : public Zibbet::UI::AClosablePopup {
public:
    Engine::Event<> onClosePopupAction;
    Engine::Ref<Zibbet::UI::PushButton> m_okBtn;
    Engine::Ref<Engine::UI::Text> m_message;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Init(bool isInternational);
    void OnClickOkBtn();
    bool isInternational() const { return m_isInternational; }
    void Awake() override;

private:
    bool m_isInternational = false;
};

} // namespace Zibbet::Scene::MainScene::UI
