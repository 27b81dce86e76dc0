/*
 * Runs the end screen of a won match: what was won, the gauge towards the next item, then the
 * button that collects. Init picks the classic or tournament variant and stores the start and end
 * values of the gauge, which the routine started by OnEnable reads half a second later. From there
 * control passes through AnimateGaugeAE and, if the gauge is shown, GaugeRoutine to
 * ShowCollectBtns. A click then either starts the coin payout or opens the item popup built in
 * BuildLayout, whose closing action closes this popup too.
 */
#include "screens/endmatch/WinPopup.h"

#include "content/FederationInfo.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "screens/CoinButton.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UICoinBurst.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

constexpr glm::vec4 WIN_RIBBON{0.99f, 0.62f, 0.10f, 1.0f};
constexpr glm::vec4 GAUGE_FILL{0.30f, 0.80f, 0.35f, 1.0f};
constexpr glm::vec4 GAUGE_GLOSS{1.0f, 1.0f, 0.80f, 0.85f};

// Tweens a number and passes each step to apply, provided the referenced object still exists. The
// getter and setter share the current number through a shared_ptr, because both lambdas outlive
// this call and separate copies would drift apart.
template <class T, class Apply>
Engine::Tween TweenRef(Engine::Ref<T> ref, float from, float to, float duration, Apply apply) {
    auto value = std::make_shared<float>(from);
    return Engine::Tween::To([value] { return *value; },
                             [value, ref, apply](float next) {
                                 *value = next;
                                 if (ref)
                                     apply(*ref, next);
                             },
                             to, duration);
}

} // namespace

// ---------------------------------------------------------------------------- lifecycle

void WinPopup::Awake() {
    EndMatchPopup::Awake();
    Engine::World::Current().GetSystem<Engine::TweenSystem>();
    // GaugeRoutine fades the gloss to alpha 0, so its colour is kept here for Init to put back.
    // The alpha is raised to 1 to match the value from which that fade starts.
    if (m_gaugeGradientRawImg) {
        m_gradientColor = m_gaugeGradientRawImg->color;
        m_gradientColor.a = 1.0f;
    }
    if (m_VIPCollectBtn)
        m_VIPCollectBtn->onClick.Add(this, &WinPopup::OnClickVIPCollect);
    if (m_nextToItemUnlockBtn)
        m_nextToItemUnlockBtn->onClick.Add(this, &WinPopup::OnClickTournamentNextBtn);
    if (m_VIPTournamentCollectBtn)
        m_VIPTournamentCollectBtn->onClick.Add(this, &WinPopup::OnClickVIPTournamentCollect);
    // The item popup ends the tournament path, and this popup closes with it. The cast makes the
    // object match the class that Close is named through; OnDestroy repeats the same pair to
    // remove the entry.
    if (m_unlockPopUp)
        m_unlockPopUp->onClosePopupInTournamentAction.Add(static_cast<AUIPopup*>(this), &AUIPopup::Close);
}

void WinPopup::OnDestroy() {
    if (m_VIPCollectBtn)
        m_VIPCollectBtn->onClick.Remove(this, &WinPopup::OnClickVIPCollect);
    if (m_nextToItemUnlockBtn)
        m_nextToItemUnlockBtn->onClick.Remove(this, &WinPopup::OnClickTournamentNextBtn);
    if (m_VIPTournamentCollectBtn)
        m_VIPTournamentCollectBtn->onClick.Remove(this, &WinPopup::OnClickVIPTournamentCollect);
    if (m_unlockPopUp)
        m_unlockPopUp->onClosePopupInTournamentAction.Remove(static_cast<AUIPopup*>(this), &AUIPopup::Close);
    EndMatchPopup::OnDestroy();
}

void WinPopup::OnEnable() {
    EndMatchPopup::OnEnable();
    // The routine reads the gauge values after ANIMATE_GAUGE_AT, so Init has to have run by then;
    // it may still come after the popup is enabled.
    StartRoutine(OpeningAnimation());
}

// ---------------------------------------------------------------------------- init

