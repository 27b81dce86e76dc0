/*
 * Shows the daily rewards calendar and turns taps into calls on the DailyRewards component beside
 * it. Build assembles both on one object, and Awake subscribes to the logic's initialize and claim
 * events. OnInitialize fills the cells, starts the periodic checks and may open the calendar;
 * UpdateUI then derives the cell states and buttons from availableReward and lastReward. After a
 * claim, OnClaimPrize shows the prize panel, and closing that panel closes the calendar unless
 * keepOpen is set.
 */
#include "screens/missions/DailyRewardsInterface.h"

#include "content/ItemIconFactory.h"
#include "core/ApplicationManager.h"
#include "core/DailyRewards.h"
#include "match/GameManager.h"
#include "screens/missions/DailyRewardUI.h"
#include "screens/missions/OnDailyRewardClaimPrize.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"
#include "ui/UIStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::PlayerPrefs;
using Zibbet::DailyRewards;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::PushButton;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using State = DailyRewardUI::DailyRewardState;

namespace {
constexpr glm::vec2 CARD_SIZE{1140.0f, 2040.0f};
constexpr glm::vec2 CELL_SIZE{300.0f, 360.0f};
// Size plus gap gives the grid its pitch: 300 + 70 = 370 across and 360 + 50 = 410 down.
constexpr float CELL_GAP_X = 70.0f;
constexpr float CELL_GAP_Y = 50.0f;
constexpr float GRID_TOP = 300.0f;
constexpr int ICON_SIZE = 256;

// A missing item yields no icon, and the cell then falls back to the reward's own sprite.
std::shared_ptr<Engine::UI::Sprite> IconOf(const Zibbet::UnlockableContentPtr& item) {
    return item ? Zibbet::ItemIconFactory::Icon(*item, ICON_SIZE) : nullptr;
}
} // namespace

DailyRewardsInterface& DailyRewardsInterface::Build(bool debug, int instanceId) {
    Engine::ConstructionScope scope; // everything wakes with its fields filled
    Engine::GameObject& root = Engine::GameObject::Create("DailyRewards");
    Engine::UI::RectTransform::Of(root);
    root.AddComponent<Engine::UI::Canvas>().sortOrder = SORT_ORDER;
    DailyRewards& logic = root.AddComponent<DailyRewards>();
    // Without a loadable authored file the built-in rewards are used. Either way the list is
    // settled before the layout asks for the number of days.
    if (!logic.LoadAuthored(Engine::AssetsFolder::Path() / DailyRewards::AUTHORED_FILENAME))
        logic.rewards = DailyRewards::DefaultRewards();
    logic.instanceId = instanceId;
    // From here on this field holds the finished key. OnInitialize uses it as it is, whereas
    // NOT_FIRST_TIME_GAME_OPEN goes through Key at each use.
    logic.POPUP_TRIGGERED = logic.Key(logic.POPUP_TRIGGERED);
    root.AddComponent<OnDailyRewardClaimPrize>().dailyRewards = &logic;
    DailyRewardsInterface& screen = root.AddComponent<DailyRewardsInterface>();
    screen.dailyRewards = &logic;
    // Set before BuildLayout, which reads it to show or hide the debug panel.
    screen.isDebug = debug;
    UILayout layout(root);
    layout.Fill();
    screen.BuildLayout(layout, logic.dayCount());
    return screen;
}

// Returns null when there is no current world, so callers have to check the result.
DailyRewardsInterface* DailyRewardsInterface::Find() {
    return Engine::World::HasCurrent() ? Engine::FindObjectOfType<DailyRewardsInterface>(true) : nullptr;
}

