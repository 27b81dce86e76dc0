/*
 * Supplies flag, mini flag and board emblem sprites for federations and nations. Lookups by index
 * go through Find to a record, and the record overloads go through one shared cache, so repeated
 * requests for a picture share a sprite.
 */
#include "screens/FederationFlags.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/visuals/FlagPainter.h"

#include "engine/ui/Sprite.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace Zibbet::Scene::MainScene::UI {

namespace {

// The texture takes the picture as it is (rows from the top) and samples it as every UI texture;
// it is painted when first drawn, so a headless run never paints a flag.
std::shared_ptr<Engine::UI::Sprite> Cached(const std::string& resource, glm::ivec2 size, Engine::Texture::Painter paint) {
    // Entries stay for the whole run and the key alone decides a match: a later record with the
    // same key gets the sprite made for the first, whatever its own details.
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    // A missing key inserts an empty pointer, which the reference then lets the code below fill in
    // place.
    auto& sprite = cache[resource];
    if (!sprite)
        sprite = Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(
            size.x, size.y, std::move(paint), Engine::TextureFilter::Linear, Engine::TextureWrap::Repeat, true));
    return sprite;
}

// Records without a picture name are keyed by their own name.
std::string Resource(const std::string& name, const FederationInfo& info) { return name.empty() ? info.name : name; }

} // namespace

std::shared_ptr<Engine::UI::Sprite> FederationFlags::Sprite(const FederationInfo& info) {
    // The record is captured by copy because painting happens later, when the caller's reference
    // may be gone. The painted size must match the texture size given beside it.
    return Cached(Resource(info.sprite, info), {192, 128}, [info] { return FlagPainter::Paint(info, 192, 128); });
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::MiniSprite(const FederationInfo& info) {
    // The suffix keeps the variants apart when they fall back to the same name: a record called X
    // gives X, X#mini and X#board.
    return Cached(Resource(info.miniFlagSprite, info) + "#mini", {96, 64},
                  [info] { return FlagPainter::Paint(info, 96, 64); });
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::BoardSprite(const FederationInfo& info) {
    return Cached(Resource(info.boardSprite, info) + "#board", {128, 128},
                  [info] { return FlagPainter::PaintEmblem(info, 128); });
}

// Gives null for an index outside the chosen list: with three entries, 0 to 2 are found, while -1
// and 3 are not. The pointer leads into the assets' own list, so it must not outlive it.
const FederationInfo* FederationFlags::Find(int index, bool nation) {
    if (index < 0)
        return nullptr;
    const GameAssets& assets = ApplicationManager::assets();
    const auto& list = nation ? assets.nationInfos : assets.federationInfos;
    return index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::Sprite(int index, bool nation) {
    const FederationInfo* info = Find(index, nation);
    return info ? Sprite(*info) : nullptr;
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::MiniSprite(int index, bool nation) {
    const FederationInfo* info = Find(index, nation);
    return info ? MiniSprite(*info) : nullptr;
}

} // namespace Zibbet::Scene::MainScene::UI
