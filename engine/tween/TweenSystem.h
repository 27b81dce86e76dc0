#pragma once

#include "engine/core/System.h"
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace Engine {

class Object;

// Owns and ticks every running tween of a world, after Update and the routines of each frame.
// Tweens made during the tick (in a callback) are first ticked on the next frame.
class TweenSystem : public System {
public:
    static TweenSystem& Current(); // the current world's

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills the stand-alone tweens and sequences bound to target; returns how many.
    int KillTarget(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t activeCount() const;

    void OnAfterRoutines() override;

private:
    void Tick(TweenCore& tween, float scaledDelta, float unscaledDelta);
    void RemoveFinished();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    bool m_ticking = false; // finished tweens are only dropped between ticks
};

} // namespace Engine
