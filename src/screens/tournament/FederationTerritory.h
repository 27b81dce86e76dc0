#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace Engine {
class Animator;
class GameObject;
}
namespace Engine::UI {
class Image;
class RectTransform;
}
namespace Zibbet {
struct FederationInfo;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// One tile of a tournament map: the opponent's small flag and short name, or a tick once beaten.
// Its animator pulses the tile while it is the drawn opponent (flag "selected"), pops it when its
// status is set (trigger "Set") and flashes it as the roulette passes over it (trigger "Tick").
class FederationTerritory : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::UI::RectTransform> m_rect;
    Engine::Ref<Engine::GameObject> m_flagGO; // shown while not beaten
    Engine::Ref<Engine::GameObject> m_tickGO; // shown once beaten

    // The tile of `info`, `size` canvas units square, placed by the map.
    void BuildLayout(Zibbet::UI::UILayout& layout, const FederationInfo& info, float size);

    void SelectTerritory(bool isSelected);
    void SetStatus(bool alreadyDone);
    void TickFromRandom();

    glm::vec2 AnchoredPos() const;
    bool isSelected() const;
    bool isDone() const { return m_done; }

    void Update() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Image> m_tileImage;
    bool m_done = false;
};

} // namespace Zibbet::Scene::MainScene::UI
