#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct Sprite;
}

namespace Zibbet::UI {

// The game's button: every button of every screen gives the same feedback. A press shrinks it,
// a click bounces it, plays the click sound, ticks the haptics, tells the game's onClick
// listeners and sends the "<object name> clicked" design event. It may shine and pulse while it
// can be pressed, repeat its click while held, and, as an ad button, follow whether a rewarded
// advertisement can be shown (greyed out under its black veil when not).
class PushButton : public Engine::UI::Button {
public:
    Engine::Ref<Engine::UI::RectTransform> m_animationTransform; // scaled by the press feedback
    Engine::Ref<Engine::UI::CanvasGroup> m_fadeGroup;            // faded by Show / Hide
    Engine::Ref<Engine::GameObject> m_blackVeil;                 // shown while not interactable
    std::vector<Engine::Ref<Engine::UI::Text>> m_texts;
    std::vector<Engine::Ref<Engine::UI::Image>> m_icons;

    bool m_isShining = false;
    Engine::Ref<Engine::UI::Image> m_shineImage;
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;

    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;

    bool m_bounceOnClick = false;
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0.1f; // seconds between repeated clicks
    float m_holdDelay = 0.5f;     // hold time before repeating starts
    bool m_adButton = false;

    // The game's click listeners (the engine's OnClicked feeds the whole feedback first).
    Engine::Event<> onClick;

    static constexpr float PRESSED_SCALE = 0.85f;
    static constexpr float CLICK_SCALE = 1.1f;
    static constexpr const char* CLICKED_SUFFIX = " clicked";
    static constexpr const char* OFFERED_REWARDED_EVENT = "Offered Rewarded Video";

    bool isInteractable() const { return interactable; }
    void SetInteractable(bool value);
    void UpdateInteractableState();

    std::string text() const;
    void SetText(const std::string& value);
    glm::vec4 textColor() const;
    void SetTextColor(const glm::vec4& value);
    std::shared_ptr<Engine::UI::Sprite> icon() const;
    void SetIcon(const std::shared_ptr<Engine::UI::Sprite>& value);
    glm::vec4 iconColor() const;
    void SetIconColor(const glm::vec4& value);

    void ResetOnClick() { onClick.RemoveAll(); }
    // The listeners only, without sound, haptics or event.
    void InvokeOnClick() { onClick.Invoke(); }

    void Show(float fadeTime);
    void Hide(float fadeTime);
    void Fade(float fadeValue, float time);

    void StartShining();
    void StopShining();
    void StartBouncing();
    void StopBouncing();

    bool isHolding() const { return m_isHolding; }
    bool isAdAvailable() const { return m_isAdAvailable; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(const Engine::UI::PointerEventData& data) override;
    void OnPointerUp(const Engine::UI::PointerEventData& data) override;

private:
    void OnClick();
    void OnRewardedVideoAvailabilityChange(bool available);
    void OnInteractableChange(bool value);
    void ActivateShining();
    void ActivateBouncing();
    void EndHolding() { m_isHolding = false; }
    Engine::UI::RectTransform* AnimatedRect() const;
    Engine::Tween ScaleTo(float scale, float duration, Engine::Ease ease) const;
    void FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float time, Engine::Ease ease);

    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;
    Engine::Ref<Engine::UI::CanvasGroup> m_canvasGroup;
    Engine::Sequence m_shineSequence;
    Engine::Sequence m_shineStartDelaySequence;
    Engine::Sequence m_bounceSequence;
    Engine::Sequence m_bounceSequenceOnPointer;
    Engine::Sequence m_bounceSequenceOnClick;
    Engine::Sequence m_bounceStartDelaySequence;
    Engine::Tween m_pressTween;
    Engine::Tween m_fadeTween;
    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
};

} // namespace Zibbet::UI
