#pragma once

#include "content/UnlockableContentScriptable.h"

#include "engine/core/Component.h"

namespace Zibbet {

// Marks an object as the model of a catalogue item, with what a renderer needs to build its mesh.
class ContentModelView : public Engine::Component {
public:
    UnlockableContentType contentType = UnlockableContentType::BAG;
    UnlockableContentPtr content; // may be empty for models that are not catalogue items
    ContentModel model;
};

} // namespace Zibbet