void WinPopup::Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    // IsClosable reports this flag, so a reused popup is locked again for its new reward.
    m_payoutStarted = false;
    SetCanClick(true);
    if (MainSceneManager* scene = MainScene())
        scene->SetCurrencyBarVisible(true);
    if (m_unlockPopUp)
        m_unlockPopUp->gameObject().SetActive(false);
    // Tweens left over from an earlier showing are stopped first; otherwise they would go on
    // writing over the position and alpha set below.
    m_buttonsSlide.Kill();
    m_buttonsFade.Kill();
    if (m_btnContainer) {
        m_btnContainer->anchoredPosition = {0.0f, BUTTONS_HIDDEN_Y};
        m_btnContainer->gameObject().SetActive(false);
    }
    if (m_btnContainerCanvasGr)
        m_btnContainerCanvasGr->alpha = 0.0f;

    const bool tournament = IsTournamentMatch();
    if (tournament) {
        const FederationInfo* opponent = TournamentOpponent();
        m_unlockableContent = opponent ? opponent->unlockableContent : nullptr;
        ShowHeader(true, playerScores, enemyScores);
        if (m_titleTournamentPS)
            m_titleTournamentPS->Play();
        // The amount is stored untripled and multiplied for the button text. With 50 owed, the
        // text is made from 150 while m_coinToEarn stays 50, since Collect gets the multiplier
        // separately.
        m_coinToEarn = Ledger::Owed(MatchKind::Tournament);
        if (m_VIPTournamentCollectBtn)
            m_VIPTournamentCollectBtn->SetText(AmountText(COLLECT_MULTIPLIER * m_coinToEarn));
        GameManager* manager = GameManager::Instance();
        // Without an item to give (an authoring fault) the coins stand in for it.
        const bool owned = !m_unlockableContent || (manager && manager->IsContentUnlocked(m_unlockableContent.get()));
        // The three buttons share one slot, so one is switched on and two are switched off. An
        // item with no manager to ask about it counts as not owned and leads to the prize.
        if (m_nextToItemUnlockBtn)
            m_nextToItemUnlockBtn->gameObject().SetActive(!owned);
        if (m_VIPTournamentCollectBtn)
            m_VIPTournamentCollectBtn->gameObject().SetActive(owned);
        if (m_VIPCollectBtn)
            m_VIPCollectBtn->gameObject().SetActive(false);
        if (m_buttonsCaption)
            m_buttonsCaption->text = owned ? COINS_CAPTION : PRIZE_CAPTION;
    } else {
        if (m_buttonsCaption)
            m_buttonsCaption->text = COINS_CAPTION;
        m_unlockableContent = nullptr;
        ShowHeader(false, playerScores, enemyScores);
        if (m_titlePS)
            m_titlePS->Play();
        if (m_VIPCollectBtn)
            m_VIPCollectBtn->gameObject().SetActive(true);
        if (m_nextToItemUnlockBtn)
            m_nextToItemUnlockBtn->gameObject().SetActive(false);
        if (m_VIPTournamentCollectBtn)
            m_VIPTournamentCollectBtn->gameObject().SetActive(false);
        m_coinToEarn = Ledger::Owed(MatchKind::Classic);
        if (m_VIPCollectBtn)
            m_VIPCollectBtn->SetText(AmountText(COLLECT_MULTIPLIER * m_coinToEarn));
    }

    // The gauge: levels 1-4 of each group of five fill it a quarter each; the fifth shows none.
    GameManager* manager = GameManager::Instance();
    const int levelIndex = manager ? manager->CurrentLevelIndex() : 0;
    // levelIndex counts from 0. Index 3, the fourth level, gives 4 % 5 = 4 and shows the gauge;
    // index 4 gives 5 % 5 = 0 and hides it.
    const bool gauge = !tournament && (levelIndex + 1) % 5 != 0;
    if (m_gaugeUnlockParent)
        m_gaugeUnlockParent->SetActive(gauge);
    if (!gauge)
        return;
    // The remainder of a negative number is negative in C++, so 5 is added and the remainder taken
    // again: -2 becomes 3. With the fifth level already gone, k is 0 to 3 here.
    const int k = ((levelIndex % 5) + 5) % 5;
    if (m_gaugeGradientRawImg)
        m_gaugeGradientRawImg->color = m_gradientColor;
    if (m_completeInnerGaugeGO)
        m_completeInnerGaugeGO->SetActive(false);
    if (m_gaugeTitleTexts[0])
        m_gaugeTitleTexts[0]->SetActive(true);
    if (m_gaugeTitleTexts[1])
        m_gaugeTitleTexts[1]->SetActive(false);
    // For the third level of a group, k is 2: the ratio aims at 0.75, the count runs from 50 to 75
    // and the bar starts at 50 percent. The fourth level, k = 3, aims at exactly 1.0, which
    // GaugeRoutine takes as complete.
    m_targetRatio = 0.25f * static_cast<float>(k) + 0.25f;
    m_gaugeTextValue = 25 * k;
    m_targetTextValue = 25 * k + 25;
    SetGaugeFill(25.0f * static_cast<float>(k));
    SetGaugeLabel(m_gaugeTextValue);
}

