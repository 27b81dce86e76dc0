#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/MissionTracks.h"
#include "ui/AUIPanel.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Text;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class StatsGauge;

// The statistics screen: the player's name, rank, world rank and win rate over the six mission
// gauges. A reached goal is claimed through the item unlock pop-up, which grants its item.
class StatsPanel : public Zibbet::UI::AUIPanel {
public:
    Engine::Ref<Engine::UI::Text> m_nameText, m_levelText, m_worldWideRankText, m_winRateText;
    Engine::Ref<StatsGauge> m_throwStat, m_cornholeStat, m_scoreStat, m_victoryStat, m_tournamentStat, m_contentStat;

    void UpdateInfos();
    void ShowUnlockPopUp(const Zibbet::UnlockableContentScriptable* content);
    void OnClickRVThrowUnlock() { Claim(Zibbet::MissionTracks::Track::Throws); }
    void OnClickRVCornholeUnlock() { Claim(Zibbet::MissionTracks::Track::Cornholes); }
    void OnClickRVScoreUnlock() { Claim(Zibbet::MissionTracks::Track::TotalScore); }
    void OnClickRVVictoryUnlock() { Claim(Zibbet::MissionTracks::Track::Victories); }
    void OnClickRVTournamentUnlock() { Claim(Zibbet::MissionTracks::Track::Tournaments); }
    void OnClickRVContentUnlock() { Claim(Zibbet::MissionTracks::Track::ItemsOwned); }

    // "#1,234,567": the rank with the culture's group separators (an ICU locale id like "en_US").
    static std::string FormatWorldRank(std::uint64_t rank, const std::string& culture);

    StatsGauge* Gauge(Zibbet::MissionTracks::Track track) const;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Claim(Zibbet::MissionTracks::Track track);
    void Subscribe(bool add);
};

} // namespace Zibbet::Scene::MainScene::UI
