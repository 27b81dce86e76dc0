/*
 * Paints flag pictures on first request and hands out the same sprite afterwards. The three
 * painters build a key from the resource name plus a suffix for the variant and go through Cached.
 * The index overloads first look the entry up with Find and pass its null on as a null sprite.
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

// The texture takes the picture as it is (rows from the top) and samples it as every UI texture.
std::shared_ptr<Engine::UI::Sprite> ToSprite(Engine::Bitmap picture) {
    return Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(
        std::move(picture), Engine::TextureFilter::Linear, Engine::TextureWrap::Repeat, true));
}

template <class Paint>
std::shared_ptr<Engine::UI::Sprite> Cached(const std::string& resource, const Paint& paint) {
    // Each caller passes its own lambda type, so each gets its own instantiation and its own map.
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    // A new key inserts a null pointer; the reference lets the painted sprite land in that same
    // slot.
    auto& sprite = cache[resource];
    if (!sprite)
        sprite = ToSprite(paint());
    return sprite;
}

// Entries that share a resource name also share the first picture painted for it.
std::string Resource(const std::string& name, const FederationInfo& info) { return name.empty() ? info.name : name; }

} // namespace

std::shared_ptr<Engine::UI::Sprite> FederationFlags::Sprite(const FederationInfo& info) {
    return Cached(Resource(info.sprite, info), [&] { return FlagPainter::Paint(info, 192, 128); });
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::MiniSprite(const FederationInfo& info) {
    return Cached(Resource(info.miniFlagSprite, info) + "#mini", [&] { return FlagPainter::Paint(info, 96, 64); });
}

std::shared_ptr<Engine::UI::Sprite> FederationFlags::BoardSprite(const FederationInfo& info) {
    return Cached(Resource(info.boardSprite, info) + "#board", [&] { return FlagPainter::PaintEmblem(info, 128); });
}

const FederationInfo* FederationFlags::Find(int index, bool nation) {
    if (index < 0)
        return nullptr;
    const GameAssets& assets = ApplicationManager::assets();
    const auto& list = nation ? assets.nationInfos : assets.federationInfos;
    // With 8 entries, index 7 is the last one found and 8 gives null. The pointer refers into the
    // catalogue's own list, so it holds only while that list is unchanged.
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
