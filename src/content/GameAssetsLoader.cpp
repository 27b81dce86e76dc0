/*
 * Builds a complete GameAssets from three JSON documents, logging what it cannot use and putting
 * defaults in its place. The catalogue has to come first: reading it builds the index that
 * resolves rewards and opponents' prizes, and its first bag is the prize of last resort. Level
 * templates are likewise collected before the lists that name them. Unreadable catalogue items and
 * opponents keep their position as placeholders, while faulty levels, money targets and references
 * are dropped.
 */
#include "content/GameAssetsLoader.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <array>
#include <map>
#include <utility>

namespace Zibbet {

namespace {

using nlohmann::json;

// What differs between the content kinds, so that one reading path serves them all. The bag row
// with id classic_red also gives the icon name Icon/bag/classic_red.
struct KindInfo {
    UnlockableContentType type;
    const char* key;    // array of the catalogue document
    const char* prefix; // of references ("bag/classic_red") and template names ("Bag/classic_red")
    const char* templatePrefix;
};

// The prefixes must stay distinct: they keep a bag and a board with the same id apart in the
// reference index.
constexpr std::array<KindInfo, 4> KINDS{{
    {UnlockableContentType::BAG, "bags", "bag", "Bag/"},
    {UnlockableContentType::BOARD, "boards", "board", "Board/"},
    {UnlockableContentType::CHARACTER, "characters", "character", "Character/"},
    {UnlockableContentType::FX, "fxs", "fx", "Fx/"},
}};

void Warn(const std::string& message) { Engine::Log::Warning("GameAssets - " + message); }

// The fallback answers for an absent key, a value that is not a string and an empty string alike.
// An empty result is therefore possible only when the fallback itself is empty, which callers use
// to detect a missing field.
std::string Text(const json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : fallback;
}

float Number(const json& value, float fallback) { return value.is_number() ? value.get<float>() : fallback; }

// Matching is exact, including case. On failure the claim is left untouched, so the caller has to
// set one.
bool ParseClaimType(const std::string& text, ClaimType& claim) {
    static const std::map<std::string, ClaimType> names{{"Shop", ClaimType::Shop}, {"RV", ClaimType::RV},
        {"Tournament", ClaimType::Tournament}, {"Mission", ClaimType::Mission}, {"VIP", ClaimType::VIP}};
    auto it = names.find(text);
    if (it == names.end())
        return false;
    claim = it->second;
    return true;
}

// The result is never empty. A single bad colour becomes white in ParseColor instead of being
// dropped, so the colours after it keep their index.
std::vector<glm::vec4> Colors(const json& value, const std::string& where) {
    std::vector<glm::vec4> colors;
    if (value.is_array())
        for (const auto& entry : value)
            colors.push_back(GameAssetsLoader::ParseColor(entry, where));
    if (colors.empty()) {
        Warn(where + " has no colours; using white");
        colors.emplace_back(1.0f);
    }
    return colors;
}

// An entry that cannot be read keeps its place (positions are save data) as a neutral Mission
// item, which no random draw ever hands out.
UnlockableContentPtr ReadItem(const json& entry, const KindInfo& kind, std::size_t index) {
    auto item = std::make_shared<UnlockableContentScriptable>();
    item->contentType = kind.type;
    const std::string where = std::string(kind.key) + "[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        Warn(where + " is not an object; keeping a locked placeholder in its place");
        item->id = std::string(kind.prefix) + "_" + std::to_string(index);
        item->name = "?";
        item->claimType = ClaimType::Mission;
        item->model.colors.emplace_back(1.0f);
    } else {
        // An entry without an id takes one from its position: index 3 of the bags becomes bag_3. A
        // missing name then shows the id.
        item->id = Text(entry, "id", std::string(kind.prefix) + "_" + std::to_string(index));
        item->name = Text(entry, "name", item->id);
        // A missing claim type arrives here as an empty string, which the parser rejects, so it is
        // handled just like a misspelt one.
        const std::string claim = Text(entry, "claimType", "");
        if (!ParseClaimType(claim, item->claimType)) {
            Warn(where + " has an unknown claim type '" + claim + "'; it stays locked as a Mission item");
            item->claimType = ClaimType::Mission;
        }
        item->model.style = Text(entry, "style", "plain");
        item->model.colors = Colors(entry.value("colors", json()), where);
        // One bad parameter costs only itself; the others are still stored.
        if (auto parameters = entry.find("parameters"); parameters != entry.end() && parameters->is_object())
            for (const auto& [key, value] : parameters->items()) {
                if (value.is_number())
                    item->model.parameters[key] = value.get<float>();
                else
                    Warn(where + " parameter '" + key + "' is not a number; ignored");
            }
    }
    // Set after both branches, so a placeholder gets template and icon names too.
    item->contentToLoad = std::string(kind.templatePrefix) + item->id;
    item->icon = "Icon/" + std::string(kind.prefix) + "/" + item->id;
    return item;
}

// One built-in entry per kind, for a catalogue that lost all of its items.
UnlockableContentPtr DefaultItem(const KindInfo& kind) {
    auto item = std::make_shared<UnlockableContentScriptable>();
    item->id = "default";
    item->name = "Classic";
    item->contentType = kind.type;
    // Unlike the placeholders, the built-in item is a Shop item and so can take part in random
    // draws.
    item->claimType = ClaimType::Shop;
    item->contentToLoad = std::string(kind.templatePrefix) + item->id;
    item->icon = "Icon/" + std::string(kind.prefix) + "/default";
    item->model.style = "plain";
    item->model.colors = {glm::vec4(0.78f, 0.16f, 0.16f, 1.0f), glm::vec4(1.0f)};
    return item;
}

// Fills the catalogues and reward lists of the assets it was given and remembers each item by its
// reference. It keeps only a reference to those assets, so they must outlive it. Lookups know just
// the items registered so far, so Read has to run before anyone else asks.
class CatalogueReader {
public:
    explicit CatalogueReader(GameAssets& assets) : m_assets(assets) {}

