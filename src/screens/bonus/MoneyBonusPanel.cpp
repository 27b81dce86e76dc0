/*
 * Runs the screen of a money bonus stage from the first throw to the return to the menu. Static
 * match notifications, subscribed in Awake, feed the running sum and the bag count, and OnEnable
 * puts both back to their starting values for a new showing. The end of the stage slides the
 * payout in; a press on its button starts a routine that pays, runs the label down, covers the
 * screen and goes back to the menu. BuildLayout has to run before Awake, which hooks up the button
 * only if it already exists.
 */
#include "screens/bonus/MoneyBonusPanel.h"

#include "ui/PayoutCountDown.h"

#include "content/GameAssets.h"
#include "content/IconPainter.h"

#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "match/CollectibleMoney.h"
#include "match/Cornbag.h"
#include "match/CornholeMoney.h"
#include "match/FXManager.h"
#include "match/GameManager.h"
#include "match/MoneyBonusLevel.h"
#include "screens/hud/BannerUI.h"
#include "screens/CoinButton.h"
#include "screens/hud/HudStyle.h"
#include "screens/menu/MainPanel.h"
#include "screens/hud/ScoreFeedback.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UICoinBurst.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"
#include "util/AutoMoveGameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Zibbet::Scene::MainScene::UI {

using Engine::Ease;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using Zibbet::UI::UITweens;

// ---------------------------------------------------------------------------- layout

