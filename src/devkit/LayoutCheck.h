#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
} // namespace Engine
namespace Engine::UI {
class Text;
}

namespace Zibbet {

// Reads what a screen shows from the UI's own rectangles, not from pixels: every visible label
// (the box its glyphs take) and every visible button, in draw order. Whatever lies under a curtain
// (a dim or a backdrop covering the screen) is out of sight and left out. It finds
//   - an opaque picture drawn over a label that is not part of it;
//   - two of them overlapping, unless one is part of the other (a label on its button) or the
//     pair is in the short table of overlaps that are meant;
//   - one leaving the screen, or the safe area (notch, home bar);
//   - a label that breaks a word over two lines;
//   - a button drawn over a character standing in the 3D scene behind the UI (its meshes' bounds
//     seen through the main camera).
class LayoutCheck {
public:
    struct Finding {
        // "overlap", "covered", "off screen", "outside the safe area", "word broken", "over a character"
        std::string kind;
        std::string first;  // the object's path and what it shows
        std::string second; // overlaps only
        Engine::UI::Rect box;
        std::string ToString() const;
    };
    // An overlap that is meant: a path containing `first` over one containing `second` (either way).
    struct Meant {
        const char* first;
        const char* second;
        const char* why;
    };

    static std::vector<Finding> Run(Engine::World& world);
    // The screen boxes (pixels from the bottom left) of the characters drawn in the scene now.
    struct Figure {
        std::string name;
        Engine::UI::Rect box;
    };
    static std::vector<Figure> Figures(Engine::World& world);
    // Every finding, one per line ("" when there is none): what a failing test prints.
    static std::string Describe(const std::vector<Finding>& findings);
    static const std::vector<Meant>& meantOverlaps();

private:
    static bool IsMeant(const std::string& first, const std::string& second);
    struct Item {
        const Engine::GameObject* object = nullptr;
        std::string name;
        Engine::UI::Rect box;
        Engine::UI::Text* text = nullptr; // a label's
    };
};

} // namespace Zibbet
