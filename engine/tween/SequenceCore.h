#pragma once

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks that plays as one tween: it can itself be delayed, looped,
// paused, killed and nested in another sequence. Children start when the timeline reaches them,
// so each reads its start value then (after the tweens before it have played).
// A sequence is built before it starts (and before it goes into another sequence); after that its
// timeline is fixed.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    float loopDuration() const override { return static_cast<float>(m_duration); }

    // Each returns false (and logs why) when the tween cannot be added.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween); // alongside the last added tween
    bool Insert(float atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float atTime, Callback callback);

private:
    struct Item {
        double start = 0.0;
        double span = 0.0; // the child's delay and all its loops
        std::shared_ptr<TweenCore> tween; // either a tween...
        Callback callback;               // ...or a callback fired when the timeline passes start
    };

    bool CanAddAnything() const;
    bool CanAdd(const std::shared_ptr<TweenCore>& tween) const;
    bool Add(double start, const std::shared_ptr<TweenCore>& tween);
    void Place(Item item);
    void Evaluate(double loopPosition, std::int64_t loopIndex, bool fireCallbacks) override;
    void WalkForward(double from, double to, bool fireCallbacks);
    void WalkBackward(double to);
    void OnKilled() override;

    std::vector<Item> m_items; // ordered by start; equal starts keep the order they were added in
    double m_duration = 0.0;
    double m_lastTweenStart = 0.0;
    double m_position = 0.0; // where on its (eased) timeline the sequence last was
    std::int64_t m_loop = 0;
    bool m_freshLoop = true; // callbacks at the very start of a loop are still due
};

} // namespace Engine
