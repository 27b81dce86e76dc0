#pragma once

#include "ui/AUIPanel.h"

#include "engine/core/Subscription.h"

#include <vector>

namespace Zibbet::UI {

class UILayout;

// The game's own screens with sample data: one button per sample the screens added.
class GallerySamplesPanel : public AUIPanel {
public:
    std::vector<Engine::Ref<PushButton>> m_sampleButtons;
    std::vector<Engine::Subscription> m_sampleClicks;

    void BuildLayout(UILayout& layout);
    void Awake() override;
};

} // namespace Zibbet::UI
