/*
 * Makes sure the object has a RectTransform, added in Awake if missing.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& Mask::rectTransform() const { return RectTransform::Of(gameObject()); }
void Mask::Awake() { RectTransform::Of(gameObject()); }

} // namespace Engine::UI