// ---------------------------------------------------------------------------- gauge

bool WinPopup::GaugeShown() const { return m_gaugeUnlockParent && m_gaugeUnlockParent->activeSelf(); }

// The inverse of SetGaugeFill, read from the current width: 430 of 860 units give 50.
float WinPopup::gaugeFill() const { return m_gaugeRect ? m_gaugeRect->sizeDelta.x / GAUGE_WIDTH * 100.0f : 0.0f; }

// Width stands for progress: 25 percent makes 215 units. The tween calls this as it runs, so a
// gauge starting from 0 is hidden at first and appears once it passes half a percent.
void WinPopup::SetGaugeFill(float percent) {
    if (m_gaugeRect) {
        m_gaugeRect->sizeDelta.x = GAUGE_WIDTH * percent / 100.0f;
        m_gaugeRect->gameObject().SetActive(percent > 0.5f); // a sliver would draw as a dot
    }
}

void WinPopup::SetGaugeLabel(int value) {
    if (m_gaugeText)
        m_gaugeText->text = std::to_string(value) + "%";
}

// The authored opening: the headline swings in; the gauge starts when it has landed.
Engine::Routine WinPopup::OpeningAnimation() {
    // Both headers get the swing, so the routine need not know which match kind is shown. The
    // swing takes 0.4 seconds, overshooting a little before it settles at full size, and so ends
    // within the half second waited below.
    for (const auto& header : {m_topClassicContainer, m_topTournamentContainer})
        if (header)
            if (auto* rect = header->GetComponent<Engine::UI::RectTransform>()) {
                Engine::Ref<Engine::UI::RectTransform> ref(rect);
                rect->scale = glm::vec2(0.7f);
                TweenRef(ref, 0.7f, 1.0f, 0.4f, [](Engine::UI::RectTransform& r, float s) { r.scale = glm::vec2(s); })
                    .SetEase(Engine::Ease::OutBack)
                    .SetTarget(*this);
            }
    co_await Engine::WaitForSeconds(ANIMATE_GAUGE_AT);
    AnimateGaugeAE();
}

void WinPopup::AnimateGaugeAE() {
    if (GaugeShown())
        StartRoutine(GaugeRoutine());
    else
        ShowCollectBtns(0.0f);
}

