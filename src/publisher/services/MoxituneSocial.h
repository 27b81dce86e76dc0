#pragma once

#include "publisher/core/MXSingleton.h"

namespace Moxitune {

// The social services' object in the initial scene. The first one stays for the whole run, across
// scene loads, and starts the social SDK on its first frame; one made later (the initial scene
// opened again) removes itself, so the SDK starts once. Current() is the one that stays.
class MoxituneSocial : public MXSingleton<MoxituneSocial> {
public:
    void Awake() override;
    void Start() override;
};

} // namespace Moxitune
