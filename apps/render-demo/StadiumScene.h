#pragma once

namespace Engine {
class Camera;
}

// A stadium lane with two boards, bags, two players, a crowd, sky, fog and confetti: the
// renderer's showcase and its timing scene.
class StadiumScene {
public:
    enum class View { Lane, Board, Players };

    // Builds into the current world's active scene and returns its camera, placed for the view.
    static Engine::Camera& Build(View view = View::Lane);
};
