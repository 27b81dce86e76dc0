#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Zibbet::UI {
class AUIManager;
}

namespace Zibbet::Scene {

// Sits beside a scene's UI manager: makes sure the game started through the initial scene,
// registers with the application manager and announces when its scene is ready.
class ASceneManager : public Engine::Component {
public:
    // Build indices; the names are the scene names.
    enum class Scene { InitScene = 0, MainScene = 1 };

    Engine::Ref<UI::AUIManager> m_UIManager; // authored

    static inline Engine::Event<> onSceneReady;
    static void SetSceneReady() { onSceneReady.Invoke(); }

    virtual UI::AUIManager* UI() const;
    void Awake() override;
    void Start() override { StartManager(); }
    virtual void StartManager() {}
    // Asked by the UI manager when back is pressed at the root panel.
    virtual void OnQuit() {}

protected:
    ASceneManager() = default;
};

} // namespace Zibbet::Scene