void MoneyBonusPanel::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout modal = layout.Child("Modal");
    m_modalImg = &modal.object().AddComponent<Engine::UI::Image>();
    m_modalImg->color = glm::vec4(0.0f);
    m_modalImg->raycastTarget = false;

    UILayout feedback = layout.Child("MoneyFeedbacks");
    m_feedbackLayer = &feedback.rect();
    // UpdateMoneyText instantiates its pop-ups by this name. If no ScoreFeedback comes back for
    // it, the coins still count and just the floating amount is lost.
    m_scoreFeedbackTemplate = ScoreFeedback::TEMPLATE;
    ScoreFeedback::RegisterTemplate(layout);

    UILayout safe = layout.SafeArea();
    UILayout top = safe.Child("Top");
    top.Place({0.5f, 1.0f}, {0.0f, TOP_HIDDEN_Y}, {760.0f, 230.0f});
    m_topContainer = &top.rect();
    UILayout sum = top.Child("Money");
    sum.Fill();
    m_moneyContainer = &sum.rect();
    // The sum has a block of its own inside Top because two scales act on it: the punch of a gain
    // works here, the payout's growth to 1.5 on Top. Kept apart, neither overwrites the other. The
    // middle pivot makes the punch swell the block about its centre.
    m_moneyContainer->pivot = glm::vec2(0.5f);
    // The coin counter of the currency bar, larger: a dark pill, the gold coin, white figures.
    UILayout pill = sum.Child("Pill");
    pill.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 190.0f});
    pill.AsPanel(style.bar, 95.0f).raycastTarget = false;
    UILayout coin = sum.Child("Coin");
    coin.Place({0.0f, 0.5f}, {10.0f, 0.0f}, {210.0f, 210.0f});
    coin.rect().pivot = {0.0f, 0.5f};
    auto& coinImage = coin.object().AddComponent<Engine::UI::Image>();
    coinImage.sprite = Engine::UI::ProceduralSprites::Coin(256);
    coinImage.color = style.coin;
    coinImage.raycastTarget = false;
    UILayout amount = sum.Child("Amount");
    // The coin spans 10 to 220 from the left edge, so the inset of 240 leaves 20 units between it
    // and the figures.
    amount.Fill({240.0f, 0.0f, 60.0f, 0.0f});
    m_moneyText = &amount.AsLabel("0", TextStyle::Title, style.lightText, Engine::UI::TextAnchor::MiddleRight);
    HudStyle::SetFontSize(*m_moneyText, 130.0f);
    // A second copy of the figures over the first, transparent at rest. UpdateMoneyText turns it
    // white and fades it out, so the sum flashes while the label beneath keeps its colour.
    m_moneyTextFx = &amount.Label("Flash", "0", TextStyle::Title, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f),
                                  Engine::UI::TextAnchor::MiddleRight);
    HudStyle::SetFontSize(*m_moneyTextFx, 130.0f);
    UILayout shower = sum.Child("Shower");
    shower.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    m_moneyPS = &shower.object().AddComponent<Zibbet::UI::UICoinBurst>();

    UILayout bags = safe.Child("BagCount");
    bags.Place({0.5f, 1.0f}, {0.0f, -400.0f}, {300.0f, 130.0f});
    bags.rect().pivot = glm::vec2(0.5f);
    // One group over pill and figure, so that the payout can fade both with a single alpha.
    m_bagCountCanvasGr = &bags.object().AddComponent<Engine::UI::CanvasGroup>();
    bags.AsPanel({0.05f, 0.07f, 0.2f, 0.7f}, 65.0f).raycastTarget = false;
    m_bagCountText = &bags.Label("Count", "x4", TextStyle::Title, HudStyle::WHITE);
    HudStyle::SetFontSize(*m_bagCountText, 80.0f);

    BuildAimHint(safe);

    UILayout bottom = safe.Child("Bottom");
    // Hangs from the bottom edge: its hidden place is wholly below the screen on every phone.
    bottom.Place({0.5f, 0.0f}, {0.0f, BOTTOM_HIDDEN_Y}, {1000.0f, 900.0f});
    // With the pivot on the lower edge, y is the height of the block's bottom. Hidden at -1000 and
    // 900 high, its top ends at -100; the payout slides it to 0, where it stands on the edge.
    bottom.rect().pivot = {0.5f, 0.0f};
    m_bottomContainer = &bottom.rect();
    UILayout caption = bottom.Child("Caption");
    caption.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 150.0f});
    caption.AsLabel("COLLECT YOUR COINS", TextStyle::Heading, HudStyle::WHITE);
    UILayout buttons = bottom.Child("Buttons");
    buttons.Place({0.5f, 1.0f}, {0.0f, -330.0f}, {760.0f, 240.0f});
    // The interactable flag of this group doubles as the panel's click lock: CanClick reads it and
    // SetCanClick writes it, so there is no separate bool to keep in step.
    m_btnContainerCanvasGr = &buttons.object().AddComponent<Engine::UI::CanvasGroup>();
    m_VIPCollectBtn = &buttons.Button("Collect", "0", Zibbet::UI::ButtonStyle::Gold);
    CoinButton::Dress(*m_VIPCollectBtn);
    for (std::size_t i = 0; i < m_collectPSs.size(); ++i) {
        UILayout burst = buttons.Child("Burst" + std::to_string(i));
        burst.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        m_collectPSs[i] = &burst.object().AddComponent<Zibbet::UI::UICoinBurst>();
    }

    UILayout banner = layout.Child("Banner");
    m_banner = &banner.object().AddComponent<BannerUI>();
    m_banner->BuildLayout(banner);
}

