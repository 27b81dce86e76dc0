/*
 * Builds the matchmaking display and shows it only while the camera looks at both players.
 * Register stores Build under the template name that SearchingCanvas defines. Build makes a
 * "searching" group and an opponent group and hands both to the SearchingCanvas above it in the
 * hierarchy. After that, LateUpdate switches the canvas on or off according to the active camera.
 */
#include "screens/SearchingCanvasView.h"

#include "screens/missions/PlayerSumupDisplay.h"

#include "match/ClassicLevel.h"
#include "match/SearchingCanvas.h"
#include "ui/UILayout.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// Below the menu's player block, between the round buttons down both edges.
constexpr glm::vec2 PLATE_SIZE{640.0f, 200.0f};
constexpr float PLATE_Y = -1305.0f;
// Measured from the top edge like PLATE_Y, so the "VS" label sits 165 units higher than the
// plate's position (1305 - 1140).
constexpr float VERSUS_Y = -1140.0f;

// Both groups build their plate here, so the opponent's plate takes exactly the place of the
// searching one.
UILayout Plate(const UILayout& parent, const std::string& name) {
    UILayout plate = parent.Child(name);
    plate.Place({0.5f, 1.0f}, {0.0f, PLATE_Y}, PLATE_SIZE);
    plate.Panel("Back", {0.02f, 0.05f, 0.16f, 0.55f}, 60.0f).raycastTarget = false;
    return plate;
}

} // namespace

void SearchingCanvasView::Register(Engine::World& world, const Zibbet::UI::UIStyle& style) {
    // Captures the address of the style, not a copy: the style must outlive the registered
    // template, since Build reads it whenever the template is built.
    world.RegisterTemplate(SearchingCanvas::VIEW_TEMPLATE, [style = &style](Engine::GameObject& root) { Build(root, *style); });
}

void SearchingCanvasView::Build(Engine::GameObject& root, const Zibbet::UI::UIStyle& style) {
    Engine::UI::RectTransform::Of(root);
    root.AddComponent<Engine::UI::Canvas>().sortOrder = SORT_ORDER;
    root.AddComponent<SearchingCanvasView>();
    // It only shows: touches go through it to the menu's start area.
    root.AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts = false;
    UILayout safe = UILayout(root, style).SafeArea();

    UILayout searching = safe.Child("Searching");
    UILayout searchingPlate = Plate(searching, "Plate");
    UILayout title = searchingPlate.Child("Title");
    title.Fill({30.0f, 85.0f, 30.0f, 15.0f});
    title.AsLabel("SEARCHING", TextStyle::Title, style.lightText).shadow = true;
    UILayout subtitle = searchingPlate.Child("Subtitle");
    subtitle.Fill({30.0f, 20.0f, 30.0f, 120.0f});
    subtitle.AsLabel("FOR AN OPPONENT", TextStyle::Heading, style.coin).shadow = true;

    UILayout found = safe.Child("Name");
    UILayout versus = found.Child("Versus");
    versus.Place({0.5f, 1.0f}, {0.0f, VERSUS_Y}, {300.0f, 90.0f});
    Engine::UI::Text& vs = versus.AsLabel("VS", TextStyle::Title, style.coin);
    vs.outline = true;
    vs.outlineColor = style.backgroundBottom;
    vs.outlineWidth = 6.0f;
    UILayout display = Plate(found, "Plate").Child("Display");
    display.Fill({20.0f, 0.0f, 20.0f, 0.0f});

    // The root must already hang under its SearchingCanvas when this runs. Without one the plates
    // are still built, but nothing is given references to them.
    auto* canvas = root.GetComponentInParent<SearchingCanvas>();
    if (!canvas)
        return;
    canvas->m_searchingParentGO = &searching.object();
    canvas->m_searchingCanvasGr = &searching.object().AddComponent<Engine::UI::CanvasGroup>();
    canvas->m_nameParentGO = &found.object();
    canvas->m_oppInfoDisplay = &PlayerSumupDisplay::Build(display);
}

bool SearchingCanvasView::PlayersInView() {
    // A failed lookup leaves m_brain empty, so the search is repeated on the next call.
    if (!m_brain) // looked up once: finding the main camera walks the whole scene
        if (const Engine::Camera* camera = Engine::Camera::main())
            m_brain = camera->GetComponent<Engine::CameraBrain>();
    const auto* level = gameObject().GetComponentInParent<ClassicLevel>();
    if (!level || !m_brain)
        return true; // no camera choosing the view: nothing to hide from
    return m_brain->activeCamera() == level->m_vCamPlayers;
}

void SearchingCanvasView::LateUpdate() {
    auto* canvas = GetComponent<Engine::UI::Canvas>();
    // Only the canvas component is switched, and only on a change. The object stays active, so
    // LateUpdate keeps running and can bring the display back.
    if (const bool shown = PlayersInView(); canvas && canvas->enabled() != shown)
        canvas->SetEnabled(shown);
}

} // namespace Zibbet::Scene::MainScene::UI
