#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Zibbet::UI {

class AUIManager;

// A dialog over the current panel. It is active from the moment its object is shown until its
// object is hidden, however either happens: the two static notifications tell the UI manager.
class AUIPopup : public Engine::Component {
public:
    static inline Engine::Event<AUIPopup*> onPopupOpened;
    static inline Engine::Event<AUIPopup*> onPopupClosed;

    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    void OnEnable() override;
    void OnDisable() override;
    virtual bool IsClosable() const { return false; }
    // Back asks the open popup first: true closes it as usual, false keeps it (it has answered
    // back in its own way).
    virtual bool OnBackKey() { return true; }
    // OnClose, then hides the popup.
    virtual void Close();
    virtual void OnClose() {}

protected:
    AUIPopup() = default;

private:
    Engine::Ref<AUIManager> m_UIManager;
};

} // namespace Zibbet::UI
