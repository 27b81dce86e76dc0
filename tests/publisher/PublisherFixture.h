#pragma once

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXResources.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh world on the virtual clock with the authored publisher settings, for each test.
class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Moxitune::MXResources::SetAssetsRoot(CORNHOLE_ASSETS_DIR);
        Moxitune::MXUnloadAllSettings();
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world);
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        Moxitune::MXUnloadAllSettings();
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessRunner> runner;
};
