/*
 * Lets a bot play each distinct money bonus stage at several skills and reports what the targets
 * paid. Run plays all stages on one shared rig through PlayStage and sorts the sums of each stage
 * and skill into a row. Print and ToJson derive their figures from those rows, and the quantiles
 * and the best value are right only while the sums stay in ascending order.
 */
#include "BonusStages.h"

#include "devkit/BotPlayer.h"
#include "devkit/MatchRig.h"
#include "match/CollectibleMoney.h"
#include "match/CornholeMoney.h"
#include "match/GameManager.h"
#include "match/MoneyBonusLevel.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

namespace {

// A stage that has not finished by then is cut off, and what it earned so far still counts as its
// sum.
constexpr double STAGE_TIMEOUT_SECONDS = 60.0;

// One stage from its start to its end with the bot throwing; the sum its targets paid.
float PlayStage(Zibbet::MatchRig& rig, const std::string& stage, float skill) {
    float sum = 0.0f;
    bool finished = false;
    // The handlers capture local variables by reference, so the subscriptions must not outlive
    // this call. They are in place before the level loads, so no payment is missed.
    Engine::Subscription holes = Zibbet::CornholeMoney::OnMoneyEarned.Add([&](float value, glm::vec3) { sum += value; });
    Engine::Subscription pickups = Zibbet::CollectibleMoney::OnMoneyEarned.Add([&](float value, glm::vec3) { sum += value; });
    Engine::Subscription end = MoneyBonusLevel::OnBonusStageFinished.Add([&] { finished = true; });
    rig.manager->LoadLevel(stage, false);
    // The level may take some frames to appear; the bot is created and the match started only
    // after this wait.
    rig.runner.RunUntil([&] { return rig.manager->CurrentLevel() != nullptr; }, 1.0);
    auto& bot = Engine::GameObject::Create("Bot");
    bot.AddComponent<Zibbet::BotPlayer>().skill = skill;
    rig.manager->StartLoadedLevel();
    rig.runner.RunUntil([&] { return finished; }, STAGE_TIMEOUT_SECONDS);
    Engine::Destroy(bot);
    rig.runner.StepFrames(1);
    return sum;
}

} // namespace

double BonusStages::Row::Mean() const {
    // Starting from 0.0 rather than 0 makes the addition run in double; an integer start would cut
    // off the fractions at each step.
    return sums.empty() ? 0.0 : std::accumulate(sums.begin(), sums.end(), 0.0) / static_cast<double>(sums.size());
}

float BonusStages::Row::Quantile(double q) const {
    if (sums.empty())
        return 0.0f;
    // Picks an existing sum without interpolating. With 20 sums, q = 0.75 gives index 15, the
    // sixteenth smallest, and q = 0.5 gives index 10, the upper of the two middle ones. The limit
    // keeps q = 1 on the last element.
    return sums[std::min(sums.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sums.size())))];
}

BonusStages BonusStages::Run(const std::filesystem::path& assetsFolder, int stagesPerRow, std::uint64_t seed) {
    Zibbet::MatchRig rig(assetsFolder, seed);
    BonusStages result;
    result.classicWinCoins = 3 * rig.config.game.softCurrencyGain;
    std::vector<std::string> stages;
    std::set<std::string> seen;
    for (const std::string& name : rig.assets.classicLevels) {
        const Zibbet::LevelDefinition* definition = rig.assets.FindLevelDefinition(name);
        // The set is consulted last, so only bonus stages enter it; a name that recurs in the list
        // is kept once, at its first position.
        if (definition && definition->levelType == Zibbet::LevelType::MoneyBonusLevel && seen.insert(name).second)
            stages.push_back(name);
    }
    for (const std::string& stage : stages)
        for (float skill : SKILLS) {
            Row row{stage, skill, {}};
            for (int i = 0; i < stagesPerRow; ++i) {
                // Seeds depend on i alone, so the same run number starts from the same seed at
                // every stage and skill.
                Engine::Random::Seed(seed + static_cast<std::uint64_t>(i)); // each stage its own draws, whatever ran before
                row.sums.push_back(PlayStage(rig, stage, skill));
            }
            std::sort(row.sums.begin(), row.sums.end());
            result.rows.push_back(std::move(row));
        }
    return result;
}

void BonusStages::Print(std::ostream& out) const {
    out << "Bonus stages, bot player (a classic win pays " << classicWinCoins << " coins)\n";
    out << "stage                skill   mean sum  median   p75   best   mean payout in wins   p75 payout in wins\n";
    for (const Row& row : rows) {
        char line[200];
        // Payout is three times the sum: if a win pays 150 coins, a mean sum of 100 counts as 100
        // * 3 / 150 = 2 wins. A win worth nothing shows 0 instead of dividing by zero.
        const double wins = classicWinCoins > 0 ? 3.0 / classicWinCoins : 0.0;
        std::snprintf(line, sizeof line, "%-20s %5.2f %10.1f %7.0f %5.0f %6.0f %21.1f %20.1f\n", row.stage.c_str(),
                      static_cast<double>(row.skill), row.Mean(), static_cast<double>(row.Quantile(0.5)),
                      static_cast<double>(row.Quantile(0.75)), static_cast<double>(row.sums.empty() ? 0.0f : row.sums.back()),
                      row.Mean() * wins, row.Quantile(0.75) * wins);
        out << line;
    }
}

nlohmann::ordered_json BonusStages::ToJson() const {
    nlohmann::ordered_json json;
    json["classicWinCoins"] = classicWinCoins;
    json["stages"] = nlohmann::ordered_json::array();
    // The sums go out as the targets paid them, without the factor of three that Print applies for
    // its last two columns.
    for (const Row& row : rows)
        json["stages"].push_back({{"stage", row.stage},
                                  {"skill", row.skill},
                                  {"meanSum", row.Mean()},
                                  {"medianSum", row.Quantile(0.5)},
                                  {"p75Sum", row.Quantile(0.75)},
                                  {"sums", row.sums}});
    return json;
}
