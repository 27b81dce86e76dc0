#pragma once

#include "ui/UIType.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zibbet::UI {

class AUIManager;

// An overlay bar shown or hidden on its own, whatever the panels do (the currency bar). The base
// only remembers the wish; a subclass shows and hides itself as it likes (sliding, fading).
class AUITopCanvas : public Engine::Component {
public:
    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    virtual UIType GetType() const { return typeid(*this); }

protected:
    AUITopCanvas() = default;
    bool m_visible = true;

private:
    Engine::Ref<AUIManager> m_UIManager;
};

} // namespace Zibbet::UI
