#pragma once

#include "ui/UIType.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zibbet::UI {

class AUIManager;
class PushButton;

// A full-screen screen: exactly one panel is current, the others are hidden or shown beside it.
// The UI manager finds it by GetType(), so opening a panel is `ui.OpenPanel<StatsPanel>()`.
class AUIPanel : public Engine::Component {
public:
    Engine::Ref<PushButton> m_backButton; // optional

    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override {}
    virtual void OnBackButtonPressed();
    // The registration key: the panel's own class unless a subclass stands in for another.
    virtual UIType GetType() const { return typeid(*this); }
    // Returning false vetoes the back action (Back(true) goes on anyway).
    virtual bool OnBackAction() { return true; }

protected:
    AUIPanel() = default;

private:
    Engine::Ref<AUIManager> m_UIManager;
};

} // namespace Zibbet::UI
