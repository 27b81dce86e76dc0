/*
 * Keeps child tweens and callbacks in one sorted list and plays them by seeking each child to its
 * own local time. While building, Place inserts items and stretches the duration; once started,
 * Evaluate eases the loop position and walks the list forward or backward from where it last was.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

// Evaluate eases the time of the whole timeline, so any other ease would also bend the pace of
// every child.
SequenceCore::SequenceCore() { SetEase(Ease::Linear); }

bool SequenceCore::CanAddAnything() const {
    if (isStarted()) {
        Log::Warning("Sequence: nothing can be added once it has started");
        return false;
    }
    // Its place in the outer timeline is already measured (and this keeps sequences from cycles).
    if (isInSequence()) {
        Log::Warning("Sequence: nothing can be added once it is inside another sequence");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) const {
    if (!CanAddAnything())
        return false;
    if (!tween || !tween->isActive()) {
        Log::Warning("Sequence: the tween to add is no longer active");
        return false;
    }
    // A child must be fresh: a started one has already read its start value, and an adopted one
    // would be driven by two timelines.
    if (tween.get() == this || tween->isInSequence() || tween->isStarted()) {
        Log::Warning("Sequence: a tween that already runs (alone or in a sequence) cannot be added");
        return false;
    }
    return true;
}

bool SequenceCore::Add(double start, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween))
        return false;
    // Must come before totalDuration is read below, because Place needs a finite span.
    if (tween->loops() < 0) {
        Log::Warning("Sequence: a tween looping forever plays its loop once inside a sequence");
        tween->SetLoops(1, LoopType::Restart);
    }
    tween->AdoptIntoSequence();
    // Intervals and callbacks leave this alone: after a 1 s Append and a 0.5 s interval, Join
    // still starts at 0, not 1.5.
    m_lastTweenStart = start;
    Place({start, tween->totalDuration(), tween, nullptr});
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { return Add(m_duration, tween); }
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Add(m_lastTweenStart, tween); }
bool SequenceCore::Insert(float atTime, const std::shared_ptr<TweenCore>& tween) {
    return Add(std::max(0.0f, atTime), tween);
}

void SequenceCore::AppendInterval(float seconds) {
    if (CanAddAnything())
        m_duration += std::max(0.0f, seconds);
}

void SequenceCore::AppendCallback(Callback callback) { InsertCallback(static_cast<float>(m_duration), std::move(callback)); }

void SequenceCore::InsertCallback(float atTime, Callback callback) {
    if (callback && CanAddAnything())
        Place({std::max(0.0, static_cast<double>(atTime)), 0.0, nullptr, std::move(callback)});
}

void SequenceCore::Place(Item item) {
    m_duration = std::max(m_duration, item.start + item.span);
    // upper_bound lands behind equal starts, and the sorted order is what lets WalkForward stop at
    // the first item that lies ahead.
    auto after = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                                  [](double start, const Item& placed) { return start < placed.start; });
    m_items.insert(after, std::move(item));
}

void SequenceCore::Evaluate(double loopPosition, std::int64_t loopIndex, bool fireCallbacks) {
    double position = loopPosition;
    // An overshooting ease is held on the timeline: progress 1.1 of 2 s gives 2.0, not 2.2. An
    // empty timeline skips the division by zero.
    if (m_duration > 0.0)
        position = std::clamp(static_cast<double>(EasedProgress(static_cast<float>(loopPosition / m_duration))), 0.0, 1.0) *
                   m_duration;
    if (loopIndex != m_loop) {
        m_loop = loopIndex;
        if (loopType() == LoopType::Restart) {
            // Rewinds the started children before the new loop plays; other loop types carry on
            // from the last position.
            WalkBackward(0.0);
            m_position = 0.0;
        }
        m_freshLoop = true;
    }
    if (position >= m_position)
        WalkForward(m_position, position, fireCallbacks);
    else
        WalkBackward(position);
    m_position = position;
    m_freshLoop = false;
}

void SequenceCore::WalkForward(double from, double to, bool fireCallbacks) {
    // Indices: a callback may kill us; nothing can be added to a started sequence.
    for (std::size_t i = 0; i < m_items.size() && isActive(); ++i) {
        const Item& item = m_items[i];
        if (item.start > to)
            break;
        if (item.tween) {
            // A passed child is sought to its end: start 1, span 0.5 and to 3 give 0.5, and later
            // frames skip it. An unstarted child is sought even at local 0.
            const double local = std::min(to - item.start, item.span);
            if (item.tween->isActive() && (!item.tween->isStarted() || local != item.tween->elapsed()))
                item.tween->Goto(local, fireCallbacks);
        } else if (fireCallbacks && (m_freshLoop ? item.start >= from : item.start > from)) {
            // Going from 0.9 to 1.0 fires a callback at 1.0, and going on to 1.1 does not repeat
            // it. A fresh loop includes its first instant, so a callback at 0 fires too.
            item.callback();
        }
    }
}

void SequenceCore::WalkBackward(double to) {
    // Later children are undone first, the reverse of play order.
    for (std::size_t i = m_items.size(); i-- > 0 && isActive();) {
        const Item& item = m_items[i];
        if (!item.tween || !item.tween->isStarted())
            continue;
        const double local = std::clamp(to - item.start, 0.0, item.span);
        if (local != item.tween->elapsed())
            item.tween->Goto(local, false);
    }
}

void SequenceCore::OnKilled() {
    // The items stay in the list, since a callback may kill the sequence while WalkForward is
    // still using one.
    for (Item& item : m_items)
        if (item.tween)
            item.tween->KillQuietly();
}

} // namespace Engine
