#pragma once

#include "core/Singleton.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Zibbet::UI {

// The scene's UI sound bank. The first instance registers itself on its first frame; buttons
// play through the static call, which does nothing while no instance is registered. The
// registered instance also gives every popup a sound as it opens and closes. A later bank stays
// silent rather than taking down the UI root it sits on.
class UISounds : public Singleton<UISounds> {
public:
    Engine::Ref<Engine::AudioSource> m_clicSound;

    static UISounds* singleton() { return Instance(); }
    static void PlayClickSound();

    void Awake() override {} // it claims the bank on its first frame, not at creation
    void Start() override;

private:
    Engine::Subscription m_popupOpened, m_popupClosed;
};

} // namespace Zibbet::UI