    // Every kind is registered before the first reward list is resolved, because a list may name
    // items of any kind. An unusable document is read as an empty object, so the same steps then
    // supply the built-in items.
    void Read(const json& document) {
        const json empty = json::object();
        // Both choices are const objects, so doc refers to one of them without a copy; empty must
        // therefore live as long as doc.
        const json& doc = document.is_object() ? document : empty;
        if (!document.is_object())
            Engine::Log::Error("GameAssets - the content catalogue is missing or not an object; using the built-in items");
        for (const auto& kind : KINDS) {
            auto& catalogue = m_assets.Catalogue(kind.type);
            if (auto it = doc.find(kind.key); it != doc.end() && it->is_array())
                for (std::size_t i = 0; i < it->size(); ++i)
                    Register(catalogue, ReadItem((*it)[i], kind, i), kind);
            // Unreadable entries leave placeholders, so the catalogue is empty only when its key
            // is missing, is not an array or lists nothing.
            if (catalogue.empty()) {
                // When the whole document is unusable, that was already logged once above, so the
                // error per kind is left out.
                if (document.is_object())
                    Engine::Log::Error("GameAssets - catalogue '" + std::string(kind.key) + "' is empty; using a built-in item");
                Register(catalogue, DefaultItem(kind), kind);
            }
        }
        m_assets.enemyCornBagMesh = Text(doc, "enemyCornBagMesh", "Bag/enemy");
        m_assets.onVIPBoughtUnlockableContentScriptableArray = References(doc.value("onVIPBought", json()), "onVIPBought");
        m_assets.onWeeklyVIPUnlockableContentScriptableArray = References(doc.value("onWeeklyVIP", json()), "onWeeklyVIP");
        // The VIP purchase list above may stay empty, but this one may not. The bag catalogue has
        // at least one entry by now, so front() has something to return.
        if (m_assets.onWeeklyVIPUnlockableContentScriptableArray.empty()) {
            Warn("onWeeklyVIP is empty; the calendar's sixth day offers the first bag");
            m_assets.onWeeklyVIPUnlockableContentScriptableArray.push_back(m_assets.unlockableBagScriptableArray.front());
        }
        const json missions = doc.value("missions", json::object());
        // Ties each key under missions to the list it fills; a new mission track needs a row here
        // to be read.
        const std::pair<const char*, UnlockableContentArray*> tracks[] = {
            {"gameWon", &m_assets.gameWonMissionUnlockableContentArray},
            {"throwCount", &m_assets.throwCountMissionUnlockableContentArray},
            {"cornholeCount", &m_assets.cornholeCountMissionUnlockableContentArray},
            {"totalScore", &m_assets.totalScoreMissionUnlockableContentArray},
            {"tournamentDoneCount", &m_assets.tournamentDoneCountMissionUnlockableContentArray},
            {"contentUnlockedCount", &m_assets.contentUnlockedCountMissionUnlockableContentArray},
        };
        // value() throws on JSON that is not an object, so missions of the wrong type are read as
        // null, which gives an empty list without a further warning.
        for (const auto& [key, target] : tracks)
            *target = References(missions.is_object() ? missions.value(key, json()) : json(), std::string("missions.") + key);
    }

