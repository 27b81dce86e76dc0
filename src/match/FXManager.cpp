/*
 * Fades a full-screen cover in and out, and plays particle effects for bag landings, holes, wins
 * and money. Build registers the effect templates and assembles the cover and the money emitter.
 * FadeIn and FadeOut only record a direction and hand back a signal; Update then moves m_cover
 * between 0 (clear) and 1 (opaque) and fires the signals when it arrives. Effects are instantiated
 * by template name through Spawn, except the money burst, which restarts one emitter kept under
 * the camera.
 */
#include "match/FXManager.h"

#include "match/GameManager.h"
#include "match/Level.h"
#include "core/ApplicationManager.h"
#include "match/ThrowEffect.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Zibbet {

namespace {

constexpr const char* CORNHOLE_TEMPLATE = "FX/Cornhole";
constexpr const char* WIN_TEMPLATE = "FX/Win";
constexpr const char* MONEY_SHOWER_TEMPLATE = "FX/MoneyShower";
constexpr glm::vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};

// Adds what the one-shot effects share; the caller sets the rest on the returned system. Particles
// live between 60% and 100% of the given lifetime, so 1.2 s gives 0.72 to 1.2 s.
Engine::ParticleSystem& Particles(Engine::GameObject& object, float lifetime) {
    object.AddComponent<ThrowEffect>().lifetime = lifetime;
    auto& ps = object.AddComponent<Engine::ParticleSystem>();
    ps.startLifetime = {lifetime * 0.6f, lifetime};
    return ps;
}

// Confetti raining from above the view, in front of the camera it is parented to.
void Confetti(Engine::GameObject& root, std::vector<glm::vec4> colours, bool coins) {
    root.transform().SetLocalPosition({0.0f, 2.2f, 5.0f});
    root.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // pointing down
    auto& ps = Particles(root, 3.5f);
    ps.duration = 1.5f;
    // Over the 1.5 s duration this rate adds 60 × 1.5 = 90 coins or 90 × 1.5 = 135 pieces of
    // confetti to the opening burst. Coins are fewer because each is drawn larger.
    ps.rateOverTime = coins ? 60.0f : 90.0f;
    ps.bursts = {{0.0f, 60, 1, 0.01f}};
    ps.coneAngle = 35.0f;
    ps.radius = 2.5f;
    ps.startSpeed = {0.5f, 1.5f};
    ps.startSize = coins ? Engine::FloatRange{0.12f, 0.16f} : Engine::FloatRange{0.06f, 0.1f};
    ps.startAngularSpeed = {-6.0f, 6.0f};
    ps.gravityModifier = 0.12f;
    ps.round = coins;
    ps.endAlpha = 0.6f;
    ps.randomColors = std::move(colours);
}

// Must run before the first Spawn of these names, since Spawn refuses a name the world does not
// hold.
void RegisterTemplates(Engine::World& world) {
    world.RegisterTemplate(CORNHOLE_TEMPLATE, [](Engine::GameObject& root) {
        auto& ps = Particles(root, 1.2f);
        ps.duration = 0.3f;
        ps.bursts = {{0.0f, 40, 1, 0.01f}};
        ps.shape = Engine::ParticleShape::Sphere;
        ps.startSpeed = {1.5f, 3.0f};
        ps.startSize = {0.04f, 0.08f};
        ps.gravityModifier = 0.5f;
        ps.additive = true;
        ps.randomColors = {GOLD, {1.0f, 1.0f, 0.8f, 1.0f}};
    });
    world.RegisterTemplate(WIN_TEMPLATE, [](Engine::GameObject& root) {
        Confetti(root, {{0.13f, 0.46f, 0.98f, 1.0f}, {0.93f, 0.26f, 0.27f, 1.0f}, GOLD, {0.3f, 0.85f, 0.4f, 1.0f}, glm::vec4(1.0f)},
                 false);
    });
    world.RegisterTemplate(MONEY_SHOWER_TEMPLATE, [](Engine::GameObject& root) { Confetti(root, {GOLD, {0.95f, 0.65f, 0.1f, 1.0f}}, true); });
}

} // namespace

