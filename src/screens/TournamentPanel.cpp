#include "screens/TournamentPanel.h"

#include "screens/MainPanel.h"
#include "screens/StandInScreen.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Zibbet::Scene::MainScene::UI {

void TournamentPanel::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto column = StandInScreen::Build(layout, "TOURNAMENT", "Tournament",
                                       "Beat every federation of the map, one match at a time, and win their prizes.",
                                       m_backButton);
    m_playBtn = &column.Button("Tournament_PlayBtn", "PLAY", Zibbet::UI::ButtonStyle::Primary);
}

void TournamentPanel::Awake() {
    AUIPanel::Awake();
    m_playBtn->onClick.Add(this, &TournamentPanel::OnClickPlayAgainstSelectedOpponent);
}

void TournamentPanel::OnClickPlayAgainstSelectedOpponent() {
    GameDatas& datas = ApplicationManager::datas();
    const GameAssets& assets = ApplicationManager::assets();
    if (assets.federationInfos.empty())
        return;
    if (datas.lastRndOpponentFederationIndex() < 0) {
        std::vector<int> open;
        for (int i = 0; i < static_cast<int>(assets.federationInfos.size()); ++i)
            if (std::ranges::find(datas.federationDefeated(), i) == datas.federationDefeated().end())
                open.push_back(i);
        if (open.empty())
            open.push_back(0);
        datas.SetLastRndOpponentFederationIndex(open[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(open.size())))]);
        ApplicationManager::SaveGameDatas();
    }
    UIManager()->ClosePanel<TournamentPanel>();
    if (auto* menu = UIManager()->OpenPanel<MainPanel>()) {
        UIManager()->SetCurrentPanelAsRoot();
        menu->InitTournament(nullptr, false);
    }
}

} // namespace Zibbet::Scene::MainScene::UI