    // Gives null for an unknown reference. Registered references contain a slash, so an empty
    // string finds nothing, and ReadOpponents relies on that for entries without a prize.
    UnlockableContentPtr Find(const std::string& reference) const {
        auto it = m_byReference.find(reference);
        return it == m_byReference.end() ? nullptr : it->second;
    }

    // Resolves references in list order and keeps repeats. The result shares the catalogue's own
    // item objects. An absent list arrives as null and is silently empty; any other value that is
    // not an array is warned about.
    UnlockableContentArray References(const json& list, const std::string& where) const {
        UnlockableContentArray found;
        if (!list.is_null() && !list.is_array())
            Warn(where + " is not a list; ignored");
        if (!list.is_array())
            return found;
        for (const auto& entry : list) {
            auto item = entry.is_string() ? Find(entry.get<std::string>()) : nullptr;
            if (item)
                found.push_back(item);
            else
                Warn(where + " names an unknown item " + entry.dump() + "; skipped");
        }
        return found;
    }

private:
    // An item whose reference is already taken still joins the catalogue, because dropping it
    // would shift the positions after it. With two bags called classic_red both keep their places,
    // but bag/classic_red finds the first.
    void Register(UnlockableContentArray& catalogue, UnlockableContentPtr item, const KindInfo& kind) {
        const std::string reference = std::string(kind.prefix) + "/" + item->id;
        // The index takes its copy of the pointer before the move below; the other way round it
        // would store null.
        if (!m_byReference.emplace(reference, item).second)
            Warn("item id '" + reference + "' is used twice; references name the first one");
        catalogue.push_back(std::move(item));
    }

