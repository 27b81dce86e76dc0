/*
 * Moves a match forward by stepping the rig's runner until a wanted moment arrives, with a time
 * limit on each wait. The calls build on one another: ToWaitView goes through ToPlayersView, Throw
 * needs the bag in play that the wait view provides, and UntilLanded watches the bag Throw
 * returned. A missing level, a missing bag or a wait that runs out comes back as false or null.
 */
#include "devkit/ShotDirector.h"

#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "devkit/MatchRig.h"
#include "match/SearchingCanvas.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace Zibbet {

bool ShotDirector::ToPlayersView() {
    ClassicLevel* level = m_rig.level();
    if (!level)
        return false;
    // A level without a searching canvas has no opponent to wait for, so it succeeds at once.
    return !level->searchingCanvas || m_rig.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 15.0);
}

bool ShotDirector::ToWaitView() {
    if (!ToPlayersView())
        return false;
    m_rig.manager->StartLoadedLevel();
    if (!m_rig.runner.RunUntil([&] { return m_rig.manager->canInput; }, 15.0))
        return false;
    Wait(1.5); // the camera blends in
    return true;
}

Cornbag* ShotDirector::Throw(float forwardPixels, float sidePixels) {
    ClassicLevel* level = m_rig.level();
    if (!level || !level->actualCornbag())
        return nullptr;
    // Held from before the swipe, so the wait below watches this bag even if the level moves on to
    // another.
    Cornbag* bag = level->actualCornbag();
    Engine::InputScript swipe;
    const glm::vec2 from{600.0f, 300.0f};
    swipe.Swipe(0, from, from + m_rig.SlideFor({sidePixels, forwardPixels}), 8);
    m_rig.world.GetSystem<Engine::InputSystem>().Play(swipe);
    return m_rig.runner.RunUntil([&] { return bag->throwed(); }, 2.0) ? bag : nullptr;
}

bool ShotDirector::UntilLanded(const Cornbag& bag, double maxSeconds) {
    return m_rig.runner.RunUntil([&] { return bag.landed(); }, maxSeconds);
}

void ShotDirector::Wait(double seconds) { m_rig.runner.RunFor(seconds); }

glm::vec2 ShotDirector::Project(glm::vec3 world, int width, int height) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return {-1.0f, -1.0f};
    const glm::vec4 clip = camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
                           camera->ViewMatrix() * glm::vec4(world, 1.0f);
    // Dividing by a negative w would mirror a point behind the camera into the picture, and zero
    // cannot be divided by.
    if (clip.w <= 0.0f)
        return {-1.0f, -1.0f};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y pointing up and the picture has it pointing down, hence the minus: in an
    // 800 by 600 picture, ndc (0.5, 0.5) lands at (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
}

} // namespace Zibbet
