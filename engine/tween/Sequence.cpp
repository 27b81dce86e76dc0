/*
 * Turns builder calls on a weak sequence handle into edits of the SequenceCore behind it. Each
 * adding call locks the handle it is given and passes on the pointer, null if that tween is gone,
 * and the core decides whether to take it. The core's bool result is dropped, so a refusal shows
 * only in the log.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace Engine {

Sequence Sequence::Create() { return Sequence(Tween::Launch(std::make_shared<SequenceCore>()).Lock()); }

template <class F>
Sequence& Sequence::WithTimeline(F&& change) {
    // The cast is unchecked; it relies on Create having put a SequenceCore behind the handle.
    return With([&](TweenCore& core) { change(static_cast<SequenceCore&>(core)); });
}

Sequence& Sequence::Append(const Tween& tween) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.Append(tween.Lock()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.Join(tween.Lock()); });
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.Insert(atTime, tween.Lock()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.AppendInterval(seconds); });
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
    return WithTimeline([&](SequenceCore& timeline) { timeline.InsertCallback(atTime, std::move(callback)); });
}

} // namespace Engine
