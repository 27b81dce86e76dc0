/*
 * Plays clicks through whichever component first claimed the shared slot in Start; the slot
 * empties when that one is destroyed.
 */
#include "ui/UISounds.h"

#include "engine/audio/AudioSource.h"

namespace Zibbet::UI {

void UISounds::PlayClickSound() {
    if (UISounds* sounds = singleton(); sounds && sounds->m_clicSound)
        sounds->m_clicSound->Play();
}

void UISounds::Start() {
    if (!s_singleton)
        s_singleton = this;
}

void UISounds::OnDestroy() {
    if (s_singleton == this)
        s_singleton.Reset();
}

} // namespace Zibbet::UI