    GameAssets& m_assets;
    std::map<std::string, UnlockableContentPtr> m_byReference;
};

// A tile of the tournament map: two small non-negative whole numbers, else unplaced.
glm::ivec2 MapTile(const json& tile, const std::string& where) {
    constexpr int LARGEST = 64;
    // The type test comes first because get throws on a value such as a string. Comparing in 64
    // bits matters for large input: 4294967297 cut down to 32 bits would become 1 and pass.
    // Accepted values run from 0 to 63.
    const auto valid = [](const json& v) { return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < LARGEST; };
    // A tile that was left out is a normal case, so it gives no warning.
    if (tile.is_null())
        return {-1, -1};
    if (!tile.is_array() || tile.size() != 2 || !valid(tile[0]) || !valid(tile[1])) {
        Warn(where + " has a map tile that is not two small whole numbers; it goes after the others");
        return {-1, -1};
    }
    return {tile[0].get<int>(), tile[1].get<int>()};
}

// Works in two passes: the first reads what the entries say, the second fills the gaps and assigns
// resource names, so placeholders are completed the same way as real opponents. The fallback prize
// must not be null, or an opponent could be left without a prize.
std::vector<FederationInfo> ReadOpponents(const json& list, const std::string& key, const CatalogueReader& catalogue,
                                          const UnlockableContentPtr& fallbackPrize) {
    std::vector<FederationInfo> opponents;
    if (!list.is_array()) {
        Engine::Log::Error("GameAssets - '" + key + "' is missing; the map has a single placeholder opponent");
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            const std::string where = key + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Warn(where + " is not an object; keeping a placeholder in its place");
                opponents.push_back({});
                continue;
            }
            FederationInfo info;
            info.name = Text(entry, "name", "Team " + std::to_string(i + 1));
            info.shortName = Text(entry, "shortName", info.name.substr(0, 3));
            info.color = GameAssetsLoader::ParseColor(entry.value("color", json("#FFFFFF")), where);
            info.flagPattern = Text(entry, "flagPattern", "plain");
            info.flagColors = Colors(entry.value("flagColors", json()), where);
            info.mapTile = MapTile(entry.value("tile", json()), where);
            const std::string prize = Text(entry, "prize", "");
            info.unlockableContent = catalogue.Find(prize);
            // Only a prize that was named but not found is worth a warning; an entry without one
            // quietly gets the fallback below.
            if (!info.unlockableContent && !prize.empty())
                Warn(where + " names an unknown prize '" + prize + "'");
            opponents.push_back(std::move(info));
        }
    }
    // A missing and an empty list both end with one opponent, so the result is never empty.
    if (opponents.empty())
        opponents.push_back({});
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        FederationInfo& info = opponents[i];
        // Text never returned an empty name above, so this matches only placeholders. The one at
        // index 2 becomes Team 3, in short T3.
        if (info.name.empty()) {
            info.name = "Team " + std::to_string(i + 1);
            info.shortName = "T" + std::to_string(i + 1);
        }
        if (info.flagColors.empty())
            info.flagColors.emplace_back(1.0f);
        if (!info.unlockableContent)
            info.unlockableContent = fallbackPrize;
        // Resource names come from the position, not the name: the third nation has
        // Flag/nationInfos/2 and its small flag Flag/nationInfos/2/mini. Moving an entry in the
        // list therefore changes its resource names.
        const std::string resource = "Flag/" + key + "/" + std::to_string(i);
        info.sprite = resource;
        info.texture = resource + "/texture";
        info.miniFlagSprite = resource + "/mini";
        info.boardSprite = resource + "/board";
    }
    return opponents;
}

// Appends the valid targets to the level in list order; an absent list simply adds none.
void ReadMoneyTargets(const json& list, const std::string& where, LevelDefinition& level) {
    if (list.is_null())
        return;
    if (!list.is_array()) {
        Warn(where + " has money targets that are not a list; none placed");
        return;
    }
    static const std::map<std::string, MoneyTargetDefinition::Kind> kinds{{"hole", MoneyTargetDefinition::Kind::Hole},
        {"pickup", MoneyTargetDefinition::Kind::Pickup}, {"bigPickup", MoneyTargetDefinition::Kind::BigPickup}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        // An entry that is not an object becomes a null position, an unknown kind and a value of
        // -1, so the single test below rejects it along with partly filled ones.
        const json position = entry.is_object() ? entry.value("position", json()) : json();
        const auto kind = kinds.find(entry.is_object() ? Text(entry, "kind", "") : "");
        // The fallback of -1 marks a missing or non-numeric value as faulty, while an authored 0
        // is accepted.
        const float value = entry.is_object() ? Number(entry.value("value", json()), -1.0f) : -1.0f;
        // The order of these tests matters: the position is indexed only once it is known to be an
        // array of three.
        if (kind == kinds.end() || !position.is_array() || position.size() != 3 || !position[0].is_number() ||
            !position[1].is_number() || !position[2].is_number() || value < 0.0f) {
            Warn(where + ".moneyTargets[" + std::to_string(i) + "] is not a target with a kind, a position and a value; skipped");
            continue;
        }
        level.moneyTargets.push_back(
            {kind->second, {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()}, value});
    }
}

