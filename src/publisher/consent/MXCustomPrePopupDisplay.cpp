/*
 * Hides the window before telling the module, so it closes even when no module exists.
 */
#include "publisher/consent/MXCustomPrePopupDisplay.h"

#include "publisher/consent/MXCustomPrePopup.h"

namespace Moxitune {

void MXCustomPrePopupDisplay::ValidateButton() {
    gameObject().SetActive(false);
    if (MXCustomPrePopup* module = MXCustomPrePopup::Instance())
        module->ValidatePrepopup();
}

} // namespace Moxitune
