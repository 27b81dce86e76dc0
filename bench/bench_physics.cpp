// Cost of the physics step in a match-like scene: a slanted board built of several colliders with a
// hole, the ground, 8 bags and 3 trigger volumes (board, ground, hole).

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace {

using namespace Engine;

// Acts as the match's bag does: stops dead on each impact, and looks for the board under it once
// per rest inside a volume.
class RestProbe : public Component {
public:
    RigidBody* body = nullptr;
    bool scored = false;
    void OnCollisionEnter(const Collision&) override {
        body->SetConstraints(RigidBodyConstraints::FreezePositionX);
        body->SetVelocity(glm::vec3(0.0f));
        scored = false;
    }
    void OnTriggerStay(Collider&) override {
        if (scored || body->speed() >= 0.1f)
            return;
        scored = true;
        benchmark::DoNotOptimize(World::Current().GetSystem<PhysicsWorld>().OverlapSphere(body->position(), 0.1f));
    }
};

class MatchScene {
public:
    MatchScene() {
        Log::SetLevel(Log::Level::Error);
        BuildBoard();
        Box(nullptr, "Ground", {0, -0.05f, 15}, {30, 0.1f, 60}, false);
        Box(nullptr, "Rest", {0, 0.5f, 21}, {1.3f, 1.2f, 2.6f}, true);   // over the board
        Box(nullptr, "Rest", {0, 0.25f, 15}, {30, 0.5f, 60}, true);      // over the ground
        Box(nullptr, "Hole", {0, 0.3f, 21}, {0.16f, 0.4f, 0.16f}, true); // through the hole
        for (int i = 0; i < 8; ++i)
            bags.push_back(&Bag(i));
        ThrowAll();
    }

    void ThrowAll() {
        for (std::size_t i = 0; i < bags.size(); ++i)
            Throw(i);
    }

    void Throw(std::size_t i) {
        RigidBody& bag = *bags[i];
        bag.SetConstraints(RigidBodyConstraints::None);
        const float x = 0.25f * static_cast<float>(i) - 0.875f; // side by side, drawing a little together
        bag.transform().SetPositionAndRotation({x, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        bag.SetVelocity({-0.3f * x, 5.0f, 20.3f + 0.1f * static_cast<float>(i % 4)});
        bag.SetAngularVelocity({0, 0, 0});
    }

    World world;
    HeadlessRunner runner{world};
    PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
    std::vector<RigidBody*> bags;

private:
    GameObject& Box(Transform* parent, const std::string& tag, const glm::vec3& position, const glm::vec3& size,
                    bool trigger) {
        GameObject& object = GameObject::Create(tag, parent);
        object.SetTag(tag);
        object.transform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    // A 1.2 × 2.4 plate tilted up towards the back, in four pieces around a hole, on two legs.
    void BuildBoard() {
        GameObject& board = GameObject::Create("Board");
        board.transform().SetPosition({0, 0.2f, 21});
        board.transform().SetRotation(glm::angleAxis(glm::radians(-9.0f), glm::vec3(1, 0, 0)));
        Transform* top = &board.transform();
        Box(top, "Plate", {0, 0, -0.6f}, {1.2f, 0.04f, 1.2f}, false);   // front
        Box(top, "Plate", {0, 0, 0.95f}, {1.2f, 0.04f, 0.5f}, false);   // back
        Box(top, "Plate", {-0.38f, 0, 0.35f}, {0.44f, 0.04f, 0.7f}, false); // left of the hole
        Box(top, "Plate", {0.38f, 0, 0.35f}, {0.44f, 0.04f, 0.7f}, false);  // right of the hole
        Box(top, "Legs", {0, -0.2f, 1.15f}, {1.2f, 0.4f, 0.06f}, false);
        Box(top, "Legs", {0, -0.05f, -1.15f}, {1.2f, 0.1f, 0.06f}, false);
    }

    RigidBody& Bag(int index) {
        GameObject& bag = GameObject::Create("Bag " + std::to_string(index));
        bag.SetTag("Cornbag");
        bag.AddComponent<BoxCollider>().SetSize({0.15f, 0.04f, 0.15f});
        RigidBody& body = bag.AddComponent<RigidBody>();
        body.SetMass(0.4f);
        body.SetDrag(0.1f);
        body.SetAngularDrag(0.5f);
        bag.AddComponent<RestProbe>().body = &body;
        return body;
    }
};

// One step with the bags in the air, landing or sliding (re-thrown every 90 steps).
void BM_PhysicsStepInPlay(benchmark::State& state) {
    MatchScene scene;
    const float step = scene.world.time().fixedDeltaTime;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 90 == 0) {
            state.PauseTiming();
            scene.ThrowAll();
            state.ResumeTiming();
        }
        scene.physics.OnFixedStep(step);
    }
}
BENCHMARK(BM_PhysicsStepInPlay);

// One step with every bag at rest, each querying the board beneath it.
void BM_PhysicsStepAtRest(benchmark::State& state) {
    MatchScene scene;
    const float step = scene.world.time().fixedDeltaTime;
    for (int i = 0; i < 600; ++i)
        scene.physics.OnFixedStep(step);
    for (auto _ : state)
        scene.physics.OnFixedStep(step);
}
BENCHMARK(BM_PhysicsStepAtRest);

// A whole match through the real frame loop: 1,800 frames at 60 per second, a bag thrown every
// 225 frames.
void BM_WholeMatch1800Steps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<MatchScene>();
        for (RigidBody* bag : scene->bags)
            bag->gameObject().SetActive(false);
        state.ResumeTiming();
        for (int frame = 0; frame < 1800; ++frame) {
            if (frame % 225 == 0) {
                const std::size_t bag = static_cast<std::size_t>(frame / 225);
                scene->bags[bag]->gameObject().SetActive(true);
                scene->Throw(bag);
            }
            scene->runner.StepFrames(1);
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeMatch1800Steps)->Unit(benchmark::kMillisecond);

} // namespace
