// Per-frame cost of the object model and of the tween system, each measured as World::Step.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public Engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

// Components with a trivial Update, spread over objects of 10 components each.
void ActiveComponents(benchmark::State& state) {
    Engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; i += 10) {
        Engine::GameObject& object = Engine::GameObject::Create("spinners");
        for (int j = 0; j < 10 && i + j < count; ++j)
            object.AddComponent<Spinner>();
    }
    world.Step(kFrame); // Start runs once, outside the measurement
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["components"] = static_cast<double>(world.liveComponentCount());
}
BENCHMARK(ActiveComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

// Transform tweens that never end (yoyo forever), one object each, with mixed eases.
void RunningTweens(benchmark::State& state) {
    Engine::World world;
    const int count = static_cast<int>(state.range(0));
    const Engine::Ease eases[] = {Engine::Ease::OutQuad, Engine::Ease::InOutSine, Engine::Ease::OutBack,
                                  Engine::Ease::OutBounce};
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("tweened");
        Engine::Tween::LocalMove(object.transform(), {0.0f, 1.0f, 0.0f}, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetEase(eases[i % 4])
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    world.Step(kFrame);
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["tweens"] = static_cast<double>(world.GetSystem<Engine::TweenSystem>().activeCount());
}
BENCHMARK(RunningTweens)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
