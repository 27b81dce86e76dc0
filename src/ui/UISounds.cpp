#include "ui/UISounds.h"

#include "ui/AUIPopup.h"

#include "core/GameSounds.h"

#include "engine/audio/AudioSource.h"

namespace Zibbet::UI {

void UISounds::PlayClickSound() {
    if (UISounds* sounds = singleton(); sounds && sounds->m_clicSound)
        sounds->m_clicSound->Play();
}

void UISounds::Start() {
    if (s_singleton)
        return;
    s_singleton = this;
    m_popupOpened = AUIPopup::onPopupOpened.Add([](AUIPopup*) { GameSounds::Play("popup.open"); });
    m_popupClosed = AUIPopup::onPopupClosed.Add([](AUIPopup*) { GameSounds::Play("popup.close"); });
}

void UISounds::OnDestroy() {
    if (s_singleton == this)
        s_singleton.Reset();
}

} // namespace Zibbet::UI
