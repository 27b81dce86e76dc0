/*
 * Picks the builder for a model by its content type and hands it the root object; other content
 * types, and builds with visual parts switched off, leave the object as it is.
 */
#include "match/visuals/ContentVisuals.h"

#include "match/Character.h"
#include "match/ContentModelView.h"
#include "match/visuals/BagVisual.h"
#include "match/visuals/BoardVisual.h"
#include "match/visuals/CharacterVisual.h"
#include "match/visuals/FxVisual.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"

namespace Zibbet {

void ContentVisuals::Dress(Engine::GameObject& root, const ContentModelView& view) {
    if (!VisualParts::Enabled())
        return;
    // Items share their painted textures; models that are no catalogue item share by template.
    const std::string key = view.content ? view.content->contentToLoad : root.name();
    switch (view.contentType) {
    case UnlockableContentType::BAG: BagVisual::Build(root, view.model, key); break;
    case UnlockableContentType::BOARD: BoardVisual::Build(root, view.model, key); break;
    case UnlockableContentType::CHARACTER: {
        // A model without a Character component passes null for both the character and the
        // bag-in-hand transform, and the check keeps m_cornBagParent from being read through null.
        auto* character = root.GetComponent<Character>();
        CharacterVisual::Build(root, view.model, character, character ? character->m_cornBagParent : nullptr);
        break;
    }
    case UnlockableContentType::FX: FxVisual::Build(root, view.model); break;
    default: break;
    }
}

} // namespace Zibbet
