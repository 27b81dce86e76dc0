#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace Zibbet::UI {

// The scene's UI sound bank. The first instance registers itself on its first frame; buttons
// play through the static call, which does nothing while no instance is registered. The
// registered instance also gives every popup a sound as it opens and closes.
class UISounds : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> m_clicSound;

    static UISounds* singleton() { return s_singleton.get(); }
    static void PlayClickSound();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription m_popupOpened, m_popupClosed;
    static inline Engine::Ref<UISounds> s_singleton;
};

} // namespace Zibbet::UI
