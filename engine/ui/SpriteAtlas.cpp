#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace Engine::UI {

namespace {

struct Entry {
    int x = 0, top = 0; // the picture's top-left texel in the page (rows from the top)
    int width = 0, height = 0;
    Texture::Painter painter;
};

// Copies a picture into the page with its border: the texels beyond each edge come from the
// opposite edge, as a repeating texture samples them.
void Place(Bitmap& page, const Entry& entry, const Bitmap& picture) {
    constexpr int P = SpriteAtlas::PADDING;
    for (int row = -P; row < entry.height + P; ++row) {
        const int from = ((row % entry.height) + entry.height) % entry.height;
        const int to = entry.top + row;
        if (to < 0 || to >= page.height)
            continue;
        for (int column = -P; column < entry.width + P; ++column) {
            const int x = entry.x + column;
            if (x < 0 || x >= page.width)
                continue;
            const int source = ((column % entry.width) + entry.width) % entry.width;
            std::memcpy(&page.rgba[(static_cast<std::size_t>(to) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 4],
                        &picture.rgba[(static_cast<std::size_t>(from) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(source)) * 4], 4);
        }
    }
}

Bitmap Painted(const Entry& entry) {
    Bitmap picture = entry.painter();
    if (picture.width != entry.width || picture.height != entry.height)
        picture = Bitmap(entry.width, entry.height, {255, 255, 255, 255});
    return picture;
}

struct Page {
    std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
    std::shared_ptr<Texture> texture;
    int shelfX = 0, shelfTop = 0, shelfHeight = 0;

    Page() {
        // Painted when first drawn: every picture placed so far.
        texture = std::make_shared<Texture>(SpriteAtlas::PAGE_TEXELS, SpriteAtlas::PAGE_TEXELS, [entries = entries] {
            Bitmap page(SpriteAtlas::PAGE_TEXELS, SpriteAtlas::PAGE_TEXELS);
            for (const Entry& entry : *entries)
                Place(page, entry, Painted(entry));
            return page;
        });
    }

    // Shelf packing; every place and size is a multiple of PADDING, so the pictures' mipmap
    // texels line up with those of pictures of their own.
    bool Fit(int width, int height, Entry& entry) {
        const int cellWidth = width + 2 * SpriteAtlas::PADDING, cellHeight = height + 2 * SpriteAtlas::PADDING;
        if (shelfX + cellWidth > SpriteAtlas::PAGE_TEXELS) {
            shelfTop += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfTop + cellHeight > SpriteAtlas::PAGE_TEXELS)
            return false;
        entry.x = shelfX + SpriteAtlas::PADDING;
        entry.top = shelfTop + SpriteAtlas::PADDING;
        shelfX += (cellWidth + SpriteAtlas::PADDING - 1) / SpriteAtlas::PADDING * SpriteAtlas::PADDING;
        shelfHeight = std::max(shelfHeight, (cellHeight + SpriteAtlas::PADDING - 1) / SpriteAtlas::PADDING * SpriteAtlas::PADDING);
        return true;
    }
};

std::mutex guard;
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

} // namespace

std::shared_ptr<Sprite> SpriteAtlas::Add(int width, int height, Texture::Painter painter) {
    if (width <= 0 || height <= 0 || width > MAX_SIZE || height > MAX_SIZE || width % 2 != 0 || height % 2 != 0)
        return nullptr;
    std::lock_guard lock(guard);
    auto& pages = Pages();
    Entry entry{0, 0, width, height, std::move(painter)};
    if (pages.empty() || !pages.back().Fit(width, height, entry)) {
        pages.emplace_back();
        pages.back().Fit(width, height, entry);
    }
    Page& page = pages.back();
    page.entries->push_back(entry);
    page.texture->Repaint(); // nothing to do until the page is next drawn
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = page.texture;
    // Regions count from the bottom of the page.
    sprite->region = {glm::vec2(static_cast<float>(entry.x), static_cast<float>(PAGE_TEXELS - entry.top - height)),
                      glm::vec2(static_cast<float>(width), static_cast<float>(height))};
    return sprite;
}

int SpriteAtlas::pageCount() {
    std::lock_guard lock(guard);
    return static_cast<int>(Pages().size());
}

} // namespace Engine::UI
