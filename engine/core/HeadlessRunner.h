#pragma once

#include <functional>

namespace Engine {

class World;

// Steps a world on the virtual clock: every frame lasts exactly 1 / target frame rate, and frames
// run as fast as the machine allows, except that HTTP requests in flight hold the virtual clock to
// the wall clock's pace until they finish. Tests, tools and --headless runs use it.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world) : m_world(world) {}

    float frameTime() const;
    void Step(); // one frame
    void StepFrames(int frames);
    void RunFor(double gameSeconds);
    // Steps until the condition holds or maxSeconds of unscaled time passed; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

private:
    World& m_world;
};

} // namespace Engine