// Timeline from the call: the bar and number run for 1.0 second, the gloss fades until 1.5, and an
// unfinished gauge then brings in the buttons. A finished one shows its marker at 1.7 and the
// buttons at 2.7.
Engine::Routine WinPopup::GaugeRoutine() {
    Engine::Ref<WinPopup> self(this);
    // Bar and label both run in percent, hence 100 times the ratio: from 25 with a ratio of 0.5
    // the bar ends at 50, the same as m_targetTextValue. Equal durations keep the two in step.
    m_gaugeFillTween = TweenRef(self, static_cast<float>(m_gaugeTextValue), 100.0f * m_targetRatio, GAUGE_FILL_SECONDS,
                                [](WinPopup& popup, float percent) { popup.SetGaugeFill(percent); })
                           .SetTarget(*this);
    // The label is rounded to the nearest whole number, so that 49.9 shows as 50; a plain cast
    // would cut it to 49.
    m_gaugeCountTween = TweenRef(self, static_cast<float>(m_gaugeTextValue), static_cast<float>(m_targetTextValue),
                                 GAUGE_FILL_SECONDS,
                                 [](WinPopup& popup, float value) { popup.SetGaugeLabel(static_cast<int>(std::lround(value))); })
                            .SetTarget(*this);
    co_await Engine::WaitForSeconds(GAUGE_FILL_SECONDS);
    if (m_gaugeGradientRawImg) {
        Engine::Ref<Engine::UI::Image> gloss = m_gaugeGradientRawImg;
        m_gradientTween = TweenRef(gloss, 1.0f, 0.0f, GAUGE_FADE_SECONDS,
                                   [](Engine::UI::Image& image, float alpha) { image.color.a = alpha; })
                              .SetTarget(*this);
    }
    co_await Engine::WaitForSeconds(GAUGE_FADE_SECONDS);
    if (m_targetRatio < 1.0f) {
        ShowCollectBtns(0.0f);
        co_return;
    }
    co_await Engine::WaitForSeconds(GAUGE_COMPLETE_DELAY);
    // The marker has to be active before the burst below plays, because the burst object is its
    // child and is inactive along with it.
    if (m_completeInnerGaugeGO)
        m_completeInnerGaugeGO->SetActive(true);
    if (m_gaugeTitleTexts[0])
        m_gaugeTitleTexts[0]->SetActive(false);
    if (m_gaugeTitleTexts[1])
        m_gaugeTitleTexts[1]->SetActive(true);
    if (auto* rect = m_gaugeUnlockParent ? m_gaugeUnlockParent->GetComponent<Engine::UI::RectTransform>() : nullptr) {
        Engine::Ref<Engine::UI::RectTransform> gauge(rect);
        rect->scale = glm::vec2(1.0f);
        m_gaugePunch = Engine::Tween::Punch([gauge] { return gauge ? gauge->scale : glm::vec2(1.0f); },
                                            [gauge](glm::vec2 scale) {
                                                if (gauge)
                                                    gauge->scale = scale;
                                            },
                                            glm::vec2(GAUGE_PUNCH), 0.5f, 0, 0.3f)
                           .SetTarget(*this);
    }
    if (m_unlockCompletePS) {
        m_unlockCompletePS->Stop();
        m_unlockCompletePS->Play();
        Engine::Ref<Zibbet::UI::UICoinBurst> burst = m_unlockCompletePS;
        Engine::Tween::DelayedCall(0.5f, [burst] {
            if (burst)
                burst->Stop();
        }).SetTarget(*this);
    }
    co_await Engine::WaitForSeconds(GAUGE_COMPLETE_HOLD);
    ShowCollectBtns(0.0f);
}

// Slides the button block to its resting place and fades it in over the same half second. Both
// tweens begin at the current values, which after Init are y = -150 and alpha 0, and are stored so
// that the next Init can kill them. Without a block nothing happens.
void WinPopup::ShowCollectBtns(float delay) {
    if (!m_btnContainer)
        return;
    m_btnContainer->gameObject().SetActive(true);
    Engine::Ref<Engine::UI::RectTransform> block = m_btnContainer;
    m_buttonsSlide = TweenRef(block, block->anchoredPosition.y, 0.0f, BUTTONS_SLIDE_SECONDS,
                              [](Engine::UI::RectTransform& rect, float y) { rect.anchoredPosition.y = y; })
                         .SetDelay(delay)
                         .SetTarget(*this);
    if (m_btnContainerCanvasGr) {
        Engine::Ref<Engine::UI::CanvasGroup> group = m_btnContainerCanvasGr;
        m_buttonsFade = TweenRef(group, group->alpha, 1.0f, BUTTONS_SLIDE_SECONDS,
                                 [](Engine::UI::CanvasGroup& g, float alpha) { g.alpha = alpha; })
                            .SetDelay(delay)
                            .SetTarget(*this);
    }
}

// ---------------------------------------------------------------------------- rewards

void WinPopup::OnClickVIPCollect() {
    if (!CanClick())
        return;
    // The lock comes before the routine, so a second tap finds CanClick false and starts no second
    // payout.
    SetCanClick(false);
    m_payoutStarted = true;
    StartRoutine(Collect(m_coinToEarn, COLLECT_MULTIPLIER, m_VIPCollectBtn.get(), m_collectPSs[2].get()));
}

// The tournament counterpart of OnClickVIPCollect, with its own button; m_coinToEarn then holds
// the amount Init took from the ledger for the tournament.
void WinPopup::OnClickVIPTournamentCollect() {
    if (!CanClick())
        return;
    SetCanClick(false);
    m_payoutStarted = true;
    StartRoutine(Collect(m_coinToEarn, COLLECT_MULTIPLIER, m_VIPTournamentCollectBtn.get(), m_collectPSs[2].get()));
}

