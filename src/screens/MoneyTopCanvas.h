#pragma once

#include "ui/AUITopCanvas.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace Engine::UI {
class RectTransform;
class Text;
}
namespace Zibbet {
class AutoScaleLoop;
class PosLerp;
class UIParticles;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet {

// The coin and gem counters at the top of the screen. They never change a balance: they hear the
// application's change notifications and count from the old to the new value, coins springing up
// and the icon pulsing while a gain is counted.
class MoneyTopCanvas : public Zibbet::UI::AUITopCanvas {
public:
    static constexpr float IDLE = 99.0f;
    static constexpr float GAIN_SECONDS = 1.75f;
    static constexpr float SPEND_SECONDS = 1.0f;
    static constexpr float SINGLE_GEM_SECONDS = 0.5f;

    Engine::Ref<Engine::UI::Text> m_coinText, m_hardText;
    Engine::Ref<PosLerp> m_posLerp, m_starPosLerp;
    Engine::Ref<AutoScaleLoop> m_IconAutoScaleLoop, m_TextAutoScaleLoop, m_hardIconScaleLoop, m_hardTextScaleLoop;
    Engine::Ref<UIParticles> m_coinParticleSystem, m_hardParticleSystem;
    Engine::Ref<Engine::UI::RectTransform> m_coinShakeTfm, m_gemShakeTfm;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void SetVisible(bool visible) override;
    bool StarVisible() const { return m_starVisible; }
    void SetStarVisible(bool visible);
    void InstantUpdateCoinDisplay();
    void UpdateCoinsDisplay(std::uint64_t oldCoin, std::uint64_t currentCoin);
    void UpdateHardDisplay(std::uint64_t oldHard, std::uint64_t currentHard);
    void ShakeCoinDisplay();
    void ShakeGemDisplay();

    float coinT() const { return m_coinT; }
    float hardT() const { return m_hardT; }
    float timer() const { return m_timer; }
    float currentCoin() const { return m_currentCoin; }
    int coinRoutinesStarted() const { return m_coinRoutinesStarted; }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine CoinAnimationCR();
    Engine::Routine HardAnimationCR();

    float m_startCoin = 0.0f, m_incCoin = 0.0f;
    float m_startHard = 0.0f, m_incHard = 0.0f;
    float m_coinT = IDLE, m_hardT = IDLE;
    float m_timer = GAIN_SECONDS;
    float m_currentCoin = 0.0f, m_currentHard = 0.0f;
    bool m_starVisible = false;
    bool m_listening = false;
    int m_coinRoutinesStarted = 0;
};

} // namespace Zibbet
