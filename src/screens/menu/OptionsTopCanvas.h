#pragma once

#include "ui/AUITopCanvas.h"

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Zibbet {
class PosLerp;
}
namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet {

// The small bar in the top-left corner: a settings button, sliding in and out like the coin bar.
class OptionsTopCanvas : public Zibbet::UI::AUITopCanvas {
public:
    Engine::Ref<PosLerp> m_posLerp;
    Engine::Ref<Zibbet::UI::PushButton> m_settingsBtn;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void SetVisible(bool visible) override;
    void Awake() override;

private:
    Engine::Subscription m_settingsClick;
};

} // namespace Zibbet
