#include "screens/FederationFlags.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/visuals/FlagPainter.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

#include <map>
#include <string>

namespace Zibbet::Scene::MainScene::UI {

namespace {

// UI textures count rows from the bottom, pictures from the top.
std::shared_ptr<Engine::UI::Sprite> ToSprite(const Engine::Image& image) {
    std::vector<std::uint8_t> rgba(image.rgba.size());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)));
    return Engine::UI::Sprite::FromTexture(std::make_shared<Engine::UI::Texture>(image.width, image.height, std::move(rgba)));
}

template <class Paint>
std::shared_ptr<Engine::UI::Sprite> Cached(const std::string& resource, const Paint& paint) {
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    auto& sprite = cache[resource];
    if (!sprite)
        sprite = ToSprite(paint());
    return sprite;
}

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