// Expects an object with a non-empty template, which ReadCampaign checks beforehand. A fault in
// another field is replaced or ignored, so the level itself is still returned.
LevelDefinition ReadLevel(const json& entry, const std::string& where) {
    LevelDefinition level;
    level.templateName = Text(entry, "template", "");
    level.displayName = Text(entry, "name", level.templateName);
    const std::string type = Text(entry, "levelType", "ClassicLevel");
    if (!LevelTypes::Parse(type, level.levelType)) {
        Warn(where + " has an unknown level type '" + type + "'; played as a classic level");
        // Set explicitly so that the outcome does not depend on what the failed parse left in the
        // field.
        level.levelType = LevelType::ClassicLevel;
    }
    level.environment = Text(entry, "environment", "backyard");
    // A colour that is absent keeps the default of LevelDefinition, whereas one that is present
    // but malformed becomes white.
    if (entry.contains("skyTopColor")) level.skyTopColor = GameAssetsLoader::ParseColor(entry["skyTopColor"], where);
    if (entry.contains("skyHorizonColor")) level.skyHorizonColor = GameAssetsLoader::ParseColor(entry["skyHorizonColor"], where);
    if (entry.contains("fogColor")) level.fogColor = GameAssetsLoader::ParseColor(entry["fogColor"], where);
    if (entry.contains("groundColor")) level.groundColor = GameAssetsLoader::ParseColor(entry["groundColor"], where);
    if (entry.contains("lightColor")) level.lightColor = GameAssetsLoader::ParseColor(entry["lightColor"], where);
    // The first number must be strictly smaller than the second, so [50, 50] is refused and the
    // default range stays. The warning is kept for a range that was actually given.
    if (const json range = entry.value("fogRange", json()); range.is_array() && range.size() == 2 &&
                                                            range[0].is_number() && range[1].is_number() &&
                                                            range[0].get<float>() < range[1].get<float>())
        level.fogRange = {range[0].get<float>(), range[1].get<float>()};
    else if (entry.contains("fogRange"))
        Warn(where + " has a bad fog range; using (30, 120)");
    // A density of the wrong type counts as 0, and one outside the range is pulled in, so 1.5
    // becomes 1.
    level.crowdDensity = std::clamp(Number(entry.value("crowdDensity", json(0.0f)), 0.0f), 0.0f, 1.0f);
    const json threeHoles = entry.value("threeHoles", json(false));
    // Only a JSON true switches this on; the number 1 or the text "true" leaves it off.
    level.threeHoles = threeHoles.is_boolean() && threeHoles.get<bool>();
    ReadMoneyTargets(entry.value("moneyTargets", json()), where, level);
    return level;
}

// Keeps the names that have a definition, so levelDefinitions must be filled before the call.
// Order and repeats are kept, which lets one level appear several times in a campaign.
std::vector<std::string> ReadLevelList(const json& list, const std::string& key, const GameAssets& assets) {
    std::vector<std::string> levels;
    if (list.is_array())
        for (const auto& entry : list) {
            if (entry.is_string() && assets.FindLevelDefinition(entry.get<std::string>()))
                levels.push_back(entry.get<std::string>());
            else
                Warn(key + " names an unknown level " + entry.dump() + "; skipped");
        }
    return levels;
}

// Definitions come first, then the classic list, then the alternative one, which may borrow the
// classic list, and last the tournament level. Each later step looks up or copies what an earlier
// one produced.
void ReadCampaign(const json& document, GameAssets& assets) {
    if (!document.is_object())
        Engine::Log::Error("GameAssets - the campaign is missing or not an object; using one default level");
    const json levels = document.is_object() ? document.value("levels", json()) : json();
    if (levels.is_array())
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string where = "levels[" + std::to_string(i) + "]";
            if (!levels[i].is_object() || Text(levels[i], "template", "").empty()) {
                Warn(where + " has no template name; skipped");
                continue;
            }
            // The check above found a non-empty text, so template is known to be a string here and
            // get cannot throw. The first definition of a template wins, which keeps lookups by
            // name unambiguous.
            if (assets.FindLevelDefinition(levels[i]["template"].get<std::string>())) {
                Warn(where + " repeats template '" + levels[i]["template"].get<std::string>() + "'; skipped");
                continue;
            }
            assets.levelDefinitions.push_back(ReadLevel(levels[i], where));
        }
    const json empty = json::object();
    const json& doc = document.is_object() ? document : empty;
    assets.classicLevels = ReadLevelList(doc.value("classicLevels", json()), "classicLevels", assets);
    if (assets.classicLevels.empty()) {
        // The level flow needs at least one campaign level.
        LevelDefinition fallback;
        fallback.templateName = "Level/Default";
        fallback.displayName = "Backyard";
        fallback.environment = "backyard";
        // The definition and the list entry are added together, so the name in the list can be
        // looked up.
        assets.levelDefinitions.push_back(fallback);
        assets.classicLevels.push_back(fallback.templateName);
        Engine::Log::Error("GameAssets - the campaign has no playable level; using one default level");
    }
    assets.alternativeLevels = ReadLevelList(doc.value("alternativeLevels", json()), "alternativeLevels", assets);
    if (assets.alternativeLevels.empty()) {
        Warn("alternativeLevels is empty; the alternative cohort plays the classic campaign");
        assets.alternativeLevels = assets.classicLevels;
    }
    assets.tournamentLevel = Text(doc, "tournamentLevel", "");
    const LevelDefinition* tournament = assets.FindLevelDefinition(assets.tournamentLevel);
    // The named template must exist and also have the tournament type; a classic level named here
    // is replaced as well. The pointer may refer into levelDefinitions, so it must not be used
    // after the push_back below.
    if (!tournament || tournament->levelType != LevelType::TournamentLevel) {
        Warn("tournamentLevel '" + assets.tournamentLevel + "' is not a tournament level template; using a default one");
        LevelDefinition fallback;
        fallback.templateName = "Level/TournamentDefault";
        fallback.displayName = "Tournament";
        fallback.levelType = LevelType::TournamentLevel;
        fallback.environment = "night_stadium";
        assets.levelDefinitions.push_back(fallback);
        assets.tournamentLevel = fallback.templateName;
    }
}

