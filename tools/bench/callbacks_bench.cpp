// Callbacks: raising an Event against the baseline of a string-keyed lookup and a std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "core/events/event_controller.h"
#include "engine/base/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace {

struct Counter : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

// The key is built before the timed loop, so a pass pays for the hash, the comparison and the
// indirect call, not for making the string.
void Baseline_HashLookupAndFunction(benchmark::State& state) {
  int hits = 0;
  std::unordered_map<std::string, std::function<void()>> table;
  // These 64 fillers and the real key make 65 entries.
  for (int i = 0; i < 64; ++i) table["Message" + std::to_string(i)] = [] {};
  table["OnLevelStart"] = [&hits] { ++hits; };
  std::string key = "OnLevelStart";
  for (auto _ : state) {
    auto it = table.find(key);
    if (it != table.end()) it->second();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(Baseline_HashLookupAndFunction);

// The caller holds the event itself, so the loop passes no key. The world is declared first and is
// therefore destroyed after the event bound to its component.
void Event_RaiseOneMemberListener(benchmark::State& state) {
  engine::World world;
  auto* counter = world.CreateSceneObject("Counter")->AddComponent<Counter>();
  engine::Event<> event;
  event.AddListener(engine::Bind(counter, &Counter::Hit));
  for (auto _ : state) event.Invoke();
  benchmark::DoNotOptimize(counter->hits);
}
BENCHMARK(Event_RaiseOneMemberListener);

void Ref_Resolve(benchmark::State& state) {
  engine::World world;
  engine::Ref<engine::SceneObject> ref(world.CreateSceneObject("Target"));
  // Nothing else uses the result, so without DoNotOptimize the compiler could drop the work being
  // timed.
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(Ref_Resolve);

}  // namespace

namespace {

struct Listener : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

// Raises the baseline's key through the static EventController, again with the string made outside
// the loop.
void Bus_RaiseOneListener(benchmark::State& state) {
  engine::World world;
  auto* listener = world.CreateSceneObject("Listener")->AddComponent<Listener>();
  core::EventController::AddListener("OnLevelStart", engine::Bind(listener, &Listener::Hit));
  std::string key = "OnLevelStart";
  for (auto _ : state) core::EventController::Invoke(key);
  benchmark::DoNotOptimize(listener->hits);
}
BENCHMARK(Bus_RaiseOneListener);

}  // namespace
