/*
 * Provides the scene the UI tests share: a world, a runner that steps its frames, and helpers that
 * build canvases and boxes. Simulated touches are queued in a list that the UI system empties
 * through its pointer source. Screen settings are global, so the fixture sets them before each
 * test and puts defaults back afterwards.
 */
#pragma once

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <vector>

// A world with a UI on a chosen screen, and a finger the test moves: touches queued here are
// what the UI system reads in the next frame.
class UITestScene : public ::testing::Test {
protected:
    // Declared first because the runner and the UI system reference are initialised from it.
    // Members are destroyed in reverse, so the world also outlives the runner.
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::UI::UISystem& ui = world.GetSystem<Engine::UI::UISystem>();
    std::vector<Engine::Touch> nextFrame;

    UITestScene() {
        Engine::Screen::SetSize(1242, 2688);
        Engine::Screen::SetSafeArea(glm::vec4(0.0f));
        // Taking the list and leaving it empty delivers each touch in one frame only.
        ui.SetPointerSource([this] { return std::exchange(nextFrame, {}); });
    }
    ~UITestScene() override {
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_WIDTH, Engine::Screen::DEFAULT_HEIGHT);
        Engine::Screen::SetSafeArea(glm::vec4(0.0f));
    }

    Engine::UI::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto& canvas = Engine::GameObject::Create(name).AddComponent<Engine::UI::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // Overwrites all five layout fields. Note the order: position and size come before the pivot.
    static Engine::UI::RectTransform& Place(Engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                            glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
        auto& rect = Engine::UI::RectTransform::Of(object);
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        rect.pivot = pivot;
        return rect;
    }

    // A centred image of this size at this offset from its parent's centre.
    template <class T = Engine::UI::Image>
    T& MakeBox(const std::string& name, Engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
        auto& object = Engine::GameObject::Create(name, &parent.transform());
        Place(object, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        // An Image is added once in either case. For another T it goes on first, and the T is what
        // the caller gets back.
        if constexpr (std::is_same_v<T, Engine::UI::Image>)
            return object.AddComponent<Engine::UI::Image>();
        else {
            object.AddComponent<Engine::UI::Image>();
            return object.AddComponent<T>();
        }
    }

    // Steps a frame after queuing, so the touch has been handled by the time this returns.
    void Finger(Engine::TouchPhase phase, glm::vec2 position, int id = 0) {
        Engine::Touch touch;
        touch.fingerId = id;
        touch.position = position;
        touch.phase = phase;
        nextFrame.push_back(touch);
        runner.StepFrames(1);
    }
    // Press and release arrive in two separate frames.
    void Tap(glm::vec2 position) {
        Finger(Engine::TouchPhase::Began, position);
        Finger(Engine::TouchPhase::Ended, position);
    }
    // Screen centre of the reference screen, where a centred box sits.
    static glm::vec2 Centre() { return {621.0f, 1344.0f}; }
};