// The item is the prize: no coins on this path.
void WinPopup::OnClickTournamentNextBtn() {
    if (!m_unlockPopUp || m_unlockPopUp->gameObject().activeSelf() || isClosing())
        return;
    // m_payoutStarted stays false on this path: IsClosable goes on refusing, and the way out is
    // the closing action wired in Awake.
    SetCanClick(false);
    if (m_btnContainer)
        m_btnContainer->gameObject().SetActive(false);
    m_unlockPopUp->gameObject().SetActive(true);
    m_unlockPopUp->Init(ClaimType::Tournament, m_unlockableContent.get(), dynamic_cast<MainSceneUIManager*>(UIManager()));
}

// ---------------------------------------------------------------------------- leaving

// The rating prompt waits while the menu is about to celebrate the tournament unlock.
bool WinPopup::ShouldShowRatePrompt() const {
    const auto& datas = ApplicationManager::datas();
    const auto rank = static_cast<std::int64_t>(datas.playerRank());
    const auto unlockRank = static_cast<std::int64_t>(ApplicationManager::config().game.rankToUnlockTournament);
    // With an unlock rank of 10 and the tournament still locked, ranks 5 to 9 get the prompt and
    // rank 10 does not; once the tournament is unlocked, rank 10 and above get it too. Ranks below
    // 5 are refused either way.
    return (datas.tournamentIsUnlocked() || rank < unlockRank) && rank >= RATE_PROMPT_MIN_RANK;
}

void WinPopup::OnCoveredBeforeMainPanel() {
    if (!ShouldShowRatePrompt())
        return;
    if (MainSceneManager* scene = MainScene())
        scene->ShowRatePrompt();
}

// ---------------------------------------------------------------------------- layout

void WinPopup::BuildLayout(UILayout& layout) {
    UILayout buttons = BuildResultLayout(layout, "VICTORY!", "CHAMPION!", WIN_RIBBON);
    m_btnContainer = &buttons.rect();
    // Each header is paired with the address of the field that will hold its burst, so one loop
    // body serves both. The headers are dereferenced unchecked and must be set by now.
    for (auto [header, burst] : {std::pair{m_topClassicContainer, &m_titlePS}, {m_topTournamentContainer, &m_titleTournamentPS}}) {
        UILayout headerNode(*header, layout.style());
        UILayout sparkle = headerNode.Child("TitleSparkle");
        sparkle.Place({0.5f, 1.0f}, {0.0f, header == m_topClassicContainer ? -355.0f : -685.0f}, glm::vec2(10.0f));
        auto& stars = sparkle.object().AddComponent<Zibbet::UI::UICoinBurst>();
        stars.m_sprite = Engine::UI::ProceduralSprites::Star(96);
        stars.m_color = glm::vec4(1.0f, 0.95f, 0.55f, 1.0f);
        *burst = &stars;
    }
    BuildGauge(layout);
    BuildButtons(buttons);

    UILayout prize = layout.Child("TournamentPrize");
    auto& unlock = prize.object().AddComponent<ItemUnlockPopup>();
    unlock.BuildLayout(prize);
    prize.object().SetActive(false);
    m_unlockPopUp = &unlock;
}

