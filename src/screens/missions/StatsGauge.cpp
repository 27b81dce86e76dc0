/*
 * Shows progress towards a goal as a bar with three states: locked, claimable and all done.
 * BuildLayout creates the parts for all three states at once and keeps references to them, and
 * UpdateGauge then switches them on or off and sets the counter and the fill. A click on the claim
 * button is only passed on through onClickRvUnlock; the gauge keeps no progress of its own, so its
 * look changes when the owner calls UpdateGauge again.
 */
#include "screens/missions/StatsGauge.h"

#include "ui/PushButton.h"
#include "ui/UILayout.h"
#include "ui/UISprites.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <sstream>

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {
constexpr glm::vec4 TRACK_BACK{0.84f, 0.87f, 0.94f, 1.0f};
constexpr glm::vec4 LOCK{0.50f, 0.55f, 0.66f, 1.0f};
constexpr glm::vec4 DONE{0.18f, 0.72f, 0.35f, 1.0f};

// The decimal text of a counter: whole numbers without a fraction.
std::string Decimal(float value) {
    // A value of 12 prints as "12" and 2.5 as "2.5". The size limit keeps the cast within the
    // range of long long; larger values, infinity and NaN go to the stream as floats.
    std::ostringstream text;
    if (std::floor(value) == value && std::fabs(value) < 1e15f)
        text << static_cast<long long>(value);
    else
        text << value;
    return text.str();
}
} // namespace

// The title is the visible text, while the name serves only to name the claim button's object, so
// each track's button can be told apart.
void StatsGauge::BuildLayout(UILayout& layout, const std::string& name, const std::string& title,
                             std::shared_ptr<Engine::UI::Sprite> icon, const glm::vec4& colour) {
    const auto& style = layout.style();
    layout.Panel("Back", style.card, 40.0f);
    UILayout badge = layout.Child("Badge");
    badge.Place({0.0f, 0.5f}, {30.0f, 0.0f}, {170.0f, 170.0f});
    badge.rect().pivot = {0.0f, 0.5f};
    // A radius of 85 is half the side of 170, which turns the square panel into a circle.
    badge.AsPanel(colour, 85.0f);
    UILayout iconNode = badge.Child("Icon");
    iconNode.Fill(20.0f);
    auto& image = iconNode.object().AddComponent<Engine::UI::Image>();
    image.sprite = std::move(icon);
    image.preserveAspect = true;
    UILayout titleNode = layout.Child("Title");
    titleNode.Place({0.0f, 1.0f}, {230.0f, -24.0f}, {560.0f, 80.0f});
    titleNode.rect().pivot = {0.0f, 1.0f};
    titleNode.AsLabel(title, TextStyle::Heading, style.darkText, Engine::UI::TextAnchor::MiddleLeft);

    UILayout bar = layout.Child("Bar");
    bar.Place({0.0f, 0.0f}, {230.0f, 36.0f}, {560.0f, 90.0f});
    bar.rect().pivot = {0.0f, 0.0f};
    bar.AsPanel(TRACK_BACK, 45.0f);
    UILayout fillNode = bar.Child("Fill");
    fillNode.Fill();
    // With the pivot on the left edge, scaling x makes the fill grow rightwards from the start of
    // the bar; a centred pivot would make it spread both ways.
    fillNode.rect().pivot = {0.0f, 0.5f};
    fillNode.AsPanel(colour, 45.0f);
    m_gaugeRect = &fillNode.rect();
    m_gaugeRect->scale = {0.0f, 1.0f};
    // The counter belongs to the bar and not to the fill, whose horizontal scale would squash the
    // digits.
    m_valueTxt = &bar.Label("Value", "0/0", TextStyle::Body, style.darkText);

    UILayout lock = layout.Child("Lock");
    lock.Place({1.0f, 0.5f}, {-40.0f, 0.0f}, {180.0f, 180.0f});
    lock.rect().pivot = {1.0f, 0.5f};
    m_lockGO = &lock.object();
    UILayout shackle = lock.Child("Shackle");
    shackle.Place({0.5f, 0.5f}, {0.0f, 40.0f}, {84.0f, 96.0f});
    shackle.object().AddComponent<Engine::UI::Image>().sprite = Engine::UI::ProceduralSprites::RoundedFrame(40, 14);
    shackle.object().GetComponent<Engine::UI::Image>()->color = LOCK;
    UILayout body = lock.Child("Body");
    body.Place({0.5f, 0.5f}, {0.0f, -24.0f}, {120.0f, 96.0f});
    body.AsPanel(LOCK, 20.0f);

    // The full state covers the bar with a full one of its own, whatever the fill showed before.
    UILayout full = layout.Child("Full");
    full.Fill();
    m_fullGaugeGO = &full.object();
    UILayout fullBar = full.Child("FullBar");
    // Position, size and pivot repeat those of "Bar", so the two must be changed together or the
    // full bar no longer covers the one below.
    fullBar.Place({0.0f, 0.0f}, {230.0f, 36.0f}, {560.0f, 90.0f});
    fullBar.rect().pivot = {0.0f, 0.0f};
    fullBar.AsPanel(colour, 45.0f);
    m_fullValueTxt = &fullBar.Label("Value", "", TextStyle::Body, style.lightText);
    UILayout button = full.Child(name + "_ClaimBtn");
    button.Place({1.0f, 0.5f}, {-30.0f, 0.0f}, {300.0f, 150.0f});
    button.rect().pivot = {1.0f, 0.5f};
    m_RVbtn = &button.AsButton("CLAIM", ButtonStyle::Gold);
    m_RVbtn->m_isBouncing = true;
    UILayout adIcon = button.Child("AdIcon");
    adIcon.Place({0.0f, 1.0f}, {10.0f, -10.0f}, {56.0f, 56.0f});
    adIcon.object().AddComponent<Engine::UI::Image>().sprite = Zibbet::UI::UISprites::PlayMark(56);
    m_RVIconGOs.emplace_back(&adIcon.object());

    UILayout done = layout.Child("AllDone");
    done.Place({1.0f, 0.5f}, {-40.0f, 0.0f}, {170.0f, 170.0f});
    done.rect().pivot = {1.0f, 0.5f};
    done.AsPanel(DONE, 85.0f);
    done.Label("Mark", "\u2713", TextStyle::Title, style.lightText);
    m_allDoneGO = &done.object();
}

