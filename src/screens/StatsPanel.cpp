#include "screens/StatsPanel.h"

#include "screens/StandInScreen.h"
#include "ui/UIColumn.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
namespace Zibbet::Scene::MainScene::UI {

void StatsPanel::BuildLayout(Zibbet::UI::UILayout& layout) {
    StandInScreen::Build(layout, "STATISTICS", "Stats", "Your throws, cornholes, points and wins, and the rewards of every mission track.", m_backButton);
}

} // namespace Zibbet::Scene::MainScene::UI