// Under the money holes: what to aim at, with an arrow that points up at them.
void MoneyBonusPanel::BuildAimHint(UILayout& safe) {
    UILayout hint = safe.Child("AimHint");
    hint.Place({0.5f, 0.3f}, {0.0f, 0.0f}, {1000.0f, 420.0f});
    UILayout arrow = hint.Child("Arrow");
    arrow.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {150.0f, 150.0f});
    auto& arrowImage = arrow.object().AddComponent<Engine::UI::Image>();
    arrowImage.sprite = UpArrow();
    arrowImage.color = HudStyle::WHITE;
    arrowImage.raycastTarget = false;
    auto& bob = arrow.object().AddComponent<AutoMoveGameObject>();
    bob.m_target = &arrow.object().transform();
    // The first pose repeats the offset the arrow was placed with, so change the two together.
    bob.m_localPoses = {{0.0f, -80.0f, 0.0f}, {0.0f, -20.0f, 0.0f}};
    bob.m_duration = 0.6f;
    bob.m_ease = Ease::InOutQuad;
    UILayout title = hint.Child("Title");
    title.Place({0.5f, 0.0f}, {0.0f, 130.0f}, {1000.0f, 120.0f});
    Engine::UI::Text& text = title.AsLabel(AIM_HINT_TITLE, TextStyle::Title, HudStyle::WHITE);
    HudStyle::SetFontSize(text, 72.0f);
    UILayout detail = hint.Child("Detail");
    detail.Place({0.5f, 0.0f}, {0.0f, 30.0f}, {1000.0f, 90.0f});
    Engine::UI::Text& line = detail.AsLabel(AIM_HINT_DETAIL, TextStyle::Heading, HudStyle::WHITE);
    HudStyle::SetFontSize(line, 48.0f);
    // White words stand directly over the running stage, with the modal still transparent; the
    // outline keeps them readable on bright ground.
    for (Engine::UI::Text* label : {&text, &line}) {
        label->outline = true;
        label->outlineColor = HudStyle::INK;
        label->outlineWidth = 5.0f;
    }
    m_aimHintGO = &hint.object();
    // Hidden until OnEnable has looked at the campaign's progress.
    hint.object().SetActive(false);
}

// Painted on first use and then shared through the function's static. The coordinates are
// fractions of the side with y counted upwards: at 128 the tip lies at (64, 110) and the two
// strokes of the head end at about (26, 72) and (102, 72). It is painted white so that the image's
// colour can tint it.
std::shared_ptr<Engine::UI::Sprite> MoneyBonusPanel::UpArrow() {
    static std::shared_ptr<Engine::UI::Sprite> sprite;
    if (sprite)
        return sprite;
    constexpr int SIZE = 128;
    auto picture = [] {
        IconPainter paint(SIZE);
        const float s = static_cast<float>(SIZE);
        paint.Layer([s](glm::vec2 p) { return IconPainter::Segment(p, {s * 0.5f, s * 0.12f}, {s * 0.5f, s * 0.7f}, s * 0.09f); },
                    glm::vec4(1.0f));
        for (float side : {-1.0f, 1.0f})
            paint.Layer([s, side](glm::vec2 p) {
                return IconPainter::Segment(p, {s * 0.5f, s * 0.86f}, {s * (0.5f + side * 0.3f), s * 0.56f}, s * 0.09f);
            }, glm::vec4(1.0f));
        return paint.Picture();
    };
    sprite = Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(SIZE, SIZE, picture));
    return sprite;
}

// The campaign's first bonus stage is where a player meets the money holes: no bonus stage came
// before it. Later ones, and those of the endless campaign after the last level, need no hint.
bool MoneyBonusPanel::IsFirstBonusStage(const GameAssets& assets, const std::vector<std::string>& levels, int progression) {
    if (progression < 0 || progression >= static_cast<int>(levels.size()))
        return false;
    // Looks only at the levels before the current one, whose own type is not checked: the caller
    // has to know that it is a bonus stage. With levels normal, bonus, normal, bonus, progression
    // 1 finds none and gives true, while progression 3 stops at index 1 and gives false. A level
    // without a definition does not count as a bonus stage.
    for (int i = 0; i < progression; ++i) {
        const LevelDefinition* level = assets.FindLevelDefinition(levels[static_cast<std::size_t>(i)]);
        if (level && level->levelType == LevelType::MoneyBonusLevel)
            return false;
    }
    return true;
}

void MoneyBonusPanel::ShowAimHint(bool shown) {
    if (m_aimHintGO)
        m_aimHintGO->SetActive(shown);
}

// ---------------------------------------------------------------------------- life