FXManager& FXManager::Build() {
    Engine::ConstructionScope scope; // the manager wakes with its fields filled
    auto& world = Engine::World::Current();
    RegisterTemplates(world);
    // Its own canvas over every screen: a cover hides the HUD and the popups too.
    auto& root = Engine::GameObject::Create("FXManager");
    Engine::UI::RectTransform::Of(root);
    root.AddComponent<Engine::UI::Canvas>().sortOrder = 100;
    auto& fade = Engine::GameObject::Create("Fade", &root.transform());
    Engine::UI::RectTransform::Of(fade).Stretch();
    auto& image = fade.AddComponent<Engine::UI::Image>();
    image.raycastTarget = true; // nothing is touched through a cover
    // Bag effects keep the world's axes: each effect points its own particles up.
    auto& dust = Engine::GameObject::Create("Dust", &root.transform());
    auto& money = Engine::GameObject::Create("MoneyParticles", Engine::Camera::main() ? &Engine::Camera::main()->transform() : nullptr);
    money.transform().SetLocalPosition({0.0f, 1.2f, 4.0f});
    // The opposite pitch to the confetti's, so the money shoots upwards before gravity pulls it
    // back.
    money.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& moneyPS = money.AddComponent<Engine::ParticleSystem>();
    // Stays silent until PlayMoney fills in the bursts and restarts it.
    moneyPS.playOnAwake = false;
    moneyPS.duration = 0.8f;
    moneyPS.shape = Engine::ParticleShape::Cone;
    moneyPS.coneAngle = 40.0f;
    moneyPS.startSpeed = {2.0f, 3.5f};
    moneyPS.startLifetime = {0.9f, 1.3f};
    moneyPS.startSize = {0.1f, 0.14f};
    moneyPS.gravityModifier = 0.6f;
    moneyPS.randomColors = {GOLD, {0.95f, 0.65f, 0.1f, 1.0f}};

    auto& fx = root.AddComponent<FXManager>();
    fx.m_fadeImg = &image;
    fx.m_dustParticles = &dust;
    fx.m_moneyPS = &moneyPS;
    fx.m_cornholeParticles = CORNHOLE_TEMPLATE;
    fx.m_winParticles = WIN_TEMPLATE;
    fx.m_moneyShowerParticles = MONEY_SHOWER_TEMPLATE;
    // Both ends share one tint and differ only in alpha.
    fx.m_fadeColors = {glm::vec4(0.02f, 0.04f, 0.12f, 0.0f), glm::vec4(0.02f, 0.04f, 0.12f, 1.0f)};
    return fx;
}

void FXManager::Awake() {
    Singleton::Awake();
    if (!IsInstance())
        return; // the scene already has its effects manager
    m_cover = 0.0f;
    m_visible = false;
    ShowCover();
}

Engine::RoutineSignal FXManager::FadeIn() {
    Engine::RoutineSignal fade = Ask(Direction::Covering);
    // Shown at the request, not at the next Update, so the cover blocks touches while it is still
    // fully clear.
    m_visible = true;
    ShowCover();
    return fade;
}

Engine::RoutineSignal FXManager::FadeOut() { return Ask(Direction::Uncovering); }

// A repeated request in the running direction does not start the fade over: its signal joins
// m_running and ends with the others. The duration is read again each time, so it also applies to
// a fade under way.
Engine::RoutineSignal FXManager::Ask(Direction direction) {
    m_duration = ApplicationManager::config().game.fadeTransitionDuration;
    // A reversal keeps m_cover where it is. If FadeOut comes with the cover at 0.4, the FadeIn
    // signals move to m_takenOver and the cover goes back down from 0.4.
    if (m_direction != direction) {
        m_takenOver.insert(m_takenOver.end(), m_running.begin(), m_running.end());
        m_running.clear();
    }
    m_direction = direction;
    return m_running.emplace_back();
}

void FXManager::FireAll(std::vector<Engine::RoutineSignal>& fades) {
    // Take them first: a resumed routine may ask for the next fade.
    const std::vector<Engine::RoutineSignal> ended = std::move(fades);
    fades.clear();
    for (Engine::RoutineSignal fade : ended)
        fade.Fire();
}

