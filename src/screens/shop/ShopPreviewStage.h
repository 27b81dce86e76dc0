#pragma once

#include "content/UnlockableContentScriptable.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>

namespace Engine {
class GameObject;
class VirtualCamera;
}

namespace Zibbet::Scene::MainScene::UI {

// The shop's little 3D stage: the equipped bag and board on slowly turning stands, lit, far from
// the match, with one virtual camera per shop tab. The main camera (through its camera brain)
// shows it while the shop raises that tab's camera; the shop leaves the top of the screen open.
class ShopPreviewStage : public Engine::Component {
public:
    static constexpr float TURN_DEGREES_PER_SECOND = 24.0f;
    static inline const glm::vec3 STAGE_POSITION{0.0f, 0.0f, -400.0f};

    std::array<Engine::Ref<Engine::VirtualCamera>, 4> m_cams;
    std::array<Engine::Ref<Engine::GameObject>, 2> m_meshParents; // bag, board
    std::array<Engine::Ref<Engine::GameObject>, 2> m_meshes;

    // Builds the stage in the current world and returns it.
    static ShopPreviewStage& Build();

    // Puts the item's model on its anchor instead of the one there; kinds without a model are ignored.
    void ShowModel(UnlockableContentType type, const UnlockableContentScriptable* item);

    void Update() override;
};

} // namespace Zibbet::Scene::MainScene::UI
