#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine::UI {
class Image;
}

namespace Zibbet::Scene::MainScene::UI {

// The row of page dots under the shop's grid: one dot per page, the current one larger and bright.
class PagePointManager : public Engine::Component {
public:
    static constexpr float DOT_SIZE = 34.0f;
    static constexpr float CURRENT_DOT_SIZE = 48.0f;
    static constexpr float DOT_GAP = 26.0f;

    void SetPageCount(int pageCount);
    void SetPageIndex(int pageIndex);

    int shownDots() const;
    int currentDot() const { return m_current; }

private:
    void Place();

    std::vector<Engine::Ref<Engine::UI::Image>> m_dots;
    int m_count = 0;
    int m_current = -1;
};

} // namespace Zibbet::Scene::MainScene::UI