void DailyRewardsInterface::BuildLayout(UILayout& layout, int dayCount) {
    const auto& style = layout.style();
    UILayout screen = layout.Child("Canvas");
    // Show and Hide switch this child and not the root, so the component's own object stays active
    // while the calendar is closed.
    canvas = &screen.object();
    UILayout card = screen.Dialog(CARD_SIZE);
    UILayout title = card.Child("Title");
    title.Place({0.5f, 1.0f}, {0.0f, -50.0f}, {1000.0f, 120.0f});
    title.AsLabel("DAILY REWARDS", TextStyle::Title, style.darkText);
    UILayout due = card.Child("TimeDue");
    due.Place({0.5f, 1.0f}, {0.0f, -170.0f}, {1040.0f, 80.0f});
    textTimeDue = &due.AsLabel(COME_BACK_TEXT, TextStyle::Body, style.mutedText);

    dailyRewardsUI.clear();
    for (int index = 0; index < dayCount; ++index) {
        const int row = index / CELLS_PER_ROW;
        // The last row may be shorter, and its cells are centred by their own count. With 7 days
        // and, say, 3 to a row, day 7 has inRow 1 and column 0, so it stands in the middle, while
        // day 1 has column -1 and x = -370.
        const int inRow = std::min(CELLS_PER_ROW, dayCount - row * CELLS_PER_ROW);
        const float column = static_cast<float>(index % CELLS_PER_ROW) - static_cast<float>(inRow - 1) / 2.0f;
        UILayout cell = card.Child("Day" + std::to_string(index + 1));
        cell.Place({0.5f, 1.0f},
                   {column * (CELL_SIZE.x + CELL_GAP_X), -GRID_TOP - static_cast<float>(row) * (CELL_SIZE.y + CELL_GAP_Y)},
                   CELL_SIZE);
        DailyRewardUI& ui = cell.object().AddComponent<DailyRewardUI>();
        ui.BuildLayout(cell);
        dailyRewardsUI.emplace_back(&ui);
    }
    // An arrow leads to the next cell beside it: none after the last day, nor at the end of a
    // row, where the next day starts the row below.
    for (std::size_t index = 0; index < dailyRewardsUI.size(); ++index)
        if (index + 1 == dailyRewardsUI.size() || index % CELLS_PER_ROW == CELLS_PER_ROW - 1)
            dailyRewardsUI[index]->arrowSprites.clear();

    auto place = [&](const char* name, const char* text, ButtonStyle buttonStyle, float y, glm::vec2 size) {
        UILayout node = card.Child(name);
        node.Place({0.5f, 0.0f}, {0.0f, y}, size);
        return &node.AsButton(text, buttonStyle);
    };
    // The claim and early-claim buttons share one place, and the close button nearly the same one.
    // UpdateUI chooses between them: claim when a prize is due, early claim when none is due and
    // lastReward is 5, close when none is due otherwise.
    buttonClaim = place("DailyRewards_ClaimBtn", "CLAIM", ButtonStyle::Primary, 210.0f, {760.0f, 180.0f});
    buttonClaim->m_isBouncing = true;
    buttonClaimVideo = place("DailyRewards_ClaimVideoBtn", "CLAIM NOW", ButtonStyle::Gold, 210.0f, {760.0f, 180.0f});
    buttonClaimVideo->m_isShining = true;
    buttonClose = place("DailyRewards_CloseBtn", "CLOSE", ButtonStyle::Neutral, 230.0f, {560.0f, 140.0f});
    buttonLoseIt = place("DailyRewards_LoseItBtn", "NO THANKS", ButtonStyle::Neutral, 60.0f, {520.0f, 120.0f});
    buttonQuit = &card.CloseButton("DailyRewards_QuitBtn");

    UILayout prize = screen.Child("PanelReward");
    panelReward = &prize.object();
    UILayout prizeCard = prize.Dialog({940.0f, 1180.0f});
    UILayout got = prizeCard.Child("Text");
    got.Place({0.5f, 1.0f}, {0.0f, -80.0f}, {860.0f, 200.0f});
    textReward = &got.AsLabel("", TextStyle::Title, style.darkText);
    UILayout glow = prizeCard.Child("Glow");
    glow.Place({0.5f, 0.5f}, {0.0f, 40.0f}, {520.0f, 520.0f});
    glow.AsPanel(glm::vec4(1.0f, 0.85f, 0.35f, 0.55f), 260.0f);
    UILayout image = prizeCard.Child("Image");
    image.Place({0.5f, 0.5f}, {0.0f, 40.0f}, {420.0f, 420.0f});
    imageReward = &image.object().AddComponent<Engine::UI::Image>();
    imageReward->preserveAspect = true;
    UILayout collect = prizeCard.Child("DailyRewards_CloseRewardBtn");
    collect.Place({0.5f, 0.0f}, {0.0f, 70.0f}, {640.0f, 170.0f});
    buttonCloseReward = &collect.AsButton("COLLECT", ButtonStyle::Gold);
    // Stays hidden until OnClaimPrize has a prize to show.
    panelReward->SetActive(false);

    UILayout debugPanel = screen.Child("PanelDebug");
    debugPanel.Place({0.5f, 0.0f}, {0.0f, 30.0f}, {1100.0f, 120.0f});
    panelDebug = &debugPanel.object();
    buttonAdvanceDay = &debugPanel.Cell("AdvanceDay", 0, 3, 20.0f).AsButton("+1 DAY", ButtonStyle::Secondary);
    buttonReset = &debugPanel.Cell("Reset", 1, 3, 20.0f).AsButton("RESET", ButtonStyle::Danger);
    buttonReloadScene = &debugPanel.Cell("Reload", 2, 3, 20.0f).AsButton("RELOAD", ButtonStyle::Secondary);
    panelDebug->SetActive(isDebug);
    // The calendar starts closed; Show is what opens it.
    canvas->SetActive(false);
}

