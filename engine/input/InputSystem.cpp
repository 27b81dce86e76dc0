#include "engine/input/InputSystem.h"

#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Window coordinates (origin top left, window units) to screen pixels from the bottom left, so game
// code reads the same pixels whatever size the window shows the screen at.
glm::vec2 MousePixels(int x, int y) { return Screen::FromWindow({static_cast<float>(x), static_cast<float>(y)}); }

// SDL gives fingers as fractions of the window.
glm::vec2 FingerInWindow(float x, float y) {
    const auto box = Screen::letterbox();
    return glm::vec2(x, y) * (box ? box->windowUnits() : Input::screenSize());
}

// A press on a letterbox bar is off the screen: there is no glass there to touch.
bool OnScreen(glm::vec2 windowPoint) {
    const auto box = Screen::letterbox();
    return !box || box->Contains(windowPoint);
}

} // namespace

InputSystem::InputSystem() { SdlEvents::OnEvent().Add(this, &InputSystem::HandleSdlEvent); }

InputSystem::~InputSystem() { SdlEvents::OnEvent().Remove(this, &InputSystem::HandleSdlEvent); }

// ---------------------------------------------------------------------------- sources

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    using Kind = Pending::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their mouse copies would count twice.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            (event.type == SDL_MOUSEBUTTONUP ||
             OnScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})))
            m_pending.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMouseFingerId,
                                 MousePixels(event.button.x, event.button.y), {}});
        break;
    case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
            m_pending.push_back(
                {Kind::Move, kMouseFingerId, MousePixels(event.motion.x, event.motion.y), {}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const glm::vec2 inWindow = FingerInWindow(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN && !OnScreen(inWindow))
            break;
        const int finger = FingerFor(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (finger < 0)
            break; // motion or lift of a finger that went down before we listened
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
        m_pending.push_back({kind, finger, Screen::FromWindow(inWindow), {}});
        if (event.type == SDL_FINGERUP)
            m_sdlFingers.erase({event.tfinger.touchId, event.tfinger.fingerId});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat == 0)
            m_pending.push_back({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {},
                                 Lower(SDL_GetKeyName(event.key.keysym.sym))});
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            CancelAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND: CancelAll(); break;
    default: break;
    }
}

int InputSystem::FingerFor(std::int64_t touchId, std::int64_t fingerId, bool create) {
    const auto key = std::make_pair(touchId, fingerId);
    if (auto it = m_sdlFingers.find(key); it != m_sdlFingers.end())
        return it->second;
    if (!create)
        return -1;
    // The lowest id no finger (nor the mouse) uses, as phones number their fingers.
    std::set<int> used;
    for (const Touch& touch : m_touches) // ended ones leave before the new finger is applied
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            used.insert(touch.fingerId);
    for (const auto& [sdl, id] : m_sdlFingers)
        used.insert(id);
    for (const Pending& pending : m_pending)
        if (pending.kind == Pending::Kind::Down)
            used.insert(pending.fingerId);
    int id = 0;
    while (used.contains(id))
        ++id;
    m_sdlFingers[key] = id;
    return id;
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, const glm::vec2& position) {
    using Kind = Pending::Kind;
    switch (phase) {
    case TouchPhase::Began: m_pending.push_back({Kind::Down, fingerId, position, {}}); break;
    case TouchPhase::Moved: m_pending.push_back({Kind::Move, fingerId, position, {}}); break;
    case TouchPhase::Stationary: break; // a finger that stays is stationary by itself
    case TouchPhase::Ended: m_pending.push_back({Kind::Up, fingerId, position, {}}); break;
    case TouchPhase::Canceled: m_pending.push_back({Kind::Cancel, fingerId, position, {}}); break;
    }
}

void InputSystem::InjectKey(const KeyName& key, bool down) {
    m_pending.push_back({down ? Pending::Kind::KeyDown : Pending::Kind::KeyUp, 0, {}, Lower(key)});
}

void InputSystem::Play(const InputScript& script) {
    for (const InputScript::Step& step : script.steps())
        m_scheduled.push_back({m_frame + static_cast<std::uint64_t>(step.frame), step});
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
}

void InputSystem::Shake(int frames) { m_shakeUntil = std::max(m_shakeUntil, m_frame + static_cast<std::uint64_t>(std::max(frames, 0))); }

void InputSystem::CancelAll() {
    for (const Touch& touch : m_touches)
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            m_pending.push_back({Pending::Kind::Cancel, touch.fingerId, touch.position, {}});
    m_sdlFingers.clear();
    for (const std::string& key : m_held)
        m_pending.push_back({Pending::Kind::KeyUp, 0, {}, key});
}

