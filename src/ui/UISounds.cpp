/*
 * Plays the click sound through the registered bank and ties popup events to their sounds.
 */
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
    // Returning before the subscriptions keeps a second bank from doubling every popup sound.
    if (!Claim())
        return;
    m_popupOpened = AUIPopup::onPopupOpened.Add([](AUIPopup*) { GameSounds::Play("popup.open"); });
    m_popupClosed = AUIPopup::onPopupClosed.Add([](AUIPopup*) { GameSounds::Play("popup.close"); });
}

} // namespace Zibbet::UI
