// The shipped game: frames of each level without drawing, what a frame allocates, what it draws,
// reloads, and the way to the first frame against an empty window. Each case runs once and
// reports its figures as counters (milliseconds unless named otherwise); cases where physics
// runs print the pose hash beside them, so two builds can be checked to have run the same game.
//   SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 build/release/bench --benchmark_filter=Level
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/game.h"
#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_counters.h"
#include "engine/scene/world.h"
#include "game_run.h"
#include "support/allocations.h"

namespace {

// The level whose frames cost the most (see Level/Frames).
constexpr int kHeaviestLevel = 5;
constexpr int kLevels = 8;

double Milliseconds(double seconds) {
  return seconds * 1000;
}

void SetHash(benchmark::State& state, uint64_t hash) {
  state.SetLabel(fmt::format("hash {:016x}", hash));
}

// Nine seconds of a level with a throw every three seconds: the frames' times without drawing.
void Level_Frames(benchmark::State& state) {
  for (auto _ : state) {
    bench::GameRun run;
    run.PlayLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) run.Frame();
    std::vector<double> frames;
    double total = 0;
    for (int throwNumber = 0; throwNumber < 3; ++throwNumber) {
      run.Swipe(0.5f, 0.5f, 0.8f, 0.62f);
      for (int i = 0; i < 172; ++i) {
        frames.push_back(run.Frame());
        total += frames.back();
      }
    }
    state.counters["mean_ms"] = Milliseconds(total / static_cast<double>(frames.size()));
    state.counters["p99_ms"] = Milliseconds(bench::Percentile99(frames));
    state.counters["max_ms"] = Milliseconds(frames.back());  // sorted by the percentile
    state.counters["errors"] = run.Errors();
    SetHash(state, run.PoseHash());
  }
}
BENCHMARK(Level_Frames)
    ->Name("Level/Frames")
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Two seconds of a level standing still, in which nothing starts or ends: allocations made on
// the frame thread through operator new (the libraries' own malloc calls are not counted).
void Level_Allocations(benchmark::State& state) {
  for (auto _ : state) {
    bench::GameRun run;
    run.PlayLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i) run.Frame();
    constexpr int kFrames = 120;
    int64_t count;
    run.SetObserving(false);
    {
      test_support::CountAllocations allocations;
      for (int i = 0; i < kFrames; ++i) run.Frame();
      count = allocations.Count();
    }
    run.SetObserving(true);
    state.counters["allocations"] = static_cast<double>(count);
    state.counters["per_frame"] = static_cast<double>(count) / kFrames;
    SetHash(state, run.PoseHash());
  }
}
BENCHMARK(Level_Allocations)->Name("Level/Allocations")->DenseRange(1, kLevels)->Iterations(1);

// The heaviest level drawn every frame in software: draw calls per frame, the frame with drawing,
// and the resident memory of the whole game.
void Level_Draw(benchmark::State& state) {
  for (auto _ : state) {
    bench::GameRun run(true);
    run.PlayLevel(static_cast<int>(state.range(0)));
    engine::RenderCounters& counters = engine::RenderCounters::Of(run.GetWorld());
    int64_t most = 0;
    double total = 0;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) {
      total += run.Frame();
      most = std::max(most, counters.lastFrame.drawCalls);
    }
    state.counters["draw_calls"] = static_cast<double>(most);
    state.counters["frame_ms"] = Milliseconds(total / kFrames);
    state.counters["resident_mb"] = bench::ResidentMegabytes();
  }
}
BENCHMARK(Level_Draw)
    ->Name("Level/Draw")
    ->Arg(1)
    ->Arg(kHeaviestLevel)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A reload as the restart button does it: the longest frame on the way to the placed level.
void Level_Reload(benchmark::State& state) {
  for (auto _ : state) {
    bench::GameRun run;
    run.PlayLevel(static_cast<int>(state.range(0)));
    std::vector<double> reloads;
    for (int i = 0; i < 20; ++i) reloads.push_back(run.Reload());
    state.counters["p99_ms"] = Milliseconds(bench::Percentile99(reloads));
    state.counters["errors"] = run.Errors();
  }
}
BENCHMARK(Level_Reload)
    ->Name("Level/Reload")
    ->Arg(1)
    ->Arg(kHeaviestLevel)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 500 reloads: what lives after the 50th and after the 500th.
void Level_Reloads500(benchmark::State& state) {
  struct Census {
    double objects, routines, tasks, timers, listeners, heap, resident;
  };
  auto take = [](engine::World& world) {
    core::TimersController* timers = core::TimersController::Instance();
    return Census{static_cast<double>(world.Objects().LiveCount()),
                  static_cast<double>(world.GetScheduler().RoutineCount()),
                  static_cast<double>(world.GetScheduler().ParkedTaskCount()),
                  timers ? static_cast<double>(timers->TimerCount()) : 0,
                  static_cast<double>(core::EventController::ListenerTotal()),
                  bench::HeapBytesInUse(),
                  bench::ResidentMegabytes()};
  };
  for (auto _ : state) {
    bench::GameRun run;
    run.PlayLevel(kHeaviestLevel);
    Census at50{}, at500{};
    for (int reload = 1; reload <= 500; ++reload) {
      run.Reload();
      if (reload == 50) at50 = take(run.GetWorld());
    }
    at500 = take(run.GetWorld());
    state.counters["objects_50"] = at50.objects;
    state.counters["objects_500"] = at500.objects;
    state.counters["routines_50"] = at50.routines;
    state.counters["routines_500"] = at500.routines;
    state.counters["tasks_50"] = at50.tasks;
    state.counters["tasks_500"] = at500.tasks;
    state.counters["timers_50"] = at50.timers;
    state.counters["timers_500"] = at500.timers;
    state.counters["listeners_50"] = at50.listeners;
    state.counters["listeners_500"] = at500.listeners;
    state.counters["heap_growth_kb"] = (at500.heap - at50.heap) / 1024;
    state.counters["resident_growth_mb"] = at500.resident - at50.resident;
    state.counters["errors"] = run.Errors();
  }
}
BENCHMARK(Level_Reloads500)->Name("Level/Reloads500")->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to a picture: an empty window cleared and shown, against the game made, started
// and its first frame drawn. Closing either is not timed.
void Startup_EmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine::WindowOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->Present();
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(Startup_EmptyWindow)->Name("Startup/EmptyWindow")->UseManualTime()->Unit(benchmark::kMillisecond);

void Startup_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::GameRun run(true);
    run.Frame();
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(Startup_FirstFrame)->Name("Startup/FirstFrame")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
