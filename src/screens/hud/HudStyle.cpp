/*
 * Sets a label's size and its autosize range: 130 gives 65 to 130, fractions dropped.
 */
#include "screens/hud/HudStyle.h"

#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

void HudStyle::SetFontSize(Engine::UI::Text& text, float size) {
    text.fontSize = size;
    text.maxSize = static_cast<int>(size);
    text.minSize = static_cast<int>(size * 0.5f);
}

} // namespace Zibbet::Scene::MainScene::UI
