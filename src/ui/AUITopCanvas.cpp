/*
 * Stores the manager that RegisterTopCanvases hands to the canvas.
 */
#include "ui/AUITopCanvas.h"

#include "ui/AUIManager.h"

namespace Zibbet::UI {

void AUITopCanvas::SetUIManager(AUIManager* manager) { m_UIManager = manager; }

} // namespace Zibbet::UI
