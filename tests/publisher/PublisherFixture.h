#pragma once

#include "engine/platform/AssetsFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

// A fresh world on the virtual clock with the authored publisher settings, for each test.
class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
        Moxitune::MXUnloadAllSettings();
        // These tests read the modules' log lines: the developer setting that writes them is on.
        Moxitune::MXDebugSettings::settings().logEnabled = true;
        NewWorld();
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        Moxitune::MXUnloadAllSettings();
    }

    // A new run of the application: everything in memory is gone, the data folder stays.
    void NewWorld() {
        runner.reset();
        world.reset();
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world);
    }

    // Steps frames on the virtual clock. Before each frame, HTTP answers already on their way are
    // waited for (a few wall seconds at most), so a loopback round trip costs no virtual time and
    // the virtual-clock time-outs stay meaningful on a busy machine.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            WaitForHttp();
            world->Step(runner->frameTime());
        }
    }
    void RunFor(double seconds) { StepFrames(static_cast<int>(seconds / runner->frameTime() + 0.5)); }
    template <class Condition>
    bool RunUntil(Condition condition, double maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / runner->frameTime());
        for (int i = 0; i < frames && !condition(); ++i)
            StepFrames(1);
        return condition();
    }
    void WaitForHttp() {
        auto* http = world->FindSystem<Engine::HttpClient>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http && http->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            http->Poll();
        }
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;
};