void MoneyBonusPanel::Awake() {
    AUIPanel::Awake();
    // The notifications are static: they reach the panel while it is hidden too, and it resets
    // itself on every showing.
    m_subscriptions.push_back(CollectibleMoney::OnMoneyEarned.Add([this](float sum, glm::vec3 at) { UpdateMoneyText(sum, at); }));
    m_subscriptions.push_back(CornholeMoney::OnMoneyEarned.Add([this](float sum, glm::vec3 at) { UpdateMoneyText(sum, at); }));
    m_subscriptions.push_back(MoneyBonusLevel::OnBonusStageFinished.Add([this] { OnBonusStageFinished(); }));
    m_subscriptions.push_back(Cornbag::OnCornbagThrowed.Add([this] { ShowAimHint(false); }));
    m_subscriptions.push_back(Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool isPlayer, float delay) { OnCornbagLanded(bag, isPlayer, delay); }));
    if (m_VIPCollectBtn)
        m_VIPCollectBtn->onClick.Add(this, &MoneyBonusPanel::OnClickVIPCollect);
}

void MoneyBonusPanel::OnDestroy() {
    // The subscribed lambdas captured this, and the static events outlive the panel: a
    // subscription left open would call into a destroyed object.
    for (auto& subscription : m_subscriptions)
        subscription.End();
    if (m_VIPCollectBtn)
        m_VIPCollectBtn->onClick.Remove(this, &MoneyBonusPanel::OnClickVIPCollect);
    AUIPanel::OnDestroy();
}

void MoneyBonusPanel::OnEnable() {
    // CollectCR closes the lock and does not reopen it, so without this the collect button would
    // be dead on a second showing.
    SetCanClick(true);
    m_totalMoney = 0.0f;
    if (m_moneyText)
        m_moneyText->text = "0";
    if (m_moneyTextFx) {
        m_moneyTextFx->text = "0";
        m_moneyTextFx->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }
    if (m_moneyContainer)
        m_moneyContainer->scale = glm::vec2(1.0f);
    // Tweens of the last showing may still be running and would pull at the same rectangles as the
    // new entrance. They are killed before anything is put back in its place.
    for (auto& tween : m_layoutTweens)
        tween.Kill();
    m_layoutTweens.clear();
    if (m_topContainer) {
        m_topContainer->anchoredPosition = {0.0f, TOP_HIDDEN_Y};
        m_topContainer->scale = glm::vec2(1.0f);
        m_layoutTweens.push_back(UITweens::AnchoredY(*m_topContainer, TOP_SHOWN_Y, 0.7f));
    }
    if (m_bottomContainer)
        m_bottomContainer->anchoredPosition = {0.0f, BOTTOM_HIDDEN_Y};
    if (m_bagCountCanvasGr)
        m_bagCountCanvasGr->alpha = 1.0f;
    // Taken from the configuration on each showing, so the "x4" of the layout does not outlast the
    // first one.
    m_bagCount = ApplicationManager::config().game.throwCount();
    if (m_bagCountText)
        m_bagCountText->text = "x" + std::to_string(m_bagCount);
    if (m_modalImg)
        m_modalImg->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.0f);
    // Off until OnBonusStageFinished turns it on, when the sum is final and the label can show
    // what will be paid.
    if (m_VIPCollectBtn)
        m_VIPCollectBtn->gameObject().SetActive(false);
    if (m_banner)
        m_banner->ShowBonusLevel();
    const auto& assets = ApplicationManager::assets();
    ShowAimHint(IsFirstBonusStage(assets, assets.Levels(ApplicationManager::config().game.cohortGameplayType),
                                  ApplicationManager::datas().levelProgression()));
}

bool MoneyBonusPanel::CanClick() const { return m_btnContainerCanvasGr && m_btnContainerCanvasGr->interactable; }

void MoneyBonusPanel::SetCanClick(bool value) {
    if (m_btnContainerCanvasGr)
        m_btnContainerCanvasGr->interactable = value;
}

