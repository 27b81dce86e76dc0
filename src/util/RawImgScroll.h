#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class RawImage;
}

// Scrolls a raw image's texture endlessly, on unscaled time so a paused game keeps it moving.
class RawImgScroll : public Engine::Component {
public:
    Engine::Ref<Engine::UI::RawImage> _img;
    float scroolSpeedX = 2.0f;
    float scroolSpeedY = 2.0f;

    void Update() override;
};
