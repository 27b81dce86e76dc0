/*
 * Builds the start-up screen as a tree of UI objects under one canvas and connects its progress
 * bar to the publisher's loading logic. Place and Label do the layout relative to anchor points,
 * so the parts keep their places on screens of different shapes. After Build, only the bar's fill
 * changes, through the callback handed to the logic component.
 */
#include "LoadingScreenView.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/core/MXLoadingScreen.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

// Both anchors meet in one point, given as a fraction of the parent, so sizeDelta is the full size
// and not a margin.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(GameObject& parent, const char* name, const char* text, float size, glm::vec2 anchor,
            glm::vec2 position) {
    auto& object = GameObject::Create(name, &parent.transform());
    // The box grows with the font: size 180 gives a height of 288, and the shadow below drops by
    // 10.8.
    Place(object, anchor, position, {1100.0f, size * 1.6f});
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleCenter;
    label.wrap = false;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.shadow = true;
    label.shadowOffset = {0.0f, -size * 0.06f};
    return label;
}

} // namespace

GameObject& LoadingScreenView::Build() {
    auto& root = GameObject::Create("LoadingScreen");
    root.AddComponent<Canvas>().sortOrder = 100;

    auto& background = GameObject::Create("Background", &root.transform());
    RectTransform::Of(background).Stretch();
    background.AddComponent<Image>().color = {0.11f, 0.35f, 0.62f, 1.0f};

    auto& glow = GameObject::Create("Glow", &root.transform());
    // Shares the anchor height 0.62 with the title and subtitle, so the three move together when
    // the screen's shape changes.
    Place(glow, {0.5f, 0.62f}, {}, {1100.0f, 1100.0f});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.sprite = ProceduralSprites::Circle(256);
    glowImage.color = {0.35f, 0.62f, 0.9f, 0.22f};

    Label(root, "Title", "CORNHOLE", 180.0f, {0.5f, 0.62f}, {0.0f, 60.0f}).outline = true;
    Label(root, "Subtitle", "Bean bag toss", 80.0f, {0.5f, 0.62f}, {0.0f, -140.0f});

    auto& track = GameObject::Create("ProgressTrack", &root.transform());
    Place(track, {0.5f, 0.2f}, {}, {820.0f, 64.0f});
    auto& trackImage = track.AddComponent<Image>();
    trackImage.sprite = ProceduralSprites::RoundedRect(32);
    trackImage.type = Image::Type::Sliced;
    trackImage.color = {0.04f, 0.16f, 0.32f, 0.85f};

    auto& fill = GameObject::Create("ProgressFill", &track.transform());
    // An inset of 8 on each side leaves 804 by 48 of the 820 by 64 track. The sprite's 24 is half
    // that height, as 32 is half the track's.
    RectTransform::Of(fill).SetOffsets({8.0f, 8.0f}, {-8.0f, -8.0f});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = ProceduralSprites::RoundedRect(24);
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    // Starts empty; 1 is a full bar.
    fillImage.fillAmount = 0.0f;
    fillImage.color = {1.0f, 0.78f, 0.2f, 1.0f};

    Label(root, "Hint", "Loading...", 56.0f, {0.5f, 0.2f}, {0.0f, 110.0f});

    auto& logic = root.AddComponent<Moxitune::MXLoadingScreen>();
    // Holds a Ref and not a plain pointer: if the image is gone when progress is reported, the
    // call does nothing.
    logic.ProgressBar = [fill = Ref<Image>(&fillImage)](float amount) {
        if (fill)
            fill->fillAmount = amount;
    };
    return root;
}
