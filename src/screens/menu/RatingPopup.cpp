/*
 * Asks two questions on one card and turns the answers into calls on RatePrompt. OnEnable begins
 * at the like step, a yes there switches to the rate step, and each of the other answers reports
 * one action and closes the popup. The row of stars belongs to neither step and stays visible in
 * both, but it pops only from the rate step until the popup is disabled.
 */
#include "screens/menu/RatingPopup.h"

#include "core/ApplicationManager.h"
#include "core/RatePrompt.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// One step: a question and two answers side by side.
UILayout Step(const UILayout& card, const std::string& name, const std::string& question, const std::string& prefix,
              const std::string& yes, const std::string& no, Engine::Ref<Zibbet::UI::PushButton>& yesButton,
              Engine::Ref<Zibbet::UI::PushButton>& noButton) {
    UILayout step = card.Child(name);
    UILayout text = step.Child("Question");
    text.Place({0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 200.0f});
    text.AsLabel(question, TextStyle::Title, card.style().darkText);
    UILayout row = step.Child("Answers");
    row.Place({0.5f, 0.0f}, {0.0f, 80.0f}, {900.0f, card.style().buttonHeight});
    row.rect().pivot = {0.5f, 0.0f};
    // Both buttons are handed back through the reference parameters. The prefix keeps the object
    // names of the two steps apart: "Like" gives Rating_LikeNoBtn and Rating_LikeYesBtn.
    noButton = &row.Cell("No", 0, 2, 40.0f).Button("Rating_" + prefix + "NoBtn", no, ButtonStyle::Neutral);
    yesButton = &row.Cell("Yes", 1, 2, 40.0f).Button("Rating_" + prefix + "YesBtn", yes, ButtonStyle::Primary);
    return step;
}

} // namespace

void RatingPopup::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout card = layout.Dialog({1040.0f, 820.0f});
    UILayout top = card.Child("Stars");
    top.Place({0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 170.0f});
    top.rect().pivot = {0.5f, 1.0f};
    m_topLayout = &top.object();
    for (int i = 0; i < 5; ++i) {
        UILayout star = top.Child("Star" + std::to_string(i));
        // The anchors run from 0.1 to 0.9 in steps of 0.2, which in a row 900 wide puts the stars
        // 180 apart and leaves 30 between neighbours of 150.
        star.Place({0.1f + 0.2f * static_cast<float>(i), 0.5f}, glm::vec2(0.0f), {150.0f, 150.0f});
        auto& image = star.object().AddComponent<Engine::UI::Image>();
        image.sprite = ProceduralSprites::Star(150);
        image.color = style.coin;
        image.raycastTarget = false;
    }
    // The layout returned by Step is a temporary; what is kept is the address of the game object
    // it refers to.
    m_likeLayout = &Step(card, "Like", "DO YOU LIKE\nTHE GAME?", "Like", "YES!", "NOT REALLY", m_yesLikeButton,
                         m_noLikeButton)
                        .object();
    m_rateLayout = &Step(card, "Rate", "RATE US\n5 STARS?", "Rate", "RATE", "LATER", m_yesRateButton, m_noRateButton)
                        .object();
    UILayout sparkle = card.Child("LikeParticles");
    sparkle.Place({0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 100.0f});
    auto& particles = sparkle.object().AddComponent<Zibbet::UIParticles>();
    particles.m_sprite = ProceduralSprites::Star(40);
    particles.m_color = style.coin;
    particles.m_rate = 12.0f;
    m_likeParticles = &particles;
}

void RatingPopup::Awake() {
    AUIPopup::Awake();
    m_yesLikeButton->onClick.Add(this, &RatingPopup::OpenRatePanel);
    m_noLikeButton->onClick.Add(this, &RatingPopup::NoLikeButtonPressed);
    m_yesRateButton->onClick.Add(this, &RatingPopup::YesRateButtonPressed);
    m_noRateButton->onClick.Add(this, &RatingPopup::NoRateButtonPressed);
}

RatingPopup::RatingPopup() { RatePrompt::Instance().SetWindow(this); }

