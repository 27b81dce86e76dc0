#pragma once

#include "content/ContentModel.h"

namespace Engine {
class GameObject;
class Transform;
}

namespace Zibbet {

class Character;

// A character item as a figure: skin, shirt, trousers, hair and accent from its palette, its height
// and build, and the headwear its style names; one arm held forward with the bag-in-hand
// point moved into the hand.
class CharacterVisual {
public:
    // Figures are drawn larger than life so they read next to the game's generous board and bags.
    static constexpr float STAGE_SCALE = 1.25f;

    // The figure's pose follows the character's animation when a character is given.
    static void Build(Engine::GameObject& root, const ContentModel& model, Character* character, Engine::Transform* bagInHand);
};

} // namespace Zibbet
