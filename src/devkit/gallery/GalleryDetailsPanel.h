#pragma once

#include "ui/AUIPanel.h"

namespace Zibbet::UI {

class UILayout;

// A second panel, to walk the history with the back button and the back key.
class GalleryDetailsPanel : public AUIPanel {
public:
    void BuildLayout(UILayout& layout);
};

} // namespace Zibbet::UI