// ---------------------------------------------------------------------------- the frame

void InputSystem::OnFrameBegin() {
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    m_wentDown.clear();
    m_wentUp.clear();
    RunScheduled();
    ApplyPending();

    const bool shaking = m_frame < m_shakeUntil || m_held.contains(Lower(kShakeKey));
    // A hard shake swings sideways by 2.5 g each way, frame by frame, on top of gravity.
    m_acceleration = shaking ? glm::vec3(m_frame % 2 == 0 ? 2.5f : -2.5f, -1.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f);
    ++m_frame;
}

void InputSystem::RunScheduled() {
    std::size_t due = 0;
    while (due < m_scheduled.size() && m_scheduled[due].frame <= m_frame)
        ++due;
    for (std::size_t i = 0; i < due; ++i) {
        const InputScript::Step& step = m_scheduled[i].step;
        switch (step.kind) {
        case InputScript::Step::Kind::Touch: InjectTouch(step.fingerId, step.phase, step.position); break;
        case InputScript::Step::Kind::KeyDown: InjectKey(step.key, true); break;
        case InputScript::Step::Kind::KeyUp: InjectKey(step.key, false); break;
        case InputScript::Step::Kind::Shake:
            m_shakeUntil = std::max(m_shakeUntil, m_frame + static_cast<std::uint64_t>(step.frames));
            break;
        }
    }
    m_scheduled.erase(m_scheduled.begin(), m_scheduled.begin() + static_cast<std::ptrdiff_t>(due));
}

void InputSystem::ApplyPending() {
    // A finger settles on one beginning or one end per frame; what follows it waits for the next
    // frame, in order, so every phase is seen once.
    if (m_pending.empty())
        return; // most frames: and the queue below would allocate
    std::set<int> settled;
    std::deque<Pending> later;
    for (const Pending& event : m_pending) {
        const bool isKey = event.kind == Pending::Kind::KeyDown || event.kind == Pending::Kind::KeyUp;
        if (isKey)
            ApplyKey(event);
        else if (settled.contains(event.fingerId) || !ApplyTouch(event, settled))
            later.push_back(event);
    }
    m_pending = std::move(later);
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& touch : m_touches)
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

// False when the event has to wait for the next frame.
bool InputSystem::ApplyTouch(const Pending& event, std::set<int>& settled) {
    using Kind = Pending::Kind;
    Touch* touch = FindTouch(event.fingerId);
    switch (event.kind) {
    case Kind::Down:
        if (touch) { // a second press of a finger that never lifted: it just moves
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            return true;
        }
        m_touches.push_back({event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
        return true;
    case Kind::Move:
        if (!touch)
            return true; // nothing is down: ignore
        if (touch->phase == TouchPhase::Began) {
            // A finger that went down this frame reports where it went down; the slide since
            // then is its next frame's move, however many events a slow frame gathered.
            settled.insert(event.fingerId);
            return false;
        }
        if (event.position != touch->position) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Moved;
        }
        return true;
    case Kind::Up:
    case Kind::Cancel:
        if (!touch)
            return true;
        if (touch->phase == TouchPhase::Began) {
            settled.insert(event.fingerId); // began this frame: it ends on the next
            return false;
        }
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        settled.insert(event.fingerId);
        return true;
    default: return true;
    }
}

void InputSystem::ApplyKey(const Pending& event) {
    if (event.kind == Pending::Kind::KeyDown) {
        if (m_held.insert(event.key).second)
            m_wentDown.insert(event.key);
    } else if (m_held.erase(event.key) > 0) {
        m_wentUp.insert(event.key);
    }
}

// ---------------------------------------------------------------------------- reading

bool InputSystem::GetKey(const KeyName& key) const { return m_held.contains(Lower(key)); }
bool InputSystem::GetKeyDown(const KeyName& key) const { return m_wentDown.contains(Lower(key)); }
bool InputSystem::GetKeyUp(const KeyName& key) const { return m_wentUp.contains(Lower(key)); }

float InputSystem::GetAxis(const std::string& axis) const {
    const auto held = [&](const char* a, const char* b) { return m_held.contains(a) || m_held.contains(b); };
    if (axis == "Horizontal")
        return (held("right", "d") ? 1.0f : 0.0f) - (held("left", "a") ? 1.0f : 0.0f);
    if (axis == "Vertical")
        return (held("up", "w") ? 1.0f : 0.0f) - (held("down", "s") ? 1.0f : 0.0f);
    return 0.0f;
}

} // namespace Engine