// Pairs with the constructor, so the prompt is not left pointing at a destroyed popup.
RatingPopup::~RatingPopup() { RatePrompt::Instance().ClearWindow(this); }

void RatingPopup::ShowRatePromptWindow() {
    if (Zibbet::UI::AUIManager* ui = UIManager())
        ui->OpenPopup<RatingPopup>();
}

// Collects the stars in the order BuildLayout created them, which is the order they pop in.
// OpenRatePanel may also call this by hand, so the list is cleared first; otherwise a second run
// would enter every star twice.
void RatingPopup::Start() {
    m_stars.clear();
    const Engine::Transform& top = m_topLayout->transform();
    for (std::size_t i = 0; i < top.childCount(); ++i)
        if (auto* rect = top.GetChild(i).gameObject().GetComponent<Engine::UI::RectTransform>())
            m_stars.push_back(rect);
}

// Both steps are reset here because closing leaves them as they were: a popup closed on the rate
// step would otherwise open there again.
void RatingPopup::OnEnable() {
    AUIPopup::OnEnable();
    m_likeLayout->SetActive(true);
    m_rateLayout->SetActive(false);
    m_likeParticles->gameObject().SetActive(true);
    m_likeParticles->Play();
}

void RatingPopup::OnDisable() {
    // The star sequence loops without end, so nothing but a kill stops it.
    seq.Kill(true);
    AUIPopup::OnDisable();
}

// Reads the step's own flag, which closing does not clear: after an answer on the rate step this
// stays true until the next OnEnable.
bool RatingPopup::onRateStep() const { return m_rateLayout->activeSelf(); }

void RatingPopup::OpenRatePanel() {
    m_likeLayout->SetActive(false);
    m_rateLayout->SetActive(true);
    m_likeParticles->Stop();
    // With an empty list the sequence below would hold nothing but its pause.
    if (m_stars.empty())
        Start();
    seq.Kill(true);
    seq = Engine::Sequence::Create().SetTarget(*this);
    float end = 0.0f;
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        Engine::Transform& star = m_stars[i]->transform();
        // Star i starts i * 0.05 s into the round, shrinks to nothing in 0.1 s and springs back
        // over 1.5 s. The last of five starts at 0.2 and finishes at 1.8, and that is the value
        // left in end.
        const float at = static_cast<float>(i) * 0.05f;
        seq.Insert(at, Engine::Tween::Scale(star, 0.0f, 0.1f));
        seq.Insert(at + 0.1f, Engine::Tween::Scale(star, 1.0f, 1.5f).SetEase(Engine::Ease::OutElastic, 1.3f));
        end = at + 0.1f + 1.5f;
    }
    // The pause sits after the last star has settled, so with five stars a round takes 1.8 + 1.0 =
    // 2.8 s before it repeats.
    seq.Insert(end, Engine::Tween::Interval(1.0f));
    seq.SetLoops(-1);
}

void RatingPopup::YesRateButtonPressed() {
    GameDatas& datas = ApplicationManager::datas();
    // Of all the answers, this is the one that raises the stored count. It is saved before the
    // prompt is told and the popup closes.
    datas.SetRateboxShown(datas.rateboxShown() + 1);
    ApplicationManager::SaveGameDatas();
    RatePrompt::Instance().PositiveAction();
    Close();
}

void RatingPopup::NoLikeButtonPressed() {
    RatePrompt::Instance().NegativeAction();
    Close();
}

void RatingPopup::NoRateButtonPressed() {
    RatePrompt::Instance().NeutralAction();
    Close();
}

void RatingPopup::OnBackAction() {
    // A hidden popup must not answer: its steps keep their own active flags, so without this check
    // one of the branches below would still report an action.
    if (!gameObject().activeInHierarchy())
        return;
    if (m_likeLayout->activeSelf())
        NoLikeButtonPressed();
    else if (m_rateLayout->activeSelf())
        NoRateButtonPressed();
}

void RatingPopup::Update() {
    // The rating popup cannot be closed by the UI manager's back; the platform's back answers it.
    if (Engine::Input::GetKeyDown(Zibbet::UI::AUIManager::BACK_KEY))
        OnBackAction();
}

} // namespace Zibbet::Scene::MainScene::UI
