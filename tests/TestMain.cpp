// Every test runs with its own empty data folder, so saves and preferences never leak between tests,
// and the listeners it kept end with it.
#include "support/TestListeners.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class TemporaryDataFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("cornhole-test-" + std::to_string(::getpid()) + "-" + info.test_suite_name() + "-" + info.name());
        std::filesystem::remove_all(m_folder);
        Engine::DataFolder::SetPath(m_folder);
        Engine::PlayerPrefs::Reload();
        Engine::AudioMixer::SetSilent(true); // a test hears nothing unless it opens a device itself
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        TestSupport::TestListeners().clear();
        Engine::AudioMixer::StopAll();
        Engine::AudioMixer::ResetParameters();
        Engine::AudioMixer::SetPaused(false);
        Engine::PlayerPrefs::Reload();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path m_folder;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TemporaryDataFolder);
    return RUN_ALL_TESTS();
}
