#pragma once

#include "ui/AClosablePopup.h"

namespace Zibbet::UI {

// A yes/no question. Accepting tells onConfirm and leaves the popup open for its subscriber to
// decide; declining, and any other way of closing it, counts as a decline. Hiding the popup
// forgets both lists of subscribers.
class AConfirmPopup : public AClosablePopup {
public:
    Engine::Ref<PushButton> m_acceptButton;
    Engine::Ref<PushButton> m_declineButton;
    Engine::Event<> onConfirm;
    Engine::Event<> onDecline;

    void OnDisable() override;
    void Awake() override;
    void OnDestroy() override;
    void OnClose() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

protected:
    AConfirmPopup() = default;

private:
    void Decline();
};

} // namespace Zibbet::UI