// Accepts a null button, so a layout that lacks one of them still wakes.
void DailyRewardsInterface::Wire(PushButton* button, void (DailyRewardsInterface::*handler)()) {
    if (button)
        button->onClick.Add(this, handler);
}

void DailyRewardsInterface::Unwire(PushButton* button, void (DailyRewardsInterface::*handler)()) {
    if (button)
        button->onClick.Remove(this, handler);
}

void DailyRewardsInterface::Awake() {
    // Build sets this reference already; the lookup covers a component that was added without it.
    if (!dailyRewards)
        dailyRewards = GetComponent<DailyRewards>();
    if (dailyRewards) {
        dailyRewards->onInitialize.Add(this, &DailyRewardsInterface::OnInitialize);
        dailyRewards->onClaimPrize.Add(this, &DailyRewardsInterface::OnClaimPrize);
    }
    Wire(buttonClaim.get(), &DailyRewardsInterface::OnClickClaim);
    Wire(buttonClaimVideo.get(), &DailyRewardsInterface::OnClickClaimVideo);
    Wire(buttonCloseReward.get(), &DailyRewardsInterface::OnClickCloseReward);
    Wire(buttonLoseIt.get(), &DailyRewardsInterface::Hide);
    Wire(buttonClose.get(), &DailyRewardsInterface::Hide);
    Wire(buttonQuit.get(), &DailyRewardsInterface::Hide);
    Wire(buttonAdvanceDay.get(), &DailyRewardsInterface::OnClickAdvanceDay);
    Wire(buttonReset.get(), &DailyRewardsInterface::OnClickReset);
    Wire(buttonReloadScene.get(), &DailyRewardsInterface::OnClickReloadScene);
}

// Mirrors Awake pair by pair. A handler added there has to be removed here too, or the event could
// still call a destroyed screen.
void DailyRewardsInterface::OnDestroy() {
    if (dailyRewards) {
        dailyRewards->onInitialize.Remove(this, &DailyRewardsInterface::OnInitialize);
        dailyRewards->onClaimPrize.Remove(this, &DailyRewardsInterface::OnClaimPrize);
    }
    Unwire(buttonClaim.get(), &DailyRewardsInterface::OnClickClaim);
    Unwire(buttonClaimVideo.get(), &DailyRewardsInterface::OnClickClaimVideo);
    Unwire(buttonCloseReward.get(), &DailyRewardsInterface::OnClickCloseReward);
    Unwire(buttonLoseIt.get(), &DailyRewardsInterface::Hide);
    Unwire(buttonClose.get(), &DailyRewardsInterface::Hide);
    Unwire(buttonQuit.get(), &DailyRewardsInterface::Hide);
    Unwire(buttonAdvanceDay.get(), &DailyRewardsInterface::OnClickAdvanceDay);
    Unwire(buttonReset.get(), &DailyRewardsInterface::OnClickReset);
    Unwire(buttonReloadScene.get(), &DailyRewardsInterface::OnClickReloadScene);
}

// Tells what the last CheckRewards found, without looking at the date again; the logic's own
// isRewardAvailable is the one CheckDateDifference asks.
bool DailyRewardsInterface::IsRewardAvailable() const { return dailyRewards && dailyRewards->availableReward > 0; }

bool DailyRewardsInterface::isShown() const { return canvas && canvas->activeSelf(); }

// Only switches the canvas on and logs it. Callers refresh the cells and buttons beforehand, and a
// second call while open does nothing.
void DailyRewardsInterface::Show() {
    if (!canvas || canvas->activeSelf())
        return;
    canvas->SetActive(true);
    Engine::Log::Info("DailyRewards - the calendar opens" +
                      (IsRewardAvailable() ? ", day " + std::to_string(dailyRewards->availableReward) + " due"
                                           : std::string(", nothing due")));
}

