/*
 * Shows a match's scores and status as two lines of text on a band near the top of the screen.
 * Build creates the objects and keeps references to the two texts; Show and ShowMessage then only
 * rewrite their strings. Both do nothing while the texts don't exist, so calling them before Build
 * is harmless.
 */
#include "MatchOverlay.h"

#include "match/MatchScoreboard.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

// Joins the points with two spaces: 3, 0 and 1 become "3  0  1". A side without bags gets "-", so
// its brackets are not left empty.
std::string BagRow(const std::vector<int>& bags) {
    std::string row;
    for (int points : bags)
        row += (row.empty() ? "" : "  ") + std::to_string(points);
    return row.empty() ? "-" : row;
}

// The anchors span the parent's top edge, so the width is the parent's less 60 while the height is
// 1.5 times the font size, 93 for size 62. A negative y moves the line down.
Text& Line(GameObject& parent, const char* name, float y, float size) {
    auto& object = GameObject::Create(name, &parent.transform());
    auto& rect = RectTransform::Of(object);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {-60.0f, size * 1.5f};
    auto& text = object.AddComponent<Text>();
    text.fontSize = size;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
    text.shadow = true;
    text.wrap = false;
    return text;
}

} // namespace

void MatchOverlay::Build() {
    auto& root = GameObject::Create("MatchOverlay");
    root.AddComponent<Canvas>().sortOrder = 10;
    auto& band = GameObject::Create("Band", &root.transform());
    auto& rect = RectTransform::Of(band);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the pivot on the top edge, the band begins 110 below the top of the screen and ends at
    // 440.
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -110.0f};
    rect.sizeDelta = {-80.0f, 330.0f};
    auto& image = band.AddComponent<Image>();
    image.sprite = ProceduralSprites::RoundedRect(48);
    image.type = Image::Type::Sliced;
    image.color = {0.05f, 0.1f, 0.2f, 0.6f};
    image.raycastTarget = false; // the swipe goes to the game, not to this board
    m_scores = &Line(band, "Scores", -120.0f, 62.0f);
    m_status = &Line(band, "Status", -240.0f, 54.0f);
}

void MatchOverlay::Show(const Zibbet::MatchScoreboard& scoreboard, const std::string& opponentName) {
    if (!m_scores || !m_status)
        return;
    // Side 0 is the player, side 1 the opponent. Totals of 4 and 0 with bags 3 and 1 against none
    // read "You 4  [3  1]     Rival 0  [-]".
    m_scores->text = "You " + std::to_string(scoreboard.total(0)) + "  [" + BagRow(scoreboard.bagScores(0)) +
                     "]     " + opponentName + " " + std::to_string(scoreboard.total(1)) + "  [" +
                     BagRow(scoreboard.bagScores(1)) + "]";
    // Before the first turn the status keeps its message (the search, then the walk to the board).
    if (scoreboard.focusedPlayer() != Zibbet::MatchScoreboard::NO_TURN)
        m_status->text = scoreboard.focusedPlayer() == 0 ? "Your turn: swipe up to throw" : opponentName + " throws";
}

// Replaces the status line only. The text stays until the next message, or until Show runs while a
// player has the turn.
void MatchOverlay::ShowMessage(const std::string& message) {
    if (m_status)
        m_status->text = message;
}
