/*
 * Keeps a row of page dots centred in its parent, creating dots as pages are added and hiding the
 * spare ones. Changes to the count or the current page both end in Place, which sets position,
 * size and colour again.
 */
#include "screens/shop/PagePointManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Zibbet::Scene::MainScene::UI {

namespace {

const glm::vec4 DOT_COLOUR{1.0f, 1.0f, 1.0f, 0.45f};
const glm::vec4 CURRENT_DOT_COLOUR{1.0f, 0.84f, 0.25f, 1.0f};

} // namespace

void PagePointManager::SetPageCount(int pageCount) {
    m_count = std::max(0, pageCount);
    // Dots are reused and not destroyed here: going from five pages to three leaves five objects,
    // two of them inactive.
    while (static_cast<int>(m_dots.size()) < m_count) {
        auto& dot = Engine::GameObject::Create("Dot" + std::to_string(m_dots.size()), &transform());
        Engine::UI::RectTransform::Of(dot);
        auto& image = dot.AddComponent<Engine::UI::Image>();
        image.sprite = Engine::UI::ProceduralSprites::Circle(64);
        image.raycastTarget = false;
        m_dots.emplace_back(&image);
    }
    for (int i = 0; i < static_cast<int>(m_dots.size()); ++i)
        if (m_dots[i])
            m_dots[i]->gameObject().SetActive(i < m_count);
    Place();
}

// An index outside the row is accepted and simply highlights no dot.
void PagePointManager::SetPageIndex(int pageIndex) {
    m_current = pageIndex;
    Place();
}

int PagePointManager::shownDots() const {
    int shown = 0;
    for (const auto& dot : m_dots)
        shown += dot && dot->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

void PagePointManager::Place() {
    // Three dots are 3 * 34 + 2 * 26 = 154 wide, so their centres fall at -60, 0 and 60. Spacing
    // uses the normal size even for the larger current dot, so the others stay put when the page
    // changes.
    const float width = m_count * DOT_SIZE + std::max(0, m_count - 1) * DOT_GAP;
    for (int i = 0; i < m_count; ++i) {
        if (!m_dots[i])
            continue;
        auto& rect = m_dots[i]->rectTransform();
        const float size = i == m_current ? CURRENT_DOT_SIZE : DOT_SIZE;
        rect.anchorMin = rect.anchorMax = glm::vec2(0.5f);
        rect.sizeDelta = glm::vec2(size);
        rect.anchoredPosition = {-width / 2.0f + DOT_SIZE / 2.0f + i * (DOT_SIZE + DOT_GAP), 0.0f};
        m_dots[i]->color = i == m_current ? CURRENT_DOT_COLOUR : DOT_COLOUR;
    }
}

} // namespace Zibbet::Scene::MainScene::UI