void DailyRewardsInterface::Hide() {
    if (!canvas || !canvas->activeSelf())
        return;
    canvas->SetActive(false);
    Engine::Log::Info("DailyRewards - the calendar closes");
}

// Gives UpdateUI a known starting point. This matters most for the close button, which UpdateUI
// leaves untouched while lastReward is 5. The quit button is not in the list because UpdateUI sets
// it every time.
void DailyRewardsInterface::HideButtons() {
    for (PushButton* button : {buttonClaimVideo.get(), buttonClaim.get(), buttonLoseIt.get(), buttonClose.get()})
        if (button)
            button->gameObject().SetActive(false);
}

// Gives each cell its day, its reward and, for item prizes, an icon. It has to run before
// UpdateUI: a cell's day starts at 0, which would match an availableReward of 0 and make a prize
// look due.
void DailyRewardsInterface::SetDailyRewardsUI() {
    if (!dailyRewards)
        return;
    Zibbet::GameManager* manager = Zibbet::GameManager::Instance();
    if (!manager)
        Engine::Log::Warning("DailyRewardsInterface - no game manager: the item days show no item");
    // Takes the smaller count, so neither a missing cell nor a missing reward is reached.
    const int days = std::min(dailyRewards->dayCount(), static_cast<int>(dailyRewardsUI.size()));
    for (int day = 1; day <= days; ++day) {
        DailyRewardUI* cell = dailyRewardsUI[static_cast<std::size_t>(day - 1)].get();
        if (!cell)
            continue;
        cell->day = day;
        cell->reward = dailyRewards->GetReward(day);
        std::shared_ptr<Engine::UI::Sprite> icon;
        const std::string& unit = cell->reward.unit;
        // The unit strings select the item kind and must match those in OnClaimPrize, which takes
        // its icons from the same unlockable fields passed here. Any other unit leaves the icon
        // empty.
        if (manager) {
            if (unit == "SKIN")
                icon = IconOf(manager->NextUnlockableContent(UnlockableContentType::CHARACTER, dailyRewards->unlockableCharacter));
            else if (unit == "BOARD")
                icon = IconOf(manager->NextUnlockableContent(UnlockableContentType::BOARD, dailyRewards->unlockableBoard));
            else if (unit == "BAG")
                icon = IconOf(manager->NextUnlockableContent(UnlockableContentType::BAG, dailyRewards->unlockableBag));
            else if (unit == "VIP GIFT")
                icon = IconOf(manager->NextVipUnlockableContent(dailyRewards->unlockableVip));
        }
        // Comes last because Initialize reads the day and reward set above.
        cell->Initialize(icon);
    }
}

void DailyRewardsInterface::OnInitialize() {
    SetDailyRewardsUI();
    if (panelDebug)
        panelDebug->SetActive(isDebug);
    // The event may be raised again, and an old routine left running would double the checks.
    if (m_availability)
        StopRoutine(m_availability);
    m_availability = StartRoutine(AvailabilityChecks());
    // The buttons are cleared first, then UpdateUI switches on those that apply.
    HideButtons();
    UpdateUI();
    // The calendar pops up by itself at most once between two claims, and never on the very
    // first start: the menu opens it then, because a prize is due.
    if (PlayerPrefs::HasKey(dailyRewards->Key(DailyRewards::NOT_FIRST_TIME_GAME_OPEN)) &&
        PlayerPrefs::GetInt(dailyRewards->POPUP_TRIGGERED, 0) == 0) {
        if (dailyRewards->isRewardAvailable() || dailyRewards->keepOpen)
            Show();
        // Written even when nothing was shown, so a start without a due prize also uses up the
        // automatic opening.
        PlayerPrefs::SetInt(dailyRewards->POPUP_TRIGGERED, 1);
    }
    // Written after the test above, which is how the very first start is told apart: the key does
    // not exist yet.
    PlayerPrefs::SetInt(dailyRewards->Key(DailyRewards::NOT_FIRST_TIME_GAME_OPEN), 1);
    // Checked at once because Ticking waits a full period before its first check.
    CheckDateDifference();
    StartTicking();
}

// Replaces a running ticker, so repeated calls leave one routine and start its period afresh.
void DailyRewardsInterface::StartTicking() {
    if (m_ticking)
        StopRoutine(m_ticking);
    m_ticking = StartRoutine(Ticking());
}