void FXManager::Update() {
    // Overtaken fades end here, so their waiting routines are not stranded. A fired FadeIn signal
    // therefore does not prove that the screen was fully covered; onFadeInFinishedAction runs only
    // at full cover.
    FireAll(m_takenOver);
    if (m_direction == Direction::None)
        return;
    // The share of the whole fade covered this frame: 0.1 s of a 0.5 s fade moves the cover by
    // 0.2. A zero duration completes the fade in one Update.
    const float step = m_duration > 0.0f ? Engine::Time::deltaTime() / m_duration : 1.0f;
    if (m_direction == Direction::Covering) {
        m_cover = std::min(1.0f, m_cover + step);
        ShowCover();
        if (m_cover < 1.0f)
            return;
        // Cleared before anything is fired, so a fade requested by a resumed routine or a handler
        // is not wiped out afterwards.
        m_direction = Direction::None;
        // Take the handlers before calling them, so one that registers for the next cover is kept.
        Engine::Event<> finished = std::move(onFadeInFinishedAction);
        onFadeInFinishedAction = Engine::Event<>();
        FireAll(m_running);
        finished.Invoke();
    } else {
        m_cover = std::max(0.0f, m_cover - step);
        if (m_cover <= 0.0f) {
            m_direction = Direction::None;
            // Hidden before the signals fire, so the image no longer takes touches when waiting
            // routines resume.
            m_visible = false;
        }
        ShowCover();
        if (m_direction == Direction::None) {
            FireAll(m_running);
            // Unlike the fade-in handlers, these stay registered and run after every completed
            // uncovering.
            onFadeOutFinishedAction.Invoke();
        }
    }
}

void FXManager::ShowCover() {
    if (!m_fadeImg)
        return;
    m_fadeImg->color = color();
    m_fadeImg->gameObject().SetActive(m_visible);
}

void FXManager::PlayMoney(bool isRewarded) {
    if (!m_moneyPS)
        return;
    const int count = isRewarded ? 20 : 10;
    // The emitter is reused, so without this the bursts of earlier calls would pile up.
    m_moneyPS->bursts.clear();
    m_moneyPS->bursts.push_back({0.0f, count, 8, 0.05f});
    if (isRewarded)
        m_moneyPS->bursts.push_back({0.25f, count, 8, 0.05f});
    m_moneyPS->Restart();
}

// Called by a bag at its first impact. Without content, or with an unknown template, nothing
// plays.
void FXManager::PlayBagFx(const UnlockableContentScriptable* contentFx, const glm::vec3& position) {
    if (!contentFx)
        return;
    Engine::GameObject* effect = Spawn(contentFx->contentToLoad);
    if (!effect)
        return;
    effect->transform().SetPosition(position);
    if (m_dustParticles)
        effect->transform().SetRotation(m_dustParticles->transform().rotation());
}

// Where the bag went in, turned as the authored effect is.
void FXManager::PlayCornhole(const glm::vec3& position) {
    Engine::GameObject* effect = Spawn(m_cornholeParticles);
    if (effect)
        effect->transform().SetPosition(position);
}

// Chooses by the level current at the time of the call; with no manager or level it falls back to
// the ordinary confetti.
void FXManager::PlayWinParticles() {
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    const bool bonus = level && level->traits().bonusStage;
    Engine::Camera* camera = Engine::Camera::main();
    Spawn(bonus ? m_moneyShowerParticles : m_winParticles, camera ? &camera->transform() : nullptr);
}

// Returns null for an empty or unregistered name, so callers must check before placing the effect.
// Only the unregistered name is logged; an empty one is skipped silently.
Engine::GameObject* FXManager::Spawn(const std::string& templateName, Engine::Transform* parent) {
    auto& world = Engine::World::Current();
    if (templateName.empty() || !world.HasTemplate(templateName)) {
        if (!templateName.empty())
            Engine::Log::Warning("FXManager - no effect template '" + templateName + "'");
        return nullptr;
    }
    return world.Instantiate(templateName, parent);
}

} // namespace Zibbet
