#pragma once

#include "ui/AUITopCanvas.h"

namespace Zibbet::UI {

class UILayout;

// A coin counter bar, the kind of top canvas the menus keep over their panels.
class GalleryTopCanvas : public AUITopCanvas {
public:
    Engine::Ref<Engine::GameObject> m_bar;

    void SetVisible(bool visible) override;
    void BuildLayout(UILayout& layout);
};

} // namespace Zibbet::UI