Engine::Routine DailyRewardsInterface::Ticking() {
    while (true) {
        co_await Engine::WaitForSecondsRealtime(CHECK_PERIOD);
        CheckDateDifference();
    }
}

// Uses its own shorter or longer first wait, then checks before each further wait, unlike Ticking,
// which waits first.
Engine::Routine DailyRewardsInterface::AvailabilityChecks() {
    co_await Engine::WaitForSecondsRealtime(FIRST_AVAILABILITY_CHECK);
    while (true) {
        CheckIsRewardAvailable();
        co_await Engine::WaitForSecondsRealtime(CHECK_PERIOD);
    }
}

void DailyRewardsInterface::CheckIsRewardAvailable() {
    if (notificationIcon)
        notificationIcon->SetActive(IsRewardAvailable());
}

// Recomputes the rewards and derives everything shown from the result. With lastReward 3 and
// availableReward 4, days 1 to 3 are claimed, day 4 is claimable and later days are not available
// yet. Once day 4 is taken and availableReward is 0, no cell matches and nothing is due.
void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards)
        return;
    DailyRewards& logic = *dailyRewards;
    logic.CheckRewards();
    bool due = false;
    for (const auto& cellRef : dailyRewardsUI) {
        DailyRewardUI* cell = cellRef.get();
        if (!cell)
            continue;
        // Tested first, since the claimable day is also greater than lastReward and would
        // otherwise count as unavailable.
        if (cell->day == logic.availableReward)
            cell->state = State::UNCLAIMED_AVAILABLE;
        else if (cell->day > logic.lastReward)
            cell->state = State::UNCLAIMED_UNAVAILABLE;
        else
            cell->state = State::CLAIMED;
        due = due || cell->state == State::UNCLAIMED_AVAILABLE;
        cell->Refresh();
    }
    // The sixth prize can be taken a day early; the way out comes after a delay.
    if (!due && logic.lastReward == 5) {
        if (buttonClaimVideo)
            buttonClaimVideo->gameObject().SetActive(true);
        // Restarts the delay from zero on each refresh in this state; Update does the counting.
        m_loseItDelayRunning = true;
        m_loseItElapsed = 0.0f;
    }
    // Withdraws the early offer once day 6 is due in the normal way or the run stands at any other
    // day, and stops the delay so that Update cannot bring the button back.
    if (logic.availableReward == 6 || logic.lastReward != 5) {
        if (buttonClaimVideo)
            buttonClaimVideo->gameObject().SetActive(false);
        m_loseItDelayRunning = false;
        if (buttonLoseIt)
            buttonLoseIt->gameObject().SetActive(false);
    }
    if (buttonQuit)
        buttonQuit->gameObject().SetActive(due);
    if (buttonClaim)
        buttonClaim->gameObject().SetActive(due);
    // With lastReward at 5 the close button is left as it is: the delayed "NO THANKS" button is
    // the way out there.
    if (logic.lastReward != 5 && buttonClose)
        buttonClose->gameObject().SetActive(!due);
    // Only the claim text is set here; CheckDateDifference writes the come-back text when nothing
    // is due.
    if (due && textTimeDue)
        textTimeDue->text = CAN_CLAIM_TEXT;
    // Lets CheckDateDifference return early while a prize waits, so the ticker does not rebuild
    // the screen each time.
    readyToClaim = due;
    if (notificationIcon)
        notificationIcon->SetActive(due);
}

void DailyRewardsInterface::Update() {
    // Time counts only while the calendar is visible, so a closed calendar does not use up the
    // delay.
    if (!m_loseItDelayRunning || !isShown())
        return;
    m_loseItElapsed += Engine::Time::deltaTime();
    if (m_loseItElapsed < Zibbet::ApplicationManager::config().game.loseItBtnDelay)
        return;
    // Stopped before the button appears, so this runs once per delay.
    m_loseItDelayRunning = false;
    if (buttonLoseIt)
        buttonLoseIt->gameObject().SetActive(true);
}

// Notices a prize that has become due while the game is running. UpdateUI sets readyToClaim again
// from the cells, so if none of them turns out to be claimable the flag falls back to false and
// the next tick tries again.
void DailyRewardsInterface::CheckDateDifference() {
    if (readyToClaim || !dailyRewards)
        return;
    if (dailyRewards->isRewardAvailable()) {
        readyToClaim = true;
        UpdateUI();
    } else if (textTimeDue) {
        textTimeDue->text = COME_BACK_TEXT;
    }
}

