/*
 * Assembles a scene's canvas in two stages. The constructor makes the root, its layers, the
 * processing overlay and the click sound; Panel, Popup and TopCanvas then add screens and note
 * them in the builder's lists. The destructor hands those lists and the overlay to the UI manager,
 * so Manager may be called before or after the screens are added.
 */
#include "ui/UIBuilder.h"

#include "ui/AUIPanel.h"
#include "ui/AUIPopup.h"
#include "ui/AUITopCanvas.h"
#include "ui/ProcessingPopup.h"
#include "ui/UISounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::UI {

UIBuilder::UIBuilder(const std::string& name, int sortOrder, const UIStyle& style)
    : m_style(&style), m_root(&Engine::GameObject::Create(name)) {
    Engine::UI::RectTransform::Of(*m_root);
    m_root->AddComponent<Engine::UI::Canvas>().sortOrder = sortOrder;
    // Drawing order: panels, popups over them, the bars over both, the overlay over everything.
    m_panelLayer = &Layer("Panels");
    m_popupLayer = &Layer("Popups");
    m_topCanvasLayer = &Layer("TopCanvases");
    m_overlayLayer = &Layer("Overlay");
    BuildProcessingOverlay();
    BuildSounds();
}

// The body runs before m_scope, the first member and so the last destroyed, is released. The
// manager therefore has its lists filled before the screens wake.
UIBuilder::~UIBuilder() {
    // Without a manager there is nowhere to register the screens, so they are left in the scene
    // and the error names the root.
    if (!m_manager) {
        Engine::Log::Error("UIBuilder - " + m_root->name() + " has no UI manager; its screens stay unmanaged");
        return;
    }
    for (AUIPanel* panel : m_panels)
        m_manager->m_panels.emplace_back(panel);
    for (AUIPopup* popup : m_popups)
        m_manager->m_popups.emplace_back(popup);
    for (AUITopCanvas* topCanvas : m_topCanvases)
        m_manager->m_topCanvases.emplace_back(topCanvas);
    m_manager->m_processingPopup = m_processing;
}

Engine::GameObject& UIBuilder::Layer(const std::string& name) {
    return UILayout(*m_root, *m_style).Child(name).object();
}

void UIBuilder::BuildProcessingOverlay() {
    UILayout overlay = UILayout(*m_overlayLayer, *m_style).Child("ProcessingPopup");
    // Takes only the style's dim colour and sets its own alpha of 0.78.
    overlay.object().AddComponent<Engine::UI::Image>().color = glm::vec4(m_style->dim.r, m_style->dim.g, m_style->dim.b, 0.78f);
    ProcessingPopup& processing = overlay.object().AddComponent<ProcessingPopup>();
    processing.m_processIndicator = &overlay.Spinner("Indicator", 180.0f, m_style->lightText);
    UILayout message = overlay.Child("Message");
    message.Place({0.5f, 0.5f}, {0.0f, -190.0f}, {1000.0f, 110.0f});
    processing.m_message = &message.AsLabel("", TextStyle::Heading, m_style->lightText);
    // Starts hidden, and is switched off only after its children are built.
    overlay.object().SetActive(false);
    m_processing = &processing;
}

void UIBuilder::BuildSounds() {
    auto& click = m_root->AddComponent<Engine::AudioSource>();
    click.clip = Engine::AudioSynth::Click();
    click.group = Engine::AudioGroup::Sfx;
    m_root->AddComponent<UISounds>().m_clicSound = &click;
}

} // namespace Zibbet::UI