// Gives JSON null for a file that cannot be read or parsed, which Load treats as a missing
// document.
nlohmann::json ReadDocument(const std::filesystem::path& path) {
    auto text = Engine::FileIO::ReadAll(path);
    if (!text) {
        Engine::Log::Error("GameAssets - cannot read " + path.string());
        return nullptr;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
    // tested next.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        Engine::Log::Error("GameAssets - " + path.string() + " is not valid JSON");
        return nullptr;
    }
    return document;
}

} // namespace

// Accepts #RRGGBB, which is opaque, and #RRGGBBAA, in either letter case. For example #FF800040
// gives red 1, green 128/255 or about 0.5, blue 0 and alpha 64/255 or about 0.25.
glm::vec4 GameAssetsLoader::ParseColor(const nlohmann::json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Because every character after the hash is known to be a hex digit, the stoi below cannot
        // throw.
        const bool shapeOk = text.size() >= 7 && text[0] == '#' && (text.size() == 7 || text.size() == 9) &&
                             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (shapeOk) {
            auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
            return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        }
    }
    Warn(where + " has a bad colour " + value.dump() + "; using white");
    return glm::vec4(1.0f);
}

GameAssets GameAssetsLoader::Load(const nlohmann::json& catalogue, const nlohmann::json& federations,
                                  const nlohmann::json& campaign) {
    GameAssets assets;
    CatalogueReader reader(assets);
    reader.Read(catalogue);
    // Read leaves no catalogue empty, so a first bag exists. It must be taken after that call.
    const UnlockableContentPtr fallbackPrize = assets.unlockableBagScriptableArray.front();
    const bool haveOpponents = federations.is_object();
    if (!haveOpponents)
        Engine::Log::Error("GameAssets - the federation list is missing or not an object");
    // Null stands in for a missing list. The object test guards value(), which would throw on a
    // document of another type.
    const nlohmann::json none;
    assets.federationInfos = ReadOpponents(haveOpponents ? federations.value("federationInfos", none) : none,
                                           "federationInfos", reader, fallbackPrize);
    assets.nationInfos = ReadOpponents(haveOpponents ? federations.value("nationInfos", none) : none, "nationInfos",
                                       reader, fallbackPrize);
    ReadCampaign(campaign, assets);
    return assets;
}

// Each file is read on its own, so losing one leaves the content of the other two intact.
GameAssets GameAssetsLoader::LoadFromFolder(const std::filesystem::path& assetsFolder) {
    return Load(ReadDocument(assetsFolder / CATALOGUE_FILE), ReadDocument(assetsFolder / FEDERATIONS_FILE),
                ReadDocument(assetsFolder / CAMPAIGN_FILE));
}

} // namespace Zibbet
