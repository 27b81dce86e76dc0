#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace Engine::UI {

// A coloured rectangle, optionally showing a sprite: stretched (Simple), 9-sliced so its borders
// keep their size (Sliced, for rounded panels of any size), or partly filled (Filled, for gauges
// and timers). Without a sprite it is a flat colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1.0f; // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;         // Simple and Filled: fit the sprite's aspect inside the rectangle
    float pixelsPerUnitMultiplier = 1.0f; // Sliced: larger values draw the borders smaller

protected:
    void PopulateMesh(UIMesh& mesh, const Rect& rect) override;
    bool ShapeChanged() const override;

private:
    struct Shape {
        const Sprite* sprite = nullptr;
        glm::vec4 border{0.0f};
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        FillOrigin fillOrigin = 0;
        float fillAmount = 1.0f;
        bool fillClockwise = true;
        bool preserveAspect = false;
        float pixelsPerUnitMultiplier = 1.0f;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;
    Rect FittedRect(const Rect& rect) const;
    void AddSliced(UIMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddFilled(UIMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddRadial(UIMesh& mesh, const Rect& rect, const Rect& uv) const;

    Shape m_built;
};

} // namespace Engine::UI
