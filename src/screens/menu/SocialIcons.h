#pragma once

#include <memory>

namespace Engine::UI {
struct Sprite;
}

namespace Zibbet::Scene::MainScene::UI {

// The social links' pictures, painted white on clear so the button's face colours them: a camera
// for the photo network, a bird for the short-message one. Each is made once per size.
class SocialIcons {
public:
    static std::shared_ptr<Engine::UI::Sprite> Camera(int size);
    static std::shared_ptr<Engine::UI::Sprite> Bird(int size);
};

} // namespace Zibbet::Scene::MainScene::UI
