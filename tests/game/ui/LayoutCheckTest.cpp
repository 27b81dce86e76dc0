// The layout check on a small screen built by hand: what it finds and what it lets pass.
#include "devkit/LayoutCheck.h"

#include "match/Character.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Zibbet::LayoutCheck;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

// The tests build a small screen by hand through root, run the layout check on it with Check(),
// and look in the findings for a kind and a part name with Has(), or expect none at all. World and
// runner are fresh for each test, while the screen size and safe area are static and have to be
// put back.
class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1242, 2688);
        // The area is x, y, width, height with y counted upwards, so it covers y from 100 to 2588
        // and leaves 100 pixels free at either end of the 2688.
        Engine::Screen::SetSafeArea({0.0f, 100.0f, 1242.0f, 2488.0f}); // a home bar below, a notch above
        canvas.AddComponent<Engine::UI::Canvas>();
    }
    void TearDown() override {
        // Screen's settings are static and outlive the fixture, so a test run later in the same
        // process would otherwise still see this phone's size and notch.
        Engine::Screen::SetSafeArea(glm::vec4(0.0f));
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
    }
    // Places a label with a known text size. The reference returned lets a test change the label
    // further, such as turning wrap off, before the next Check().
    Engine::UI::Text& LabelAt(const std::string& name, const std::string& text, glm::vec2 position, glm::vec2 size) {
        UILayout node = root.Child(name);
        node.Place({0.0f, 0.0f}, position, size);
        Engine::UI::Text& label = node.AsLabel(text, TextStyle::Heading, glm::vec4(1.0f));
        // Set after AsLabel so that these values have the last word over the style. With best fit
        // on, a long text could shrink into its box and the faults built here would vanish.
        label.bestFit = false;
        label.fontSize = 60.0f;
        return label;
    }
    // Runs one frame before looking, so that objects built or switched since the last call have
    // been through an update. A test may call it again after each change.
    std::vector<LayoutCheck::Finding> Check() {
        runner.StepFrames(1);
        return LayoutCheck::Run(world);
    }
    static bool Has(const std::vector<LayoutCheck::Finding>& findings, const std::string& kind, const std::string& part) {
        return std::any_of(findings.begin(), findings.end(), [&](const LayoutCheck::Finding& finding) {
            // The kind must match whole, the part just somewhere in the two names joined. A test
            // therefore need not know which of two overlapping parts is reported first.
            return finding.kind == kind && (finding.first + finding.second).find(part) != std::string::npos;
        });
    }

    // Members are built in the order declared: the runner takes a reference to the world and root
    // wraps the canvas, so keep each below what it uses.
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    UILayout root{canvas};
};

TEST_F(LayoutCheckTest, ATidyScreenPassesAndALabelOnItsOwnButtonIsPartOfIt) {
    LabelAt("Title", "TITLE", {300.0f, 2200.0f}, {600.0f, 120.0f});
    UILayout button = root.Child("PlayBtn");
    button.Place({0.0f, 0.0f}, {620.0f, 800.0f}, {600.0f, 200.0f});
    button.AsButton("PLAY", ButtonStyle::Primary);
    // Comparing the description with an empty text, rather than counting findings, makes a failure
    // print what was found.
    EXPECT_EQ(LayoutCheck::Describe(Check()), "");
}

TEST_F(LayoutCheckTest, FindsOverlapsLabelsOffTheScreenOrTheSafeAreaAndBrokenWords) {
    // Without wrapping the twelve letters stay on one line and reach under the pencil button.
    LabelAt("Name", "MAXIMILIANUS", {300.0f, 1500.0f}, {700.0f, 120.0f}).wrap = false;
    UILayout pencil = root.Child("PencilBtn");
    pencil.Place({0.0f, 0.0f}, {560.0f, 1500.0f}, {160.0f, 160.0f}); // over the name's end
    pencil.AsRoundButton("E", ButtonStyle::Secondary);
    LabelAt("Spill", "RINGER +3 RINGER", {1100.0f, 1000.0f}, {400.0f, 120.0f}).wrap = false;
    // y = 2620 lies between the safe area's top at 2588 and the screen's top at 2688, so the label
    // is on the screen but under the notch.
    LabelAt("Notch", "LEVEL 1", {621.0f, 2620.0f}, {400.0f, 80.0f});
    // One word of 20 letters at size 60 in a box 300 wide, which is five times the font size: it
    // can't fit on a line, and there is no space to break at.
    LabelAt("Broken", "ABCDEFGHIJKLMNOPQRST", {621.0f, 600.0f}, {300.0f, 400.0f});

    const auto findings = Check();
    EXPECT_TRUE(Has(findings, "overlap", "PencilBtn")) << LayoutCheck::Describe(findings);
    EXPECT_TRUE(Has(findings, "off screen", "Spill")) << LayoutCheck::Describe(findings);
    EXPECT_TRUE(Has(findings, "outside the safe area", "Notch")) << LayoutCheck::Describe(findings);
    EXPECT_TRUE(Has(findings, "word broken", "Broken")) << LayoutCheck::Describe(findings);
}

