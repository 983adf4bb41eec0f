// Drawing in software: a level of the shipped game drawn by Mesa's rasteriser in the offscreen
// driver, beside an empty window of the same size that is only cleared and shown. Each case sets
// the rasteriser to four threads (LP_NUM_THREADS) before its context is made, lets 30 frames
// pass (the shaders compile as they are first used), then times 300 frames, each one shown and
// finished (glFinish) before the next. `fps` counts frames a second of real time;
// `cpu_s_per_frame` the process's CPU seconds a frame, the rasteriser's threads included.
// The label names the renderer, so a run that did not draw in software shows it.
//   SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 build/release/bench
//   --benchmark_filter=Render/Software
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/window.h"
#include "game_run.h"

namespace {

constexpr int kWarmFrames = 30;
constexpr int kTimedFrames = 300;

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}};
constexpr int kLevels[] = {1, 5};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Before any context of the case is made: the rasteriser reads it when its screen is created.
void UseFourRasteriserThreads() {
  setenv("LP_NUM_THREADS", "4", 1);
}

std::string Renderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "no renderer";
}

// Runs `frame` for the warm-up frames, then times the counted ones into the state's counters.
void TimeFrames(benchmark::State& state, engine::Window& window, const std::function<void()>& frame) {
  window.SetFrameRateTarget(0);
  auto shown = [&] {
    frame();
    window.Present();
    glFinish();
  };
  for (int i = 0; i < kWarmFrames; ++i) shown();
  double cpuStart = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedFrames; ++i) shown();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(seconds);
  state.counters["fps"] = kTimedFrames / seconds;
  state.counters["cpu_s_per_frame"] = (CpuSeconds() - cpuStart) / kTimedFrames;
  state.SetLabel(Renderer());
}

void Render_Software_Empty(benchmark::State& state, Size size) {
  UseFourRasteriserThreads();
  for (auto _ : state) {
    engine::WindowOptions options;
    options.headless = true;
    options.width = size.width;
    options.height = size.height;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    TimeFrames(state, *window, [] {
      glClearColor(0.2f, 0.4f, 0.8f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
  }
}

// The level at rest for a second, then thrown at (a drag over six frames, as Swipe does, one
// shown frame a step): figures fly, props tumble, the trail follows.
void Render_Software_Level(benchmark::State& state, int level, Size size) {
  UseFourRasteriserThreads();
  constexpr int kThrowAt = kWarmFrames + 60, kDragSteps = 6;
  const engine::Vector2 from(0.5f, 0.5f), to(0.8f, 0.62f);
  for (auto _ : state) {
    bench::GameRun run(true, size.width, size.height);
    run.PlayLevel(level);
    engine::Window& window = run.GetGame().GetWindow();
    int frame = 0;
    TimeFrames(state, window, [&] {
      int step = frame++ - kThrowAt;
      engine::Vector2 pixels = window.GetPixelSize();
      if (step >= 0 && step <= kDragSteps)
        window.InjectPointer((from + (to - from) * (static_cast<float>(step) / kDragSteps)) * pixels, true);
      else if (step == kDragSteps + 1)
        window.InjectPointer(to * pixels, false);
      run.Frame();
    });
    state.counters["errors"] = run.Errors();
  }
}

int RegisterRenderCases() {
  for (Size size : kSizes) {
    std::string shape = fmt::format("{}x{}", size.width, size.height);
    auto empty = [size](benchmark::State& state) { Render_Software_Empty(state, size); };
    benchmark::RegisterBenchmark(("Render/Software/Empty/" + shape).c_str(), empty)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (int level : kLevels) {
      auto drawn = [level, size](benchmark::State& state) { Render_Software_Level(state, level, size); };
      benchmark::RegisterBenchmark(fmt::format("Render/Software/{}/{}", level, shape).c_str(), drawn)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}

const int kRegistered = RegisterRenderCases();

}  // namespace