// A float as the sum shows it: whole numbers without a point, fractions as they are (12.5).
std::string MoneyBonusPanel::MoneyText(float value) {
    // The stream's default format keeps six significant digits: 120.0 gives "120", 37.5 gives
    // "37.5", and whole sums print in full up to 999999.
    std::ostringstream text;
    text << value;
    return text.str();
}

// ---------------------------------------------------------------------------- the stage

void MoneyBonusPanel::UpdateMoneyText(float sum, glm::vec3 position) {
    // The sum is raised before anything is drawn, so a missing label, layer or template costs a
    // picture and not the coins.
    m_totalMoney += sum;
    const std::string text = MoneyText(m_totalMoney);
    if (m_moneyText)
        m_moneyText->text = text;
    if (m_moneyTextFx)
        m_moneyTextFx->text = text;
    if (m_moneyPS)
        m_moneyPS->Play();
    if (m_moneyContainer) {
        // Gains can follow each other within the punch's 0.3 seconds. Killing the old punch and
        // setting the scale back to 1 keeps a half-swollen block from becoming the rest size of
        // the next one.
        m_scaleTween.Kill();
        m_moneyContainer->scale = glm::vec2(1.0f);
        // The callbacks hold a reference to the block and test it, so a tween that outlives the
        // block does nothing. The punch of (0, 0.2) stretches the height and leaves the width
        // alone.
        Engine::Ref<Engine::UI::RectTransform> block = m_moneyContainer;
        m_scaleTween = Engine::Tween::Punch([block] { return block ? block->scale : glm::vec2(1.0f); },
                                            [block](glm::vec2 value) {
                                                if (block)
                                                    block->scale = value;
                                            },
                                            glm::vec2(0.0f, 0.2f), 0.3f, 0, 0.0f)
                           .SetTarget(*m_moneyContainer);
    }
    if (m_moneyTextFx) {
        // Each gain starts the flash over: white for 0.3 seconds, then an even fade of 1.5
        // seconds. A fade still running from the gain before would drag the new white down early.
        m_fadeTween.Kill();
        m_moneyTextFx->color = HudStyle::WHITE;
        m_fadeTween = UITweens::Alpha(*m_moneyTextFx, 0.0f, 1.5f).SetEase(Ease::Linear).SetDelay(0.3f);
    }
    if (!m_feedbackLayer)
        return;
    Engine::GameObject* object = Engine::World::Current().Instantiate(m_scoreFeedbackTemplate, &m_feedbackLayer->transform());
    auto* feedback = object ? object->GetComponent<ScoreFeedback>() : nullptr;
    if (!feedback) {
        Engine::Log::Error("MoneyBonusPanel - the money pop-up template '" + m_scoreFeedbackTemplate + "' has no ScoreFeedback");
        return;
    }
    feedback->FollowWorldPosition(position);
    // The pop-up takes whole coins: a gain of 12.5 floats as 12, while the running sum keeps the
    // half.
    feedback->ShowBonusMoneyFeedback(static_cast<int>(sum));
}

void MoneyBonusPanel::OnCornbagLanded(Cornbag*, bool, float) {
    if (auto* rect = m_bagCountCanvasGr ? m_bagCountCanvasGr->gameObject().GetComponent<Engine::UI::RectTransform>() : nullptr) {
        m_bagPunch.Kill(true);
        m_bagPunch = UITweens::PunchScale(*rect, 0.1f, 0.3f);
    }
    // The arguments are ignored, so any landing takes one bag off, whoever threw it. Four bags
    // count x3, x2, x1, x0, and the floor at zero keeps a further landing from showing a negative
    // number.
    m_bagCount = std::max(0, m_bagCount - 1);
    if (m_bagCountText)
        m_bagCountText->text = "x" + std::to_string(m_bagCount);
}

