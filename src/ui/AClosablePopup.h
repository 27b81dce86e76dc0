#pragma once

#include "ui/AUIPopup.h"

namespace Zibbet::UI {

class PushButton;

// A popup that back navigation and its close button may close. Each subscriber of onClosed hears
// at most one close: the list is emptied once it has been called.
class AClosablePopup : public AUIPopup {
public:
    Engine::Ref<PushButton> m_closeButton; // optional
    Engine::Event<> onClosed;

    bool IsClosable() const override { return true; }
    void OnClose() override;
    void Awake() override;
    void OnDestroy() override;
    virtual void OnCloseButtonPressed();

protected:
    AClosablePopup() = default;
};

} // namespace Zibbet::UI