TEST_F(LayoutCheckTest, WhatACurtainHidesIsOutOfSightAndAPictureOverALabelCoversIt) {
    LabelAt("Under", "UNDER", {300.0f, 1200.0f}, {600.0f, 120.0f});
    // Just 20 pixels to the right of its twin, so the two texts lie almost wholly on each other.
    LabelAt("Twin", "UNDER", {320.0f, 1200.0f}, {600.0f, 120.0f});
    EXPECT_TRUE(Has(Check(), "overlap", "Twin"));

    UILayout card = root.Child("Card");
    card.Place({0.0f, 0.0f}, {300.0f, 1200.0f}, {300.0f, 300.0f});
    card.AsPanel(glm::vec4(1.0f), 20.0f);
    EXPECT_TRUE(Has(Check(), "covered", "Card"));

    // Added last, so it is drawn over the labels and the card. The overlap and the covered label
    // are still there, but behind the curtain they no longer count.
    UILayout dim = root.Child("Dim");
    dim.Fill();
    dim.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.7f);
    EXPECT_EQ(LayoutCheck::Describe(Check()), "") << "behind a popup's dim";
}

TEST_F(LayoutCheckTest, AButtonOverACharacterOfTheSceneIsFoundUnlessAPopupDimsTheScene) {
    Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>(); // at the origin, looking down +z
    auto& figure = Engine::GameObject::Create("Figure");
    figure.AddComponent<Zibbet::Character>();
    // The character has no mesh of its own. Its box on the screen has to come from this child,
    // which is why switching the child off further down makes the figure disappear from the check.
    auto& body = Engine::GameObject::Create("Body", &figure.transform());
    body.AddComponent<Engine::MeshRenderer>(Engine::MeshFactory::Box({1.0f, 2.0f, 1.0f}), nullptr);
    figure.transform().SetPosition({0.0f, 0.0f, 8.0f}); // in the middle of the screen
    const auto figures = LayoutCheck::Figures(world);
    ASSERT_EQ(figures.size(), 1u);
    // 621 is half of 1242: the figure's box must span the screen's middle column, where MiddleBtn
    // is placed later.
    EXPECT_LT(figures[0].box.min.x, 621.0f);
    EXPECT_GT(figures[0].box.max().x, 621.0f);

    UILayout corner = root.Child("CornerBtn");
    corner.Place({0.0f, 0.0f}, {150.0f, 2300.0f}, {160.0f, 160.0f});
    corner.AsRoundButton("C", ButtonStyle::Secondary);
    EXPECT_EQ(LayoutCheck::Describe(Check()), "") << "a button beside the figure";
    UILayout middle = root.Child("MiddleBtn");
    middle.Place({0.0f, 0.0f}, {621.0f, 1344.0f}, {160.0f, 160.0f});
    middle.AsRoundButton("M", ButtonStyle::Secondary);
    EXPECT_TRUE(Has(Check(), "over a character", "MiddleBtn"));
    body.SetActive(false);
    EXPECT_EQ(LayoutCheck::Describe(Check()), "") << "a figure not drawn";
    body.SetActive(true);

    UILayout dim = root.Child("Dim");
    dim.Fill();
    // Fainter than the 0.7 of the curtain test: MiddleBtn below it must still count as visible and
    // be found, while PopupBtn, added after the dim, must not.
    dim.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.3f);
    UILayout popUpButton = root.Child("PopupBtn");
    popUpButton.Place({0.0f, 0.0f}, {621.0f, 1000.0f}, {160.0f, 160.0f});
    popUpButton.AsRoundButton("P", ButtonStyle::Secondary);
    const auto dimmed = Check();
    EXPECT_TRUE(Has(dimmed, "over a character", "MiddleBtn"));
    EXPECT_FALSE(Has(dimmed, "over a character", "PopupBtn")) << "a popup's button over the dimmed scene";
}

} // namespace
