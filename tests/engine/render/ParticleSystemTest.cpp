/*
 * Steps particle systems without a window and checks how many particles live, when they die and
 * how they move. MakeSystem adds a system to the current world with settings that stay out of the
 * way, and each test then changes the fields it is about before the first frame runs. After that
 * HeadlessRunner moves time on, and the counts follow from burst times, rate and lifetime. Play,
 * Stop and Restart act at once, without waiting for a frame.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The world has to exist first, since the object is created without naming one. The default
// lifetime of 10 seconds outlasts the runs of the tests that use it, so the particle count equals
// the number emitted.
ParticleSystem& MakeSystem(float lifetime = 10.0f) {
    auto& object = GameObject::Create("Particles");
    auto& particles = object.AddComponent<ParticleSystem>();
    // Lowest and highest value are the same, which takes the chance out of the lifetime.
    particles.startLifetime = {lifetime, lifetime};
    particles.maxParticles = 10000;
    return particles;
}

} // namespace

TEST(ParticleSystem, BurstsEmitAtTheirTimesCyclesAndIntervals) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        double runFor;
        std::size_t expected;
    };
    // A burst is its time, count, cycles and interval. Three cycles of 4 at 0, 0.1 and 0.2 give
    // 12. With an interval of 0.6 the third would come at 1.2, past the duration of 1, so 8
    // remain. The loop fires at 0, 1 and 2 within 2.5 seconds, which makes 30.
    const std::vector<Case> cases{
        {"one burst at the start", {{0.0f, 12, 1, 0.0f}}, 1.0f, false, 0.5, 12},
        {"a later burst has not fired yet", {{0.8f, 5, 1, 0.0f}}, 1.0f, false, 0.5, 0},
        {"a later burst fired", {{0.3f, 5, 1, 0.0f}}, 1.0f, false, 0.5, 5},
        {"three cycles", {{0.0f, 4, 3, 0.1f}}, 1.0f, false, 0.5, 12},
        {"cycles past the duration are dropped", {{0.0f, 4, 3, 0.6f}}, 1.0f, false, 2.0, 8},
        {"two bursts", {{0.0f, 2, 1, 0.0f}, {0.2f, 3, 1, 0.0f}}, 1.0f, false, 0.5, 5},
        {"a loop fires again each cycle", {{0.0f, 10, 1, 0.0f}}, 1.0f, true, 2.5, 30},
        {"a one-shot fires once", {{0.0f, 10, 1, 0.0f}}, 1.0f, false, 2.5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& particles = MakeSystem();
        particles.bursts = c.bursts;
        particles.duration = c.duration;
        particles.looping = c.looping;
        HeadlessRunner(world).RunFor(c.runFor);
        EXPECT_EQ(particles.particleCount(), c.expected);
    }
}

TEST(ParticleSystem, RateOverTimeEmitsEvenly) {
    World world;
    auto& particles = MakeSystem();
    // Longer than the run, so that emission does not end before the two seconds are over.
    particles.duration = 5.0f;
    particles.rateOverTime = 30.0f;
    HeadlessRunner(world).RunFor(2.0);
    // 30 a second for 2 seconds is 60, give or take the particle due right at the last frame.
    EXPECT_NEAR(static_cast<double>(particles.particleCount()), 60.0, 1.0);
}

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesLiveUnlessCleared) {
    World world;
    HeadlessRunner runner(world);
    auto& particles = MakeSystem(1.0f);
    particles.looping = true;
    particles.rateOverTime = 100.0f;
    runner.RunFor(0.5);
    ASSERT_TRUE(particles.isPlaying());
    const std::size_t alive = particles.particleCount();
    ASSERT_GT(alive, 0u);

    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_TRUE(particles.IsAlive());
    runner.RunFor(0.2);
    EXPECT_LE(particles.particleCount(), alive) << "no new particles after Stop";
    EXPECT_GT(particles.particleCount(), 0u);
    // Together with the 0.2 before it, 1.2 seconds have passed since Stop, more than the lifetime
    // of 1, so even the youngest particle is gone.
    runner.RunFor(1.0);
    EXPECT_EQ(particles.particleCount(), 0u) << "they die at the end of their lifetime";
    EXPECT_FALSE(particles.IsAlive());

    particles.Play();
    runner.RunFor(0.3);
    ASSERT_GT(particles.particleCount(), 0u);
    // Passing true also removes the living particles at once, so no frame is stepped before the
    // count.
    particles.Stop(true);
    EXPECT_EQ(particles.particleCount(), 0u);
}

TEST(ParticleSystem, AOneShotStopsPlayingWhenItsLastParticleDies) {
    World world;
    HeadlessRunner runner(world);
    auto& particles = MakeSystem(0.5f);
    particles.duration = 0.2f;
    particles.bursts = {{0.0f, 3, 1, 0.0f}};
    runner.StepFrames(1);
    EXPECT_TRUE(particles.isPlaying());
    // About 0.42 seconds have now passed: past the cycle of 0.2 but short of the lifetime of 0.5.
    // The next 0.3 take it beyond both.
    runner.RunFor(0.4);
    EXPECT_TRUE(particles.isPlaying()) << "the cycle ended, the particles still live";
    runner.RunFor(0.3);
    EXPECT_FALSE(particles.isPlaying());

    particles.Restart();
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 3u) << "restart fires the bursts at time 0 at once";
}

TEST(ParticleSystem, PlayOnAwakeOnlyWhenAsked) {
    World world;
    HeadlessRunner runner(world);
    auto& idle = MakeSystem();
    idle.playOnAwake = false;
    idle.bursts = {{0.0f, 5, 1, 0.0f}};
    runner.StepFrames(3);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.particleCount(), 0u);
    idle.Play();
    // Play fires the burst at time 0 itself, so the count is right before another frame runs.
    EXPECT_EQ(idle.particleCount(), 5u);
}

TEST(ParticleSystem, GravitySpeedAndMaxParticlesShapeTheSpray) {
    World world;
    HeadlessRunner runner(world);
    auto& particles = MakeSystem();
    particles.bursts = {{0.0f, 50, 1, 0.0f}};
    // Fewer than the burst's 50, so the burst is cut off at 20.
    particles.maxParticles = 20;
    particles.startSpeed = {4.0f, 4.0f};
    particles.coneAngle = 0.0f; // straight along +z
    particles.gravityModifier = 1.0f;
    runner.RunFor(1.0);
    ASSERT_EQ(particles.particleCount(), 20u) << "capped at maxParticles";
    for (const Particle& particle : particles.particles()) {
        EXPECT_NEAR(particle.velocity.z, 4.0f, 1e-3f);
        // Speed after a fall is gravity times age, so each particle is judged by its own age and
        // not by the length of the run.
        EXPECT_NEAR(particle.velocity.y, -9.81f * particle.age, 0.05f);
        // Half of 9.81 over one second is a fall of about 4.9, so -4 leaves room for the size of
        // the steps.
        EXPECT_LT(particle.position.y, -4.0f) << "fallen under gravity";
    }
}

TEST(ParticleSystem, TheSameSeedGivesTheSameSpray) {
    // Each call makes its own world, so nothing but the seed can differ between two runs.
    auto spray = [](std::uint32_t seed) {
        World world;
        auto& particles = MakeSystem();
        particles.SetSeed(seed);
        particles.shape = ParticleShape::Sphere;
        // A range of speeds and a sphere of directions give the random numbers something to
        // decide.
        particles.startSpeed = {1.0f, 3.0f};
        particles.bursts = {{0.0f, 8, 1, 0.0f}};
        HeadlessRunner(world).RunFor(0.5);
        std::vector<glm::vec3> positions;
        for (const Particle& particle : particles.particles())
            positions.push_back(particle.position);
        return positions;
    };
    // Compared without tolerance: equal seeds have to draw the same numbers in the same order.
    EXPECT_EQ(spray(3), spray(3));
    EXPECT_NE(spray(3), spray(4));
}
