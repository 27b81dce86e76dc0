#pragma once

namespace Engine {
class GameObject;
}

// The look of the start-up loading screen: the game's title over a warm gradient and a progress
// bar that the publisher's loading-screen logic fills while the modules start.
class LoadingScreenView {
public:
    static Engine::GameObject& Build();
};
