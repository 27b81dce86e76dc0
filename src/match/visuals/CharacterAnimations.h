#pragma once

namespace Engine {
class Animator;
class GameObject;
}

namespace Zibbet {

// The states of a drawn figure: a gentle sway while waiting ("Idle"), both arms up and a hop for a
// win ("Win"), the trophy held high ("TrophyVictory"), head hung and shoulders dropped for a loss
// ("Lose"), the holding arm swinging a bag forward ("Throw"); each trigger of the same name leads to its state. The figure has a Body with
// ShoulderLeft (the arm that holds the bag), ShoulderRight and Head under it.
class CharacterAnimations {
public:
    static Engine::Animator& Build(Engine::GameObject& figure);
};

} // namespace Zibbet
