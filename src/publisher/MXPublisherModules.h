#pragma once

namespace Moxitune {

// The whole module tree of the initial scene: the root, every manager and its implementations,
// each on an object of its own, in the order they start. Call it from the scene's builder.
class MXPublisherModules {
public:
    static void CreateAll();
};

} // namespace Moxitune
