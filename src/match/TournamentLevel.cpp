/*
 * Sets up a match against the opponent drawn in the player's data and dresses the stadium for it.
 * Awake settles the mode first, because the choice of catalogue and of beaten list both follow
 * from it, then the opponent's index, colour and texture name. SetupLevelEnviro turns these into
 * banner, podium and board materials before the base class wakes. Later calls reuse the same mode
 * and index for the difficulty and the outcome.
 */
#include "match/TournamentLevel.h"

#include "content/FederationInfo.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/Character.h"
#include "match/TournamentRules.h"
#include "match/visuals/FlagPainter.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Zibbet {

namespace {

const std::vector<FederationInfo>& Catalogue(bool international) {
    const auto& assets = ApplicationManager::assets();
    return international ? assets.nationInfos : assets.federationInfos;
}

} // namespace

// The pointer leads into the catalogue's own vector, so it holds only while that vector is not
// resized. An index of -1, as Awake sets for an empty catalogue, gives null.
const FederationInfo* TournamentLevel::Opponent() const {
    const auto& catalogue = Catalogue(m_isInternational);
    if (opponentFederationNationIndex < 0 || opponentFederationNationIndex >= static_cast<int>(catalogue.size()))
        return nullptr;
    return &catalogue[static_cast<std::size_t>(opponentFederationNationIndex)];
}

// Hands out the stored list itself, not a copy, so a change made through the reference changes the
// player's data.
std::vector<std::int32_t>& TournamentLevel::Beaten() const {
    auto& datas = ApplicationManager::datas();
    return m_isInternational ? datas.nationsDefeated() : datas.federationDefeated();
}

void TournamentLevel::Awake() {
    auto& datas = ApplicationManager::datas();
    m_isInternational = datas.tournamentModeIsInternational();
    opponentFederationNationIndex =
        m_isInternational ? datas.lastRndOpponentNationIndex() : datas.lastRndOpponentFederationIndex();
    if (!Opponent()) {
        // A save without a drawn opponent (or one the catalogue no longer holds): play the first
        // entry rather than dress the stadium with nothing.
        Engine::Log::Warning("TournamentLevel - no valid drawn opponent (" + std::to_string(opponentFederationNationIndex) +
                             "); facing the first of the catalogue");
        opponentFederationNationIndex = Catalogue(m_isInternational).empty() ? -1 : 0;
    }
    // Stored before SetupLevelEnviro, which tints the podium with this colour. With no opponent
    // the colour keeps its white default.
    if (const FederationInfo* opponent = Opponent()) {
        m_federationNationColor = opponent->color;
        m_federationNationTexture = opponent->texture;
    }
    SetupLevelEnviro();
    ClassicLevel::Awake();
    if (playerCharacter)
        playerCharacter->isInTournament = true;
    if (opponentCharacter)
        opponentCharacter->isInTournament = true;
}

void TournamentLevel::SetupLevelEnviro() {
    const FederationInfo* opponent = Opponent();
    if (opponent) {
        m_flagTexture = std::make_shared<Engine::Texture>(FlagPainter::Paint(*opponent, 300, 200));
        m_emblemTexture = std::make_shared<Engine::Texture>(FlagPainter::PaintEmblem(*opponent, 256));
    }
    // The flag goes on the second slot of the left banner and the third of the right one.
    const auto flagOn = [this](std::vector<Engine::MeshRenderer*>& banner, std::size_t slot) {
        if (slot < banner.size() && banner[slot] && banner[slot]->material) {
            // Works on a copy, since the material is held by a shared pointer and other renderers
            // may use it too. The slot check lets a banner with too few renderers pass unchanged.
            auto material = std::make_shared<Engine::Material>(*banner[slot]->material);
            material->texture = m_flagTexture;
            banner[slot]->material = material;
        }
    };
    flagOn(leftBanner, 1);
    flagOn(rightBanner, 2);
    for (std::size_t i = 0; i < std::min<std::size_t>(3, m_stadiumPodium.size()); ++i) {
        Engine::MeshRenderer* renderer = m_stadiumPodium[i];
        if (!renderer || !renderer->material)
            continue;
        auto material = std::make_shared<Engine::Material>(*renderer->material);
        // The tint starts from the material's present colour, so a repeated call would scale by
        // the luminance of an already tinted podium instead of the authored one.
        material->color = TournamentRules::PodiumTint(m_federationNationColor, material->color);
        renderer->material = material;
    }
    if (opponent)
        m_boardSprite = opponent->boardSprite;
    if (m_boardEmblem && m_boardEmblem->material) {
        auto material = std::make_shared<Engine::Material>(*m_boardEmblem->material);
        material->texture = m_emblemTexture;
        m_boardEmblem->material = material;
        // Without an opponent no badge is painted, and the emblem's object is hidden.
        m_boardEmblem->gameObject().SetActive(m_emblemTexture != nullptr);
    }
}

void TournamentLevel::SendStartEvent() {
    const bool international = ApplicationManager::datas().tournamentModeIsInternational();
    Moxitune::MXAnalytics::NewDesignEvent(international ? "StartTournament-International" : "StartTournament-National",
                                          static_cast<float>(opponentFederationNationIndex));
}

ClassicLevel::LevelDifficulty TournamentLevel::GetDifficulty() {
    // Only the length of the beaten list counts: 6 entries give Pro, whichever opponents they are.
    return TournamentRules::Difficulty(Beaten().size());
}

void TournamentLevel::OnLevelWon() {
    if (playerCharacter)
        playerCharacter->LaunchWinAnimation();
    if (opponentCharacter)
        opponentCharacter->LaunchLooseAnimation();
}

void TournamentLevel::DescribeOutcome(MatchOutcome& outcome) const {
    // The base fills the outcome first, so it cannot overwrite the mode set after it.
    ClassicLevel::DescribeOutcome(outcome);
    outcome.international = m_isInternational;
}

} // namespace Zibbet
