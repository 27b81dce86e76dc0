/*
 * Builds two counter pills and a star, then animates the counters when a balance changes. Start
 * subscribes to ApplicationManager's two change notifications; either handler stores a start value
 * and a difference, zeroes its clock and starts a routine if none is counting. The routine reads
 * those members afresh on each frame, so a change arriving mid-count redirects the running routine
 * instead of adding a second one. The clocks m_coinT and m_hardT rest at IDLE, which lies above
 * GAIN_SECONDS and so means that nothing is running. BuildLayout has to run first, since the
 * display methods write to the widgets it creates.
 */
#include "screens/MoneyTopCanvas.h"

#include "core/ApplicationManager.h"
#include "core/MathHelper.h"
#include "ui/UILayout.h"
#include "util/AutoScaleLoop.h"
#include "util/PosLerp.h"
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet {

using Engine::UI::ProceduralSprites;
using Engine::UI::TextAnchor;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

constexpr float BAR_Y = -40.0f;

std::string Short(std::uint64_t value) { return Helpers::MathHelper::ConvertToEngineeringNotation(value, 3, 3); }

// One counter: a dark pill, an icon that pulses and a label that counts.
struct Counter {
    Engine::UI::Text* text;
    AutoScaleLoop* iconLoop;
    AutoScaleLoop* textLoop;
    UIParticles* particles;
    // Points at the pill's own rectangle, so a shake carries icon and amount together and leaves
    // the bar, which PosLerp moves, alone.
    Engine::UI::RectTransform* shake;
};

Counter BuildCounter(const UILayout& bar, const std::string& name, float x, const std::shared_ptr<Engine::UI::Sprite>& sprite,
                     const glm::vec4& tint) {
    const auto& style = bar.style();
    UILayout pill = bar.Child(name);
    pill.Place({0.5f, 0.5f}, {x, 0.0f}, {440.0f, 120.0f});
    pill.AsPanel(style.bar, 60.0f).raycastTarget = false;
    UILayout icon = pill.Child("Icon");
    icon.Place({0.0f, 0.5f}, {10.0f, 0.0f}, {130.0f, 130.0f});
    icon.rect().pivot = {0.0f, 0.5f};
    auto& image = icon.object().AddComponent<Engine::UI::Image>();
    image.sprite = sprite;
    image.color = tint;
    image.raycastTarget = false;
    UILayout label = pill.Child("Amount");
    // The 150 keeps the digits clear of the icon, which reaches from 10 to 140.
    label.Fill({150.0f, 0.0f, 30.0f, 0.0f});
    auto& text = label.AsLabel("0", TextStyle::Heading, style.lightText, TextAnchor::MiddleRight);
    text.fontSize = text.maxSize = 72;
    UILayout burst = pill.Child("Particles");
    // 75 is the icon's middle: it starts at 10 and is 130 wide, so 10 + 130 / 2. Moving or
    // resizing the icon means changing this as well.
    burst.Place({0.0f, 0.5f}, {75.0f, 0.0f}, {60.0f, 60.0f});
    auto& particles = burst.object().AddComponent<UIParticles>();
    particles.m_sprite = sprite;
    particles.m_color = tint;
    particles.m_rate = 18.0f;
    particles.m_size = {36.0f, 56.0f};
    particles.m_velocityMin = {-260.0f, 500.0f};
    particles.m_velocityMax = {260.0f, 900.0f};
    return {&text, &icon.object().AddComponent<AutoScaleLoop>(), &label.object().AddComponent<AutoScaleLoop>(),
            &particles, &pill.rect()};
}

} // namespace

