#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

// A weak handle to a running sequence: tweens and callbacks on one timeline.
//   Sequence::Create()
//       .Append(Tween::Scale(icon, 1.2f, 0.15f))
//       .Join(Tween::To(getAlpha, setAlpha, 1.0f, 0.15f))
//       .AppendInterval(0.5f)
//       .AppendCallback([&] { Close(); });
// Build it in the frame it is created: once it has started its timeline is fixed.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);                   // at the current end
    Sequence& Join(const Tween& tween);                     // alongside the last added tween
    Sequence& Insert(float atTime, const Tween& tween);     // at a time from the start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atTime, Callback callback);

    // A sequence nests in another sequence like any tween.
    operator Tween() const { return Tween(m_core); }

private:
    explicit Sequence(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
    template <class F> Sequence& WithTimeline(F&& change);
};

} // namespace Engine
