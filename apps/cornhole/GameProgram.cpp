#include "GameProgram.h"

#include "GameScenes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PhoneScreen.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/UISystem.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXMainSettings.h"

void GameProgram::ApplyProcessOptions() const {
    Engine::Log::Level level = Engine::Log::Level::Warning;
    Engine::Log::ParseLevel(m_options.logLevel, level);
    Engine::Log::SetLevel(level);
    // The publisher modules speak when a developer asks for the detailed log.
    if (level == Engine::Log::Level::Info)
        Moxitune::MXDebugSettings::settings().logEnabled = true;
    if (!m_options.dataDir.empty())
        Engine::DataFolder::SetPath(m_options.dataDir);
    if (m_options.seed)
        Engine::Random::Seed(*m_options.seed);
    // Headless opens no sound device, even when it draws pictures offscreen.
    if (m_options.headless)
        Engine::AudioMixer::SetSilent(true);
}

void GameProgram::Compose(Engine::World& world) const {
    ApplyOptions(world);
    GameScenes::Register(world, m_options);
}

void GameProgram::ApplyOptions(Engine::World& world) const {
    // The text has to be a valid instant by now, because the parse result is dereferenced
    // directly.
    if (!m_options.now.empty())
        world.wallClock().SetNow(*Engine::ParseIso8601(m_options.now), world.time().unscaledTime);
    Moxitune::MXMainSettings::settings().PublisherUrl = m_options.publisherUrl;
    // The game sees the phone's screen in every mode; a window only shows it, scaled to fit.
    Engine::PhoneScreen{m_options.phone}.Apply();

    // Input exists before the first frame pumps events, and the UI reads its touches.
    world.GetSystem<Engine::InputSystem>();
    world.GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
}
