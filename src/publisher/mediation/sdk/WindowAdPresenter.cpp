/*
 * Shows a test advertisement as a full-screen overlay with a countdown, a progress bar and a close
 * button. Present records the advertisement and builds the overlay, Tick measures the time and
 * updates the display, and End removes everything and reports the result. End is reached with true
 * when the duration has passed, and with false from the close button or when another advertisement
 * takes over. Time starts at the first Tick, because Present is not given the clock.
 */
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Moxitune {

namespace {

using namespace Engine;
using namespace Engine::UI;

constexpr int OVERLAY_SORT_ORDER = 1000; // above every screen of the game

GameObject& Child(GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 position, glm::vec2 size) {
    // The object is created under its parent and its rectangle is filled in here, so callers only
    // need to add the graphic or text.
    auto& object = GameObject::Create(name, &parent.transform());
    auto& rect = RectTransform::Of(object);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Text& Label(GameObject& object, const std::string& text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

// The compared strings must match the format names that MXSimulatedMaxSdk passes in. Any other
// format, interstitials included, gets the plain title.
std::string Title(const std::string& format) {
    if (format == "REWARDED")
        return "Rewarded test advertisement";
    if (format == "APPOPEN")
        return "Welcome-back test advertisement";
    return "Test advertisement";
}

} // namespace

WindowAdPresenter::~WindowAdPresenter() {
    // The overlay is kept across scene changes, so it has to be removed explicitly, and only while
    // a world still exists. The finished callback is not called from here.
    if (World::HasCurrent() && m_overlay)
        Destroy(*m_overlay);
}

void WindowAdPresenter::Present(const AdPresentation& ad, Finished finished) {
    if (m_current)
        End(false); // a new advertisement replaces one still on screen
    m_current = Showing{ad, std::move(finished), std::nullopt};
    // Built last, after End has removed the overlay of a replaced advertisement; the other way
    // round, End would destroy the new one.
    BuildOverlay(ad);
}

void WindowAdPresenter::BuildOverlay(const AdPresentation& ad) {
    ConstructionScope scope;
    auto& root = GameObject::Create("TestAdvertisement");
    root.AddComponent<Canvas>().sortOrder = OVERLAY_SORT_ORDER;
    DontDestroyOnLoad(root); // a scene change behind the advertisement must not cut it short

    auto& veil = Child(root, "Veil", {0, 0}, {1, 1}, {}, {});
    veil.AddComponent<Image>().color = {0.05f, 0.06f, 0.1f, 0.96f}; // also takes every touch

    auto& card = Child(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1000, 1200});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.sprite = ProceduralSprites::RoundedRect(60);
    cardImage.type = Image::Type::Sliced;
    cardImage.color = {0.98f, 0.74f, 0.2f, 1.0f};
    Label(Child(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -170}, {920, 220}), Title(ad.format), 70.0f,
          {0.15f, 0.1f, 0.05f, 1.0f})
        .wrap = true;
    Label(Child(card, "Placement", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {920, 120}), ad.placement, 56.0f,
          {0.35f, 0.22f, 0.05f, 1.0f});
    // Left empty until the first Tick writes the remaining seconds.
    m_countdown = &Label(Child(card, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 260}, {920, 200}), "", 150.0f,
                         {1.0f, 1.0f, 1.0f, 1.0f});

    auto& track = Child(root, "ProgressTrack", {0, 0}, {1, 0}, {0, 12}, {0, 24});
    track.AddComponent<Image>().color = {1, 1, 1, 0.15f};
    auto& fill = Child(track, "ProgressFill", {0, 0}, {1, 1}, {}, {});
    auto& fillImage = fill.AddComponent<Image>();
    // The bar spans the whole track and is revealed through fillAmount, which Tick moves from 0
    // towards 1.
    fillImage.type = Image::Type::Filled;
    fillImage.fillAmount = 0.0f;
    fillImage.color = {0.98f, 0.74f, 0.2f, 1.0f};
    m_progress = &fillImage;

    auto& close = Child(root, "CloseAdButton", {1, 1}, {1, 1}, {-110, -150}, {140, 140});
    auto& closeImage = close.AddComponent<Image>();
    closeImage.sprite = ProceduralSprites::Circle(128);
    closeImage.color = {1, 1, 1, 0.9f};
    Label(Child(close, "Cross", {0, 0}, {1, 1}, {}, {}), "X", 72.0f, {0.1f, 0.1f, 0.12f, 1.0f});
    // The button works from the first moment, and a press ends the advertisement as not watched.
    // The handler captures this, so it must not run after the presenter is gone.
    m_closeClicked = close.AddComponent<Button>().OnClicked.Add([this] { PressClose(); });

    m_overlay = &root;
}

void WindowAdPresenter::Tick(double unscaledTimeNow) {
    if (!m_current)
        return;
    if (!m_current->startedAt)
        m_current->startedAt = unscaledTimeNow;
    // A negative duration counts as zero, and such an advertisement ends, watched, on its first
    // Tick.
    const double duration = std::max(m_current->ad.durationSeconds, 0.0);
    const double elapsed = unscaledTimeNow - *m_current->startedAt;
    if (elapsed >= duration - 1e-9) {
        End(true);
        return;
    }
    // Rounded up so the player never sees 0 while the advertisement still runs: with 5 seconds in
    // total, 0.3 elapsed shows 5 and 4.2 elapsed shows 1.
    if (m_countdown)
        m_countdown->text = std::to_string(static_cast<int>(std::ceil(duration - elapsed)));
    if (m_progress)
        m_progress->fillAmount = static_cast<float>(elapsed / std::max(duration, 1e-6));
}

void WindowAdPresenter::PressClose() {
    if (m_current)
        End(false);
}

// Requires a current advertisement, as m_current is read without a test; Present, Tick and
// PressClose each check first.
void WindowAdPresenter::End(bool watchedToEnd) {
    Finished finished = std::move(m_current->finished);
    m_current.reset();
    if (m_overlay)
        Destroy(*m_overlay);
    // The state and the overlay handle are cleared before the callback runs, because the callback
    // may present the next advertisement. Clearing afterwards would lose the new one.
    m_overlay.Reset();
    if (finished)
        finished(watchedToEnd);
}

} // namespace Moxitune
