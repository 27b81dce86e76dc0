#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class CameraBrain;
class World;
}
namespace Zibbet::UI {
struct UIStyle;
}

namespace Zibbet::Scene::MainScene::UI {

// What a loaded level's matchmaking display looks like in the stadium behind the main menu: a
// pulsing "searching" plate, then the found opponent's flag, name and rank, under the player's own
// block. It draws over the 3D scene and under the screens, and only while the view is the level's
// view of both players (not over the shop's preview stage, nor into the match).
class SearchingCanvasView : public Engine::Component {
public:
    static constexpr int SORT_ORDER = -1; // just under the screens

    // Makes the level templates dress their matchmaking display with this view.
    static void Register(Engine::World& world, const Zibbet::UI::UIStyle& style);

    void LateUpdate() override;

private:
    static void Build(Engine::GameObject& root, const Zibbet::UI::UIStyle& style);
    bool PlayersInView();

    Engine::Ref<Engine::CameraBrain> m_brain;
};

} // namespace Zibbet::Scene::MainScene::UI
