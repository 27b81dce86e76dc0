#pragma once

namespace Engine {
class GameObject;
}

namespace Zibbet {

class TournamentLevel;

// The tournament level's authored stadium dressing: two banners behind the board that carry the
// opponent's flag (the left one on its second material slot, the right one on its third), a
// three-step podium behind the throwers whose colours take the opponent's, and the emblem spot on
// the board's deck. Fills the level's references; the level paints them when it is created.
class TournamentStadium {
public:
    static void Build(Engine::GameObject& levelRoot, TournamentLevel& level);
};

} // namespace Zibbet