void MoneyTopCanvas::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout safe = layout.SafeArea();
    UILayout bar = safe.Child("Bar");
    bar.Place({0.5f, 1.0f}, {0.0f, BAR_Y}, {1242.0f, 140.0f});
    bar.rect().pivot = {0.5f, 1.0f};
    m_posLerp = &bar.object().AddComponent<PosLerp>();
    // Shares BAR_Y with the Place call above, so the laid-out position and the slid-in position
    // stay the same.
    m_posLerp->m_shownPosition = {0.0f, BAR_Y};
    m_posLerp->m_hiddenPosition = {0.0f, 360.0f};
    // Hidden until a screen asks for it: the menu slides it in.
    m_visible = false;
    m_posLerp->Snap(false);

    // With pills 440 wide, centres at 250 and -250 leave a gap of 60: coins span 30 to 470, gems
    // -470 to -30.
    const Counter coins = BuildCounter(bar, "Coins", 250.0f, ProceduralSprites::Coin(128), style.coin);
    const Counter gems = BuildCounter(bar, "Gems", -250.0f, ProceduralSprites::Star(128, 0.5f), {0.55f, 0.85f, 1.0f, 1.0f});
    m_coinText = coins.text;
    m_IconAutoScaleLoop = coins.iconLoop;
    m_TextAutoScaleLoop = coins.textLoop;
    m_coinParticleSystem = coins.particles;
    m_coinShakeTfm = coins.shake;
    m_hardText = gems.text;
    m_hardIconScaleLoop = gems.iconLoop;
    m_hardTextScaleLoop = gems.textLoop;
    m_hardParticleSystem = gems.particles;
    m_gemShakeTfm = gems.shake;

    // The star element (rank) slides in under the bar when asked for.
    UILayout star = bar.Child("Star");
    star.Place({0.5f, 0.0f}, {0.0f, 400.0f}, {120.0f, 120.0f});
    auto& starImage = star.object().AddComponent<Engine::UI::Image>();
    starImage.sprite = ProceduralSprites::Star(120);
    starImage.color = style.coin;
    starImage.raycastTarget = false;
    m_starPosLerp = &star.object().AddComponent<PosLerp>();
    // Measured from the bar's bottom edge. As a child of the bar, the star also travels with it.
    m_starPosLerp->m_shownPosition = {0.0f, -90.0f};
    m_starPosLerp->m_hiddenPosition = {0.0f, 400.0f};
    m_starPosLerp->Snap(false);
}

// Fills the labels before subscribing, so they show the balances even if no change is announced.
// m_listening records that the handlers were added.
void MoneyTopCanvas::Start() {
    m_coinT = m_hardT = IDLE;
    m_currentCoin = static_cast<float>(ApplicationManager::datas().softCurrency());
    InstantUpdateCoinDisplay();
    ApplicationManager::onCoinsChange.Add(this, &MoneyTopCanvas::UpdateCoinsDisplay);
    ApplicationManager::onHardChange.Add(this, &MoneyTopCanvas::UpdateHardDisplay);
    m_listening = true;
}

void MoneyTopCanvas::OnDestroy() {
    // If Start did not run, there are no handlers to take back.
    if (!m_listening)
        return;
    ApplicationManager::onCoinsChange.Remove(this, &MoneyTopCanvas::UpdateCoinsDisplay);
    ApplicationManager::onHardChange.Remove(this, &MoneyTopCanvas::UpdateHardDisplay);
}

void MoneyTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    m_posLerp->MoveTo(visible);
    // Rereads the balances whether the bar is coming or going. A count in progress writes over
    // this text on its next frame.
    InstantUpdateCoinDisplay();
}

void MoneyTopCanvas::SetStarVisible(bool visible) {
    m_starVisible = visible;
    m_starPosLerp->MoveTo(visible);
}

void MoneyTopCanvas::InstantUpdateCoinDisplay() {
    if (!ApplicationManager::isInitialized())
        return;
    const GameDatas& datas = ApplicationManager::datas();
    m_coinText->text = Short(datas.softCurrency());
    m_hardText->text = " " + std::to_string(datas.hardCurrency());
}

// Sets up a count from oldCoin, not from the number on screen. For 100 to 300 the difference is
// 200 over 1.75 s, so the label reads 200 after 0.875 s.
void MoneyTopCanvas::UpdateCoinsDisplay(std::uint64_t oldCoin, std::uint64_t currentCoin) {
    // Has to be read before m_coinT is zeroed below; after that it would be true every time and no
    // routine would start.
    const bool running = m_coinT < GAIN_SECONDS;
    m_startCoin = static_cast<float>(oldCoin);
    m_incCoin = static_cast<float>(currentCoin) - static_cast<float>(oldCoin);
    m_timer = GAIN_SECONDS;
    m_coinT = 0.0f;
    // A drop, or an unchanged balance, takes the shorter time and stops particles that an earlier
    // gain may have left playing.
    if (m_incCoin > 0.0f) {
        m_coinParticleSystem->Play();
    } else {
        m_timer = SPEND_SECONDS;
        m_coinParticleSystem->Stop();
    }
    if (!running) {
        ++m_coinRoutinesStarted;
        StartRoutine(CoinAnimationCR());
    }
}

