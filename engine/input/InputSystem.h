#pragma once

#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"


#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace Engine {

// Turns what happened since the last frame into the input game code reads this frame: SDL touch
// events and the left mouse button (finger 0) into touches with phases, SDL keys into held and
// went-down keys, plus whatever an input script planned for this frame. A finger that goes down
// and up between two frames reports Began on one frame and Ended on the next, so no tap is lost;
// one that goes down and moves reports Began at the press and the moves on the next frame.
// Axes "Horizontal" and "Vertical" read the arrows and WASD (-1, 0 or 1). The acceleration is a
// phone held upright, (0, -1, 0) g, and shakes hard while the Q key is held or a script shakes.
class InputSystem : public System {
public:
    static constexpr int kMouseFingerId = 0;
    static constexpr const char* kShakeKey = "Q";

    InputSystem();
    ~InputSystem() override;

    void OnFrameBegin() override;

    // Injection for the next frame (a bot, tests), handled exactly like device input.
    void InjectTouch(int fingerId, TouchPhase phase, const glm::vec2& position);
    void InjectKey(const KeyName& key, bool down);
    void Play(const InputScript& script); // offsets count from the next frame
    bool scriptRunning() const { return !m_scheduled.empty(); }
    void Shake(int frames);
    // Lifts every finger (cancelled) and releases every key, as losing the window focus does.
    void CancelAll();

    const std::vector<Touch>& touches() const { return m_touches; }
    bool GetKey(const KeyName& key) const;
    bool GetKeyDown(const KeyName& key) const;
    bool GetKeyUp(const KeyName& key) const;
    float GetAxis(const std::string& axis) const;
    glm::vec3 acceleration() const { return m_acceleration; }

private:
    struct Pending {
        enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp };
        Kind kind;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        std::string key; // lower case
    };
    struct Scheduled {
        std::uint64_t frame;
        InputScript::Step step;
    };

    void HandleSdlEvent(const union SDL_Event& event);
    int FingerFor(std::int64_t touchId, std::int64_t fingerId, bool create);
    void RunScheduled();
    void ApplyPending();
    bool ApplyTouch(const Pending& event, std::set<int>& settled);
    void ApplyKey(const Pending& event);
    Touch* FindTouch(int fingerId);

    std::vector<Touch> m_touches; // in the order they began
    std::deque<Pending> m_pending;
    std::vector<Scheduled> m_scheduled;
    std::map<std::pair<std::int64_t, std::int64_t>, int> m_sdlFingers; // SDL touch device and finger → our finger id
    std::set<std::string> m_held, m_wentDown, m_wentUp;
    std::uint64_t m_frame = 0;       // frames begun so far
    std::uint64_t m_shakeUntil = 0;  // scripted shake lasts until this frame
    glm::vec3 m_acceleration{0.0f, -1.0f, 0.0f};
};

} // namespace Engine