void WinPopup::BuildGauge(UILayout& layout) {
    const auto& style = layout.style();
    UILayout safe(*m_topClassicContainer, style); // under the classic score card
    UILayout card = safe.Card("Gauge", {1000.0f, 420.0f}, {0.0f, 0.0f});
    // The card's parent object is what gets placed, and it is kept as m_gaugeUnlockParent, so
    // hiding or punching it takes the whole card along.
    auto& holder = *card.object().parentObject()->GetComponent<Engine::UI::RectTransform>();
    holder.anchorMin = holder.anchorMax = {0.5f, 1.0f};
    holder.pivot = {0.5f, 0.5f};
    holder.anchoredPosition = {0.0f, -1330.0f};
    m_gaugeUnlockParent = &holder.gameObject();

    UILayout titles = card.Child("Titles");
    titles.Place({0.5f, 1.0f}, {-45.0f, -40.0f}, {790.0f, 110.0f}); // clear of the complete marker on the corner
    titles.rect().pivot = {0.5f, 1.0f};
    m_gaugeTitleTexts[0] = &titles.Child("Filling").object();
    UILayout(*m_gaugeTitleTexts[0], style).AsLabel("NEW ITEM UNLOCKING", TextStyle::Heading, style.darkText);
    m_gaugeTitleTexts[1] = &titles.Child("Complete").object();
    UILayout(*m_gaugeTitleTexts[1], style).AsLabel("NEW ITEM UNLOCKED!", TextStyle::Heading, glm::vec4(0.13f, 0.62f, 0.30f, 1.0f));

    UILayout bar = card.Child("Bar");
    // The extra 20 units leave a margin: the fill starts 10 in from the left, so at its full 860
    // it ends 10 short of the right edge of 880.
    bar.Place({0.5f, 0.0f}, {0.0f, 70.0f}, {GAUGE_WIDTH + 20.0f, 150.0f});
    bar.rect().pivot = {0.5f, 0.0f};
    bar.AsPanel(style.cardInset, 75.0f).raycastTarget = false;
    UILayout fill = bar.Child("Fill");
    fill.Place({0.0f, 0.5f}, {10.0f, 0.0f}, {0.0f, 130.0f});
    // Pivot on the left edge, so a growing width extends to the right.
    fill.rect().pivot = {0.0f, 0.5f};
    fill.AsPanel(GAUGE_FILL, 65.0f).raycastTarget = false;
    m_gaugeRect = &fill.rect();
    UILayout gloss = fill.Child("Gloss");
    // No insets, so the gloss follows the fill's width without a tween of its own.
    gloss.Fill({0.0f, 0.0f, 0.0f, 0.0f});
    m_gaugeGradientRawImg = &gloss.AsPanel(GAUGE_GLOSS, 65.0f);
    m_gaugeGradientRawImg->raycastTarget = false;
    Engine::UI::Text& percent = bar.Label("Percent", "0%", TextStyle::Heading, style.darkText);
    percent.fontSize = percent.maxSize = 84;
    m_gaugeText = &percent;

    UILayout complete = card.Child("CompleteMarker");
    complete.Place({1.0f, 1.0f}, {10.0f, 10.0f}, glm::vec2(190.0f));
    auto& star = complete.object().AddComponent<Engine::UI::Image>();
    star.sprite = Engine::UI::ProceduralSprites::Star(256);
    star.color = style.coin;
    star.raycastTarget = false;
    Engine::UI::Text& tick = complete.Label("Tick", "\u2713", TextStyle::Title, style.lightText);
    tick.fontSize = tick.maxSize = 80;
    m_completeInnerGaugeGO = &complete.object();
    UILayout burst = complete.Child("Burst");
    burst.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(10.0f));
    auto& stars = burst.object().AddComponent<Zibbet::UI::UICoinBurst>();
    stars.m_sprite = Engine::UI::ProceduralSprites::Star(96);
    m_unlockCompletePS = &stars;
    complete.object().SetActive(false);
}

void WinPopup::BuildButtons(UILayout& buttons) {
    const auto& style = buttons.style();
    auto column = buttons.Column(0.0f, 24.0f);
    Engine::UI::Text& caption = column.Label("Caption", COINS_CAPTION, TextStyle::Heading);
    caption.color = style.lightText;
    m_buttonsCaption = &caption;
    // All three buttons go into this one slot, and Init decides which is visible.
    UILayout slot = column.Next("Slot", 240.0f, 860.0f);

    const auto coinButton = [&](const std::string& name) -> Zibbet::UI::PushButton& {
        Zibbet::UI::PushButton& button = slot.Button(name, "0", ButtonStyle::Gold);
        CoinButton::Dress(button);
        return button;
    };
    m_VIPCollectBtn = &coinButton("WinPopUp_VIP_CollectBtn");
    m_VIPTournamentCollectBtn = &coinButton("WinPopUp_Tournament_VIP_CollectBtn");
    m_nextToItemUnlockBtn = &slot.Button("WinPopUp_Tournament_NextBtn", "SEE YOUR PRIZE", ButtonStyle::Primary);
    m_nextToItemUnlockBtn->m_isBouncing = true;

    UILayout coins = slot.Child("CoinBurst");
    coins.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(10.0f));
    // Entry 2 is the one both collect handlers hand to Collect; the burst sits at the middle of
    // the button slot.
    m_collectPSs[2] = &coins.object().AddComponent<Zibbet::UI::UICoinBurst>();
}

} // namespace Zibbet::Scene::MainScene::UI