void MoneyTopCanvas::UpdateHardDisplay(std::uint64_t oldHard, std::uint64_t currentHard) {
    const bool running = m_hardT < GAIN_SECONDS;
    m_startHard = static_cast<float>(oldHard);
    m_incHard = static_cast<float>(currentHard) - static_cast<float>(oldHard);
    // Going from 5 to 6 gems takes 0.5 s, from 5 to 7 the full 1.75 s. The else branch below
    // replaces this for a loss.
    m_timer = currentHard == oldHard + 1 ? SINGLE_GEM_SECONDS : GAIN_SECONDS;
    m_hardT = 0.0f;
    if (m_incHard > 0.0f) {
        m_hardParticleSystem->Play();
    } else {
        m_timer = SPEND_SECONDS;
        m_hardParticleSystem->Stop();
    }
    if (!running)
        StartRoutine(HardAnimationCR());
}

Engine::Routine MoneyTopCanvas::CoinAnimationCR() {
    m_IconAutoScaleLoop->Play();
    m_TextAutoScaleLoop->Play();
    while (m_coinT < m_timer) {
        // The clamp keeps a negative float away from the cast to an unsigned type, where the
        // result would be undefined.
        const auto shown = static_cast<std::uint64_t>(std::max(0.0f, m_startCoin + (m_coinT / m_timer) * m_incCoin));
        m_currentCoin = static_cast<float>(shown);
        m_coinText->text = Short(shown);
        // Waiting before adding the frame's time lets the first pass show the starting value.
        co_await Engine::NextFrame();
        m_coinT += Engine::Time::deltaTime();
    }
    // Back to rest, so that the next change starts a new routine.
    m_coinT = IDLE;
    // The loop ends before the fraction reaches 1, and a float holds whole numbers exactly only up
    // to 16,777,216, so the last text comes from the stored balance.
    m_coinText->text = Short(ApplicationManager::datas().softCurrency());
    m_IconAutoScaleLoop->Stop();
    m_TextAutoScaleLoop->Stop();
    m_coinParticleSystem->Stop();
}

// Works like CoinAnimationCR on the gem members. The pulses run for gains and losses alike; only
// the particles depend on the direction, and UpdateHardDisplay decides that.
Engine::Routine MoneyTopCanvas::HardAnimationCR() {
    m_hardIconScaleLoop->Play();
    m_hardTextScaleLoop->Play();
    while (m_hardT < m_timer) {
        const auto shown = static_cast<std::uint64_t>(std::max(0.0f, m_startHard + (m_hardT / m_timer) * m_incHard));
        m_currentHard = static_cast<float>(shown);
        m_hardText->text = Short(shown);
        co_await Engine::NextFrame();
        m_hardT += Engine::Time::deltaTime();
    }
    m_hardT = IDLE;
    m_hardText->text = Short(ApplicationManager::datas().hardCurrency());
    m_hardIconScaleLoop->Stop();
    m_hardTextScaleLoop->Stop();
    m_hardParticleSystem->Stop();
}

void MoneyTopCanvas::ShakeCoinDisplay() {
    if (m_coinShakeTfm)
        Engine::Tween::ShakePosition(m_coinShakeTfm->transform(), glm::vec3(14.0f, 0.0f, 0.0f), 0.4f).SetTarget(*this);
}

void MoneyTopCanvas::ShakeGemDisplay() {
    if (m_gemShakeTfm)
        Engine::Tween::ShakePosition(m_gemShakeTfm->transform(), glm::vec3(14.0f, 0.0f, 0.0f), 0.4f).SetTarget(*this);
}

} // namespace Zibbet