void StatsGauge::Awake() {
    if (m_RVbtn)
        m_RVbtn->onClick.Add(this, &StatsGauge::OnClickClaim);
}

void StatsGauge::OnDestroy() {
    if (m_RVbtn)
        m_RVbtn->onClick.Remove(this, &StatsGauge::OnClickClaim);
}

// Reads the share back from the fill's scale. The claimable state leaves that scale alone, so a
// gauge that goes from 40/50 to 50/50 still reports 0.8 here.
float StatsGauge::fill() const { return m_gaugeRect ? m_gaugeRect->scale.x : 0.0f; }

// The flag says whether a goal is still open. With one open, 12 of 50 shows "12/50", the lock and
// a fill of 0.24, while 60 of 50 shows "50/50" and the claim button. Without one, max is ignored
// and the done mark appears. Each branch sets all three state objects, so calls may come in any
// order.
void StatsGauge::UpdateGauge(float current, float max, bool asTargetGiftAvailable) {
    for (const auto& icon : m_RVIconGOs)
        if (icon)
            icon->SetActive(false);
    auto setActive = [](const Engine::Ref<Engine::GameObject>& object, bool active) {
        if (object)
            object->SetActive(active);
    };
    if (asTargetGiftAvailable) {
        setActive(m_allDoneGO, false);
        // A reached goal reads as reached ("50/50"), not as more than the goal it counted towards.
        if (m_valueTxt)
            m_valueTxt->text = Decimal(std::min(current, max)) + "/" + Decimal(max);
        if (current >= max) {
            setActive(m_fullGaugeGO, true);
            setActive(m_lockGO, false);
            // Copies the counter just written, so both bars show the same text.
            if (m_fullValueTxt)
                m_fullValueTxt->text = m_valueTxt ? m_valueTxt->text : std::string();
        } else {
            setActive(m_lockGO, true);
            setActive(m_fullGaugeGO, false);
            // The test on max avoids a division by zero, and the clamp turns a negative count into
            // an empty bar.
            const float share = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
            if (m_gaugeRect)
                m_gaugeRect->scale = {share, 1.0f};
        }
        return;
    }
    // With no goal left to measure against, the counter shows the bare total, such as "75", and
    // the fill is emptied below.
    if (m_valueTxt)
        m_valueTxt->text = Decimal(current);
    setActive(m_lockGO, false);
    setActive(m_allDoneGO, true);
    setActive(m_fullGaugeGO, false);
    if (m_gaugeRect)
        m_gaugeRect->scale = {0.0f, 1.0f};
}

} // namespace Zibbet::Scene::MainScene::UI
