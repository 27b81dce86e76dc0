#pragma once

#include "content/UnlockableContentScriptable.h"

#include <memory>

namespace Engine::UI {
struct Sprite;
}

namespace Zibbet {

// Icons for catalogue items, painted from the item's palette since the game ships no art: a tinted
// tile with the item's kind drawn on it (a bag cushion, a board with its hole, a figure, a burst).
// Each icon is made once per item and size and then shared.
class ItemIconFactory {
public:
    static std::shared_ptr<Engine::UI::Sprite> Icon(const UnlockableContentScriptable& item, int size = 128);
};

} // namespace Zibbet