void DailyRewardsInterface::OnClickShowDailyReward() {
    // The buttons and cells are settled before Show, so the calendar does not open with the
    // previous state.
    HideButtons();
    UpdateUI();
    Show();
    CheckDateDifference();
    StartTicking();
}

void DailyRewardsInterface::OnClickClaim() {
    if (!dailyRewards)
        return;
    dailyRewards->ClaimPrize();
    // Cleared before UpdateUI, which sets it again from the new cell states.
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::OnClickClaimVideo() {
    if (!dailyRewards)
        return;
    // Only the sixth day may be taken early; a stale button must not skip any other day.
    dailyRewards->CheckRewards();
    // Goes on only when nothing is due and five days are claimed. In any other case the refresh
    // brings the buttons back in line and nothing is claimed.
    if (dailyRewards->availableReward != 0 || dailyRewards->lastReward != 5) {
        UpdateUI();
        return;
    }
    // Moves the last claim back to yesterday, so that today counts as the next day. The second
    // CheckRewards is needed because the first one left availableReward at 0, and ClaimPrize comes
    // after it.
    dailyRewards->StoreYesterdayAsLastRewardDate();
    readyToClaim = true;
    dailyRewards->CheckRewards();
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

// Handles the logic's claim event, so a normal and an early claim lead to the same prize panel.
// The panel opens over the calendar and stays until OnClickCloseReward.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (!dailyRewards)
        return;
    if (panelReward)
        panelReward->SetActive(true);
    const Zibbet::Reward& reward = dailyRewards->GetReward(day);
    // Amount prizes keep this sprite; the item units below replace it with the item's icon.
    std::shared_ptr<Engine::UI::Sprite> sprite = reward.sprite;
    if (reward.unit == "SKIN")
        sprite = IconOf(dailyRewards->unlockableCharacter);
    else if (reward.unit == "BOARD")
        sprite = IconOf(dailyRewards->unlockableBoard);
    else if (reward.unit == "BAG")
        sprite = IconOf(dailyRewards->unlockableBag);
    else if (reward.unit == "VIP GIFT")
        sprite = IconOf(dailyRewards->unlockableVip);
    if (imageReward) {
        imageReward->sprite = sprite;
        // The reward's own sprite is tinted with the coin colour, while an item's icon is
        // multiplied by white and keeps its own colours.
        imageReward->color = sprite == reward.sprite ? Zibbet::UI::UIStyle::Default().coin : glm::vec4(1.0f);
    }
    // An amount of 200 with unit "COINS" reads "YOU GOT 200 COINS!"; an amount of 0 with unit
    // "SKIN" reads "YOU GOT SKIN!".
    if (textReward)
        textReward->text = reward.reward >= 1 ? "YOU GOT " + std::to_string(reward.reward) + " " + reward.unit + "!"
                                              : "YOU GOT " + reward.unit + "!";
}

void DailyRewardsInterface::OnClickCloseReward() {
    if (panelReward)
        panelReward->SetActive(false);
    // With keepOpen set the player returns to the calendar, and Show does nothing if it is already
    // open.
    if (!dailyRewards || !dailyRewards->keepOpen)
        Hide();
    else
        Show();
    // A run has just ended: the cells show the next run's items.
    if (dailyRewards && dailyRewards->lastReward == 0)
        SetDailyRewardsUI();
}

void DailyRewardsInterface::OnClickAdvanceDay() {
    if (!dailyRewards)
        return;
    // Makes the last claim look a day old; the CheckRewards inside UpdateUI then works out the
    // next day from it.
    dailyRewards->StoreYesterdayAsLastRewardDate();
    UpdateUI();
}

void DailyRewardsInterface::OnClickReset() {
    if (dailyRewards)
        dailyRewards->Reset();
    // Lets CheckDateDifference look again at its next call, which refreshes the cells if a prize
    // is available.
    readyToClaim = false;
}

void DailyRewardsInterface::OnClickReloadScene() {
    Engine::World& world = Engine::World::Current();
    // Loads the active scene again by its build index; without an active scene the tap does
    // nothing.
    if (Engine::Scene* scene = world.activeScene())
        world.LoadScene(scene->buildIndex());
}

} // namespace Zibbet::Scene::MainScene::UI
