#pragma once

#include "content/ClaimType.h"
#include "content/UnlockableContentScriptable.h"
#include "ui/AClosablePopup.h"

namespace Engine::UI {
class Text;
}
namespace Zibbet::UI {
class UILayout;
}
namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::Scene::MainScene::UI {

// The daily gift: the drawn item is the player's once the popup is closed.
class DailyItemUnlockPopup : public Zibbet::UI::AClosablePopup {
public:
    Engine::Ref<Engine::UI::Text> m_itemText;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager);
    void OnClose() override;

private:
    const UnlockableContentScriptable* m_content = nullptr;
};

} // namespace Zibbet::Scene::MainScene::UI
