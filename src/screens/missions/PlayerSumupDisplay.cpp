/*
 * Builds and fills a compact display of a player's name, rank and flag. Build creates two
 * alternative views under one node, a large name on a canvas group and a row with flag, small name
 * and rank, and keeps references to the parts that change. SetNameRankAndFlag later picks the view
 * by flag index and passes the name through SetText, which writes it to both views, so the hidden
 * one is never out of date.
 */
#include "screens/missions/PlayerSumupDisplay.h"

#include "screens/FederationFlags.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"


namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

std::string ToUpper(const std::string& text) {
    // Names are typed in any script: ICU upper-cases what std::toupper cannot (é → É).
    return Engine::Locale::ToUpper(text);
}

std::string DisplayName(const std::string& name) { return name.empty() ? PlayerSumupDisplay::DEFAULT_NAME : ToUpper(name); }

// Hides neither view; the first SetNameRankAndFlag call decides which one stays visible.
PlayerSumupDisplay& PlayerSumupDisplay::Build(const UILayout& node) {
    const auto& style = node.style();
    PlayerSumupDisplay& display = node.object().AddComponent<PlayerSumupDisplay>();

    UILayout large = node.Child("PlayerName");
    display.m_playerNameCanvasGr = &large.object().AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Text& largeName = large.Label("Name", DEFAULT_NAME, TextStyle::Title, style.lightText);
    largeName.shadow = true;
    largeName.shadowOffset = {0.0f, -6.0f};
    display.m_playerNameTxt = &largeName;

    UILayout row = node.Child("FlagBlock");
    display.m_flagBlock = &row.object();
    UILayout flag = row.Child("Flag");
    flag.Place({0.0f, 0.5f}, {20.0f, 0.0f}, {210.0f, 140.0f});
    flag.rect().pivot = {0.0f, 0.5f};
    flag.Panel("Frame", glm::vec4(1.0f), 18.0f).raycastTarget = false;
    UILayout icon = flag.Child("Icon");
    icon.Fill(8.0f);
    display.m_flagIcon = &icon.object().AddComponent<Engine::UI::Image>();
    display.m_flagIcon->raycastTarget = false;

    UILayout name = row.Child("SmallName");
    // The left inset of 260 clears the flag, which starts at 20 and is 210 wide, so it ends at 230
    // and leaves a gap of 30.
    name.Fill({260.0f, 70.0f, 20.0f, 0.0f});
    display.m_nameTxt = &name.AsLabel(DEFAULT_NAME, TextStyle::Heading, style.lightText, Engine::UI::TextAnchor::MiddleLeft);
    display.m_nameTxt->shadow = true;
    // A long name shrinks onto one line rather than breaking mid-word.
    display.m_nameTxt->wrap = false;
    // The text may shrink to 40% of its normal size, with the fraction dropped: a font size of 72
    // gives a minimum of 28.
    display.m_nameTxt->minSize = static_cast<int>(display.m_nameTxt->fontSize * 0.4f);
    UILayout caption = row.Child("RankCaption");
    caption.Fill({260.0f, 0.0f, 20.0f, 150.0f});
    caption.AsLabel("RANK", TextStyle::Body, style.coin, Engine::UI::TextAnchor::MiddleLeft);
    UILayout rank = row.Child("Rank");
    rank.Fill({445.0f, 0.0f, 20.0f, 150.0f});
    display.m_rankingLvl = &rank.AsLabel("0", TextStyle::Heading, style.coin, Engine::UI::TextAnchor::MiddleLeft);
    return display;
}

void PlayerSumupDisplay::SetNameRankAndFlag(const std::string& name, int rank, int flagIndex, bool isPlayer,
                                            bool isInternational) {
    // Only -1 means that no flag is chosen; index 0 is a real flag and shows the row.
    const bool hasFlag = flagIndex != -1;
    if (m_flagBlock)
        m_flagBlock->SetActive(hasFlag);
    // The large name is hidden through its alpha, so its object stays active, while the flag row
    // is switched off as a whole.
    if (m_playerNameCanvasGr)
        m_playerNameCanvasGr->alpha = hasFlag ? 0.0f : 1.0f;
    if (hasFlag && m_flagIcon) {
        // In the international tournament the player stands for the first nation.
        if (isInternational)
            m_flagIcon->sprite = FederationFlags::MiniSprite(isPlayer ? 0 : flagIndex, true);
        else
            m_flagIcon->sprite = FederationFlags::MiniSprite(flagIndex, false);
    }
    // DisplayName has to come first because SetText has no fallback of its own: an empty name
    // passed straight to it would blank both texts instead of showing the default.
    SetText(DisplayName(name));
    if (m_rankingLvl)
        m_rankingLvl->text = std::to_string(rank);
}

void PlayerSumupDisplay::SetText(const std::string& text) {
    const std::string upper = ToUpper(text);
    if (m_playerNameTxt)
        m_playerNameTxt->text = upper;
    if (m_nameTxt)
        m_nameTxt->text = upper;
}

} // namespace Zibbet::Scene::MainScene::UI
