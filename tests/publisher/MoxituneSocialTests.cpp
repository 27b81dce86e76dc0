// The social services' start-up: the first MoxituneSocial of the run brings the social SDK up on
// its first frame and stays across scene loads; app events logged before are delivered then.
#include "PublisherFixture.h"

#include "engine/core/GameObject.h"
#include "publisher/services/FacebookHelpers.h"
#include "publisher/services/FacebookSettings.h"
#include "publisher/services/MoxituneFB.h"
#include "publisher/services/MoxituneSocial.h"

using namespace Moxitune;
using Moxitune::Analytics::Helpers::FacebookHelpers;

namespace {

class MoxituneSocialTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        FacebookHelpers::Reset();
        // Both scenes hold the social object, as the initial scene does each time it opens.
        for (int scene : {0, 1})
            world->RegisterScene(scene, "Scene" + std::to_string(scene), [](Engine::Scene&) {
                Engine::GameObject::Create("MoxituneSocial").AddComponent<MoxituneSocial>();
            });
    }
    void TearDown() override {
        FacebookHelpers::Reset();
        PublisherFixture::TearDown();
    }
    std::size_t SocialObjects() const { return world->FindObjectsOfType<MoxituneSocial>().size(); }
};

TEST_F(MoxituneSocialTest, TheFirstOneStartsTheSdkOnceAndTheEventsLoggedBeforeAreDelivered) {
    FacebookHelpers::LogAppEvent("fb_mobile_tutorial_completion", {{"fb_success", 1}});
    world->LoadScene(0);
    StepFrames(1);
    ASSERT_NE(MoxituneSocial::Current(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, MoxituneFB::INIT_LOG));
    EXPECT_TRUE(FacebookHelpers::IsInitialized());
    ASSERT_EQ(FacebookHelpers::sentEvents().size(), 1u) << "the stored event went out with the start-up";
    EXPECT_EQ(FacebookHelpers::sentEvents()[0].name, "fb_mobile_tutorial_completion");
    EXPECT_EQ(FacebookHelpers::sentEvents()[0].parameters, nlohmann::json({{"fb_success", 1}}));
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 0u);

    // Another scene with its own social object: the first one stays, the new one goes.
    MoxituneSocial* first = MoxituneSocial::Current();
    world->LoadScene(1);
    StepFrames(3);
    EXPECT_EQ(MoxituneSocial::Current(), first);
    EXPECT_EQ(SocialObjects(), 1u);
    EXPECT_EQ(FacebookHelpers::activations(), 1) << "the SDK started once";
    EXPECT_EQ(log.Count(MoxituneFB::INIT_LOG), 1u);

    FacebookHelpers::LogAppEvent("fb_mobile_level_achieved");
    EXPECT_EQ(FacebookHelpers::sentEvents().size(), 2u) << "once started, an event goes at once";
}

TEST_F(MoxituneSocialTest, WithoutAnAppIdTheSdkStaysDownAndKeepsTheEvents) {
    FacebookSettings::settings().appId.clear();
    FacebookHelpers::LogAppEvent("fb_mobile_tutorial_completion");
    world->LoadScene(0);
    StepFrames(2);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Failed to Initialize the Facebook SDK"));
    EXPECT_FALSE(FacebookHelpers::IsInitialized());
    EXPECT_TRUE(FacebookHelpers::sentEvents().empty());
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 1u) << "nothing logged is lost";
}

} // namespace
