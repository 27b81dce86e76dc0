/*
 * Draws one calendar cell and switches its look by state. BuildLayout creates the parts,
 * Initialize writes the day and prize into them, and Refresh shows the glow, tick and arrow that
 * fit the current state. The owner sets `day` and `reward` before Initialize and `state` before
 * Refresh, as neither method works them out.
 */
#include "screens/missions/DailyRewardUI.h"

#include "ui/UILayout.h"
#include "ui/UISprites.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {
// Shared by the rim of the claimable day and its arrow, so the two match.
constexpr glm::vec4 GLOW{1.0f, 0.80f, 0.20f, 1.0f};
constexpr glm::vec4 TICK{0.18f, 0.72f, 0.35f, 1.0f};
constexpr glm::vec4 ARROW_AHEAD{0.70f, 0.74f, 0.82f, 1.0f};
constexpr glm::vec4 COIN{1.0f, 0.78f, 0.16f, 1.0f};
}

void DailyRewardUI::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout glow = layout.Child("Available");
    // The negative inset makes the glow reach 14 units past the cell on each side. The face is
    // added after it and covers the middle, leaving a bright rim.
    glow.Fill(-14.0f);
    glow.AsPanel(GLOW, 44.0f);
    rewardAvailable = &glow.object();
    layout.Panel("Face", style.cardInset, 34.0f);
    UILayout dayLabel = layout.Child("Day");
    dayLabel.Place({0.5f, 1.0f}, {0.0f, -20.0f}, {300.0f, 70.0f});
    textDay = &dayLabel.AsLabel("Day 1", TextStyle::Heading, style.darkText);
    UILayout image = layout.Child("Image");
    image.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    imageReward = &image.object().AddComponent<Engine::UI::Image>();
    imageReward->preserveAspect = true;
    UILayout amount = layout.Child("Reward");
    amount.Place({0.5f, 0.0f}, {0.0f, 20.0f}, {300.0f, 64.0f});
    textReward = &amount.AsLabel("", TextStyle::Body, style.darkText);
    UILayout claimed = layout.Child("Claimed");
    // Covers the whole cell with white at 55 percent, so a claimed day looks faded but its prize
    // can still be made out.
    claimed.Fill();
    claimed.AsPanel(glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), 34.0f);
    UILayout tick = claimed.Child("Tick");
    tick.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    // A radius of 65 on a 130 square makes a circle.
    tick.AsPanel(TICK, 65.0f);
    tick.Label("Mark", "\u2713", TextStyle::Title, style.lightText);
    rewardClaimed = &claimed.object();
    UILayout arrow = layout.Child("Arrow");
    arrow.Place({1.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 44.0f});
    rightIcon = &arrow.object().AddComponent<Engine::UI::Image>();
    // Refresh uses index 0 for days that are not claimable and index 1 for the claimable one.
    // Clearing this list is how the owner removes a cell's arrow.
    arrowSprites = {Zibbet::UI::UISprites::PlayMark(44), Zibbet::UI::UISprites::PlayMark(64)};
    rightIcon->sprite = arrowSprites[0];
    rightIcon->color = ARROW_AHEAD;
}

void DailyRewardUI::Initialize(std::shared_ptr<Engine::UI::Sprite> itemIcon) {
    if (textDay)
        textDay->text = "Day " + std::to_string(day);
    // An amount of 1 or more is shown as a number; with less, the unit is the text, so a reward of
    // 0 with unit "SKIN" reads "SKIN".
    if (textReward)
        textReward->text = reward.reward >= 1 ? std::to_string(reward.reward) : reward.unit;
    if (imageReward) {
        // The item's icon wins over the reward's own sprite. With neither, the image object is
        // switched off further down instead of being drawn without a picture.
        imageReward->sprite = itemIcon ? itemIcon : reward.sprite;
        // Coin pictures are drawn white: the cell gives them the coin's gold.
        imageReward->color = itemIcon ? glm::vec4(1.0f) : COIN;
        imageReward->gameObject().SetActive(imageReward->sprite != nullptr);
    }
}

// Reads only `state`, so it has to be called again after each change. An unclaimed day that is not
// available yet gets neither glow nor tick.
void DailyRewardUI::Refresh() {
    const bool available = state == DailyRewardState::UNCLAIMED_AVAILABLE;
    const bool claimed = state == DailyRewardState::CLAIMED;
    if (rewardAvailable)
        rewardAvailable->SetActive(available);
    if (rewardClaimed)
        rewardClaimed->SetActive(claimed);
    if (!rightIcon)
        return;
    // The last day leads nowhere: it has no arrows.
    rightIcon->gameObject().SetActive(!claimed && arrowSprites.size() >= 2);
    // Guards the indexing below, since the owner may have emptied the list.
    if (arrowSprites.size() < 2)
        return;
    rightIcon->sprite = arrowSprites[available ? 1 : 0];
    rightIcon->color = available ? GLOW : ARROW_AHEAD;
}

} // namespace Zibbet::Scene::MainScene::UI
