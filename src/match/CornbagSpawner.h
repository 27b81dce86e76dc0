#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Zibbet {

// A desk-top testing aid: each press of the space key drops a copy of a bag template under this
// object. It takes no part in a match.
class CornbagSpawner : public Engine::Component {
public:
    std::string cornbag; // the template to copy

    void Update() override;
};

} // namespace Zibbet
