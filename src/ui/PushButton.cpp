/*
 * Turns the engine button's input into feedback, game clicks and rewarded-video gating. A click
 * arrives through the engine's OnClicked, or from Update during a hold, and ends in OnClick, which
 * runs the bounce before the game's listeners. UpdateInteractableState merges the wanted state
 * with the ad gate into `interactable`, and OnInteractableChange then starts or stops the shine,
 * pulse, hold and veil. Press, release, click and pulse all write the scale of one rect, and Show,
 * Hide and Fade share one fade tween, so each handle is killed before a new animation is stored in
 * it.
 */
#include "ui/PushButton.h"

#include "ui/UISounds.h"

#include "core/ApplicationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/analytics/MXAnalytics.h"

namespace Zibbet::UI {

using Engine::Ease;
using Engine::Sequence;
using Engine::Tween;
using Engine::UI::RectTransform;

// ---------------------------------------------------------------------------- lifecycle

void PushButton::Awake() {
    Button::Awake();
    // Press feedback starts tweens from inside the UI system's input step; the tween system must
    // exist by then, as creating a system while the world walks its systems is not safe.
    Engine::World::Current().GetSystem<Engine::TweenSystem>();
    // OnClicked is the engine's event and leads to OnClick here; the game's own listeners sit on
    // onClick, which OnClick invokes.
    OnClicked.Add(this, &PushButton::OnClick);
    // The two kinds part here: only a plain button looks up its canvas group, so Fade has no
    // effect on an ad button.
    if (m_adButton)
        ApplicationManager::onRewardedVideoAvailabilityChange.Add(this, &PushButton::OnRewardedVideoAvailabilityChange);
    else
        m_canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void PushButton::OnDestroy() {
    OnClicked.Remove(this, &PushButton::OnClick);
    // Removed without testing m_adButton, so a flag changed since Awake leaves no subscription
    // behind.
    ApplicationManager::onRewardedVideoAvailabilityChange.Remove(this, &PushButton::OnRewardedVideoAvailabilityChange);
}

// OnDisable stops the shine and pulse, so enabling has to start them again. A plain button
// reapplies its current state; an ad button first works it out anew, as availability may have
// changed in the meantime.
void PushButton::OnEnable() {
    if (!m_adButton) {
        OnInteractableChange(interactable);
        return;
    }
    m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
    Moxitune::MXAnalytics::NewDesignEvent(OFFERED_REWARDED_EVENT, 0.0f);
}

void PushButton::OnDisable() {
    Button::OnDisable();
    // A button that lost its interactable state through UpdateInteractableState has already had
    // these three stops made by OnInteractableChange.
    if (interactable) {
        StopShining();
        StopBouncing();
        EndHolding();
    }
}

// Only a new press sets m_isHolding again, so repeated clicks do not carry on when the application
// resumes.
void PushButton::OnApplicationPause(bool paused) {
    if (paused)
        EndHolding();
}

// Repeats the click while held: once the hold delay has passed, every hold frequency.
void PushButton::Update() {
    if (!m_repeatOnHold || !m_isHolding)
        return;
    const float frameTime = Engine::Time::deltaTime();
    m_holdTimer += frameTime;
    if (m_holdTimer < m_holdDelay)
        return;
    m_holdFrequencyTimer += frameTime;
    // The timer starts full, so with the default 0.5 s delay the first repeat comes on the very
    // frame the delay is reached. After that it counts from 0: at 0.03 s a frame and a frequency
    // of 0.1 it reads 0.03, 0.06, 0.09, 0.12 and clicks on the fourth frame. The excess is
    // dropped, so there is at most one click a frame.
    if (m_holdFrequencyTimer > m_holdFrequency) {
        m_holdFrequencyTimer = 0.0f;
        OnClick();
    }
}

// ---------------------------------------------------------------------------- interactable state

void PushButton::SetInteractable(bool value) {
    // m_isInteractable is what the caller wants, `interactable` what the button really is. An ad
    // button set to true with no ad ready stays off, and turns on by itself once an availability
    // change finds one.
    m_isInteractable = value;
    UpdateInteractableState();
}

// Only ad buttons ask the rewarded gate; the others have no use for the answer.
void PushButton::UpdateInteractableState() {
    bool flag = m_isInteractable;
    if (m_adButton) {
        // Kept for isAdAvailable(), so it is refreshed even when the caller has switched the
        // button off.
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        flag = flag && m_isAdAvailable;
    }
    interactable = flag;
    OnInteractableChange(flag);
}

// The event's argument is ignored; the gate is asked again, so every path decides by the same
// answer.
void PushButton::OnRewardedVideoAvailabilityChange(bool) { UpdateInteractableState(); }

// Applies the effects of a state without comparing it with the old one. A repeated true restarts
// the start delays rather than stacking a second shine or pulse.
void PushButton::OnInteractableChange(bool value) {
    if (value) {
        if (m_isShining)
            StartShining();
        if (m_isBouncing)
            StartBouncing();
    } else {
        StopShining();
        StopBouncing();
        EndHolding();
    }
    if (m_blackVeil)
        m_blackVeil->SetActive(!value);
}

// ---------------------------------------------------------------------------- touches

void PushButton::OnPointerDown(const Engine::UI::PointerEventData& data) {
    // Cleared at each press so that OnPointerUp can tell whether OnClick has run since.
    m_isClicked = false;
    if (IsInteractable()) {
        if (m_bounceOnClick) {
            // The pulse writes the same scale as the press, so it has to end first. StopBouncing
            // also puts the scale back to 1, which the shrink then starts from.
            StopBouncing();
            m_pressTween.Kill();
            m_pressTween = ScaleTo(PRESSED_SCALE, 0.1f, Ease::OutCubic);
        }
        if (m_repeatOnHold) {
            m_isHolding = true;
            m_holdTimer = 0.0f;
            m_holdFrequencyTimer = m_holdFrequency; // the first repeat is due once the delay has passed
        }
    }
    Button::OnPointerDown(data);
}

void PushButton::OnPointerUp(const Engine::UI::PointerEventData& data) {
    EndHolding();
    if (m_bounceOnClick && AnimatedRect()) {
        // The press stopped the pulse; this brings it back after its start delay, unless the
        // button was switched off in the meantime.
        if (m_isBouncing && interactable)
            StartBouncing();
        // A quick release can come before the 0.1 s shrink is over, and both would then write the
        // scale.
        m_pressTween.Kill();
        m_bounceSequenceOnPointer.Kill();
        m_bounceSequenceOnPointer = Sequence::Create();
        if (m_isClicked)
            m_bounceSequenceOnPointer.Append(ScaleTo(CLICK_SCALE, 0.1f, Ease::OutCubic));
        // Without a click the scale just returns to 1. With one, for instance from a hold repeat,
        // it first overshoots to 1.1, so the release takes 0.2 s instead of 0.1 s.
        m_bounceSequenceOnPointer.Append(ScaleTo(1.0f, 0.1f, Ease::OutBounce)).SetTarget(*this);
    }
    m_isClicked = false;
    Button::OnPointerUp(data);
}

void PushButton::OnClick() {
    m_isClicked = true;
    if (m_bounceOnClick && AnimatedRect()) {
        // Repeats can come faster than the bounce ends: it lasts 0.05 + 0.05 = 0.1 s, the same as
        // the default hold frequency.
        m_bounceSequenceOnClick.Kill();
        m_bounceSequenceOnClick = Sequence::Create()
                                      .Append(ScaleTo(CLICK_SCALE, 0.05f, Ease::OutCubic))
                                      .Append(ScaleTo(1.0f, 0.05f, Ease::OutBounce))
                                      .SetTarget(*this);
    }
    // Built before the listeners run, so nothing after them reads this object's state.
    const std::string eventName = gameObject().name() + CLICKED_SUFFIX;
    UISounds::PlayClickSound();
    onClick.Invoke();
    Moxitune::MXAnalytics::NewDesignEvent(eventName, 0.0f);
    Engine::Haptics::Play(Engine::HapticPattern::Selection);
}

// ---------------------------------------------------------------------------- labels and icons

std::string PushButton::text() const {
    // SetText writes every label, so the first one present speaks for all; with none the result is
    // an empty string.
    for (const auto& label : m_texts)
        if (label)
            return label->text;
    return {};
}

void PushButton::SetText(const std::string& value) {
    for (const auto& label : m_texts)
        if (label)
            label->text = value;
}

glm::vec4 PushButton::textColor() const {
    for (const auto& label : m_texts)
        if (label)
            return label->color;
    // White when there is no label to ask.
    return glm::vec4(1.0f);
}

void PushButton::SetTextColor(const glm::vec4& value) {
    for (const auto& label : m_texts)
        if (label)
            label->color = value;
}

std::shared_ptr<Engine::UI::Sprite> PushButton::icon() const {
    for (const auto& image : m_icons)
        if (image)
            return image->sprite;
    return nullptr;
}

void PushButton::SetIcon(const std::shared_ptr<Engine::UI::Sprite>& value) {
    for (const auto& image : m_icons)
        if (image) {
            image->sprite = value;
            // A null sprite hides the icon's object instead of leaving an image without a picture;
            // a later sprite shows it again.
            image->gameObject().SetActive(value != nullptr);
        }
}

glm::vec4 PushButton::iconColor() const {
    for (const auto& image : m_icons)
        if (image)
            return image->color;
    return glm::vec4(1.0f);
}

void PushButton::SetIconColor(const glm::vec4& value) {
    for (const auto& image : m_icons)
        if (image)
            image->color = value;
}

// ---------------------------------------------------------------------------- show, hide, fade

void PushButton::Show(float fadeTime) {
    // The button can be pressed from the start of the fade, not its end. An ad button still needs
    // an available ad.
    m_isInteractable = true;
    UpdateInteractableState();
    if (m_fadeGroup) {
        FadeGroup(*m_fadeGroup, 1.0f, fadeTime, Ease::InSine);
        m_fadeGroup->blocksRaycasts = true;
    }
}

void PushButton::Hide(float fadeTime) {
    m_isInteractable = false;
    UpdateInteractableState();
    if (m_fadeGroup) {
        FadeGroup(*m_fadeGroup, 0.0f, fadeTime, Ease::InSine);
        // Set at once, so touches pass through while the group is still fading out. Without a fade
        // group the button is only switched off and stays visible.
        m_fadeGroup->blocksRaycasts = false;
    }
}

// Changes only the look, not whether the button can be pressed. It shares m_fadeTween with Show
// and Hide, so the latest call of the three wins.
void PushButton::Fade(float fadeValue, float time) {
    if (m_canvasGroup)
        FadeGroup(*m_canvasGroup, fadeValue, time, Ease::OutQuad);
}

void PushButton::FadeGroup(Engine::UI::CanvasGroup& group, float alpha, float time, Ease ease) {
    m_fadeTween.Kill();
    // A time of zero or less sets the alpha directly. The kill above comes first, or an older fade
    // would go on and overwrite it.
    if (time <= 0.0f) {
        group.alpha = alpha;
        return;
    }
    Engine::Ref<Engine::UI::CanvasGroup> target(&group);
    m_fadeTween = Tween::To([target] { return target ? target->alpha : 0.0f; },
                            [target](float value) {
                                if (target)
                                    target->alpha = value;
                            },
                            alpha, time)
                      .SetEase(ease)
                      .SetTarget(group);
}

// ---------------------------------------------------------------------------- shine and pulse

void PushButton::StartShining() {
    // Restarts the wait if one is pending. m_isShining is left alone, and that flag decides
    // whether the shine returns when the button becomes interactable.
    m_shineStartDelaySequence.Kill();
    m_shineStartDelaySequence =
        Sequence::Create().AppendInterval(m_shineStartDelay).AppendCallback([this] { ActivateShining(); }).SetTarget(*this);
}

// The strip sweeps from just left of the button to just right of it, then rests.
void PushButton::ActivateShining() {
    // Besides ending a running sweep, this puts the strip at its start position, which the end
    // point below is computed from.
    StopShining();
    RectTransform* button = GetComponent<RectTransform>();
    if (!m_shineImage || !button)
        return;
    Engine::Ref<RectTransform> shine(&m_shineImage->rectTransform());
    // For a strip 100 wide on a button 400 wide, StopShining leaves x at -50, so the sweep ends at
    // 100 - 50 + 400 = 450.
    const float end = shine->size().x + shine->anchoredPosition.x + button->size().x;
    m_shineSequence = Sequence::Create()
                          .Append(Tween::To([shine] { return shine ? shine->anchoredPosition.x : 0.0f; },
                                            [shine](float x) {
                                                if (shine)
                                                    shine->anchoredPosition.x = x;
                                            },
                                            end, m_shineDuration)
                                      .SetEase(Ease::InOutQuad))
                          .AppendInterval(m_shinePauseDuration)
                          .SetLoops(-1)
                          .SetTarget(*this);
}

// A pending start is dropped too, so a button that stops shining does not start again later.
void PushButton::StopShining() {
    m_shineStartDelaySequence.Kill();
    m_shineSequence.Kill(true);
    if (m_shineImage) {
        RectTransform& shine = m_shineImage->rectTransform();
        // Set after the kills, so that no running sweep moves the strip again.
        shine.anchoredPosition.x = -shine.size().x * 0.5f;
    }
}

void PushButton::StartBouncing() {
    m_bounceStartDelaySequence.Kill();
    m_bounceStartDelaySequence = Sequence::Create()
                                     .AppendInterval(m_bounceStartDelay)
                                     .AppendCallback([this] { ActivateBouncing(); })
                                     .SetTarget(*this);
}

void PushButton::ActivateBouncing() {
    // Each pulse series has to start from scale 1, which StopBouncing restores.
    StopBouncing();
    RectTransform* rect = AnimatedRect();
    if (!rect)
        return;
    Engine::Ref<RectTransform> target(rect);
    // With the defaults one round takes 0.4 s of punch and 2 s of rest, repeated until killed.
    m_bounceSequence = Sequence::Create()
                           .Append(Tween::Punch([target] { return target ? target->scale : glm::vec2(1.0f); },
                                                [target](glm::vec2 scale) {
                                                    if (target)
                                                        target->scale = scale;
                                                },
                                                glm::vec2(0.1f), m_bounceDuration, 10, 0.6f))
                           .AppendInterval(m_bouncePauseDuration)
                           .SetLoops(-1)
                           .SetTarget(*this);
}

void PushButton::StopBouncing() {
    m_bounceStartDelaySequence.Kill();
    m_bounceSequence.Kill();
    // Also undoes a half-finished pulse, which would otherwise leave the button slightly off its
    // size.
    if (RectTransform* rect = AnimatedRect())
        rect->scale = glm::vec2(1.0f);
}

// ---------------------------------------------------------------------------- helpers

RectTransform* PushButton::AnimatedRect() const {
    // Without an authored transform the button's own rect is scaled; callers check for null in
    // case it has neither.
    return m_animationTransform ? m_animationTransform.get() : GetComponent<RectTransform>();
}

// Takes no start value: the getter reads the rect's scale, so a release can carry on from a
// half-finished press. The caller keeps the tween or appends it to a sequence, and is the one to
// kill it.
Tween PushButton::ScaleTo(float scale, float duration, Ease ease) const {
    Engine::Ref<RectTransform> target(AnimatedRect());
    return Tween::To([target] { return target ? target->scale : glm::vec2(1.0f); },
                     [target](glm::vec2 value) {
                         if (target)
                             target->scale = value;
                     },
                     glm::vec2(scale), duration)
        .SetEase(ease);
}

} // namespace Zibbet::UI