void MoneyBonusPanel::OnBonusStageFinished() {
    if (!gameObject().activeInHierarchy())
        return; // a stage played without this screen (a test stage, a tool) pays nothing here
    if (m_VIPCollectBtn) {
        m_VIPCollectBtn->gameObject().SetActive(true);
        // The same product CollectCR pays and counts down from, so label and payout agree: a sum
        // of 40 reads 120.
        m_VIPCollectBtn->SetText(MoneyText(COLLECT_MULTIPLIER * m_totalMoney));
    }
    if (m_topContainer) {
        // The payout's tweens join m_layoutTweens so that the next OnEnable can stop them. The top
        // block moves down from -120 to -230 as it grows by half.
        m_layoutTweens.push_back(UITweens::AnchoredY(*m_topContainer, TOP_PAYOUT_Y, 0.7f).SetEase(Ease::OutQuad));
        m_layoutTweens.push_back(UITweens::Scale(*m_topContainer, 1.5f, 0.5f).SetEase(Ease::OutQuad));
    }
    if (m_bottomContainer)
        m_layoutTweens.push_back(UITweens::AnchoredY(*m_bottomContainer, 0.0f, 0.7f));
    if (m_bagCountCanvasGr)
        m_layoutTweens.push_back(UITweens::Alpha(*m_bagCountCanvasGr, 0.0f, 0.3f));
    if (m_modalImg)
        m_layoutTweens.push_back(UITweens::Alpha(*m_modalImg, 0.5f, 1.0f));
}

// ---------------------------------------------------------------------------- payout

void MoneyBonusPanel::OnClickVIPCollect() {
    // Once CollectCR has closed the lock, further taps end here and the sum is not paid again.
    if (!CanClick())
        return;
    StartRoutine(CollectCR());
}

// Locks the button and pays before the first wait. What follows is display and the way back, so a
// routine stopped halfway leaves the payment intact.
Engine::Routine MoneyBonusPanel::CollectCR() {
    SetCanClick(false);
    // The ledger receives the sum and the multiplier separately; this product serves the label's
    // countdown.
    const float coin = COLLECT_MULTIPLIER * m_totalMoney;
    Ledger::Pay(m_totalMoney, COLLECT_MULTIPLIER);
    if (m_VIPCollectBtn) {
        // Off and on again: the button plays its entrance once more.
        m_VIPCollectBtn->gameObject().SetActive(false);
        m_VIPCollectBtn->gameObject().SetActive(true);
    }
    Zibbet::UI::UICoinBurst* ps = m_collectPSs[2].get();
    if (ps)
        ps->Play();
    Zibbet::UI::PayoutCountDown countDown(m_VIPCollectBtn.get(), coin, COUNT_DOWN_SECONDS);
    // The frame is awaited before the tick, so each tick uses the time of the frame it runs in.
    // The loop ends when Tick returns false.
    do
        co_await Engine::NextFrame();
    while (countDown.Tick(Engine::Time::deltaTime()));
    if (ps)
        ps->Stop();
    co_await Engine::WaitForSeconds(CLOSE_DELAY);
    FXManager* fader = FXManager::Instance();
    // Without a fader there is no signal to wait for, and waiting would leave the player on a
    // locked panel.
    if (!fader) {
        Engine::Log::Warning("MoneyBonusPanel - no screen fade: back to the menu at once");
        OnFadeInFinishedGetBackToMainPanel();
        co_return;
    }
    // The panel stays up under the cover; one taken down meanwhile does not go back twice.
    Engine::RoutineSignal covered = fader->FadeIn();
    co_await covered;
    OnFadeInFinishedGetBackToMainPanel();
}

// Called with the screen covered when there is a fader, so the change of panels is not seen.
// FadeOut comes last for that reason, and it runs even when the UI manager is missing, since the
// cover would otherwise stay up.
void MoneyBonusPanel::OnFadeInFinishedGetBackToMainPanel() {
    if (UIManager())
        MainPanel::ReturnToMenu(*UIManager());
    else
        Engine::Log::Error("MoneyBonusPanel - no UI manager to return to the menu with");
    if (FXManager* fader = FXManager::Instance())
        fader->FadeOut();
}

} // namespace Zibbet::Scene::MainScene::UI
