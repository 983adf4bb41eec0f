// PerformanceAnalytics: samples every metric group once per frame for the whole run and renders
// what it holds as a text report; its frame profiler splits each frame into update, render and
// other time. The fifth service of start-up. Nothing in the game reads it: it serves tools.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "general/circular_buffer.h"
#include "general/performance_metrics.h"
#include "general/singletons.h"

namespace general {

/// One profiled frame, in seconds.
struct ProfilerFrame {
  double FrameTime = 0.0;
  double OtherTime = 0.0;
  double RenderTime = 0.0;
  double UpdateTime = 0.0;
};

class IFrameDataProvider {
 public:
  virtual ~IFrameDataProvider() = default;
  virtual const CircularBuffer<ProfilerFrame>& FrameBuffer() const = 0;
  virtual float AverageFrameTime() const = 0;
  virtual float LastFrameTime() const = 0;
};

/// What both frame profilers share: a stopwatch restarted at each frame's update, the update time
/// measured up to the late update, and the last 400 frames; the average covers the newest 20 (0
/// before any). The render time is measured by the profiler that derives from it.
class FrameProfilerBase : public engine::Component, public IFrameDataProvider {
 public:
  static constexpr int FRAME_BUFFER_SIZE = 400;
  static constexpr int FRAME_CAP = 20;

  const CircularBuffer<ProfilerFrame>& FrameBuffer() const override { return _frameBuffer; }
  float AverageFrameTime() const override { return _averageFrameTime; }
  float LastFrameTime() const override { return _lastFrameTime; }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;
  double Elapsed() const;

  double updateDuration = 0.0;
  double renderStartTime = 0.0;
  double renderDuration = 0.0;

 private:
  CircularBuffer<ProfilerFrame> _frameBuffer{FRAME_BUFFER_SIZE};
  std::chrono::steady_clock::time_point _stopwatchStart;
  bool _stopwatchRunning = false;
  float _averageFrameTime = 0.0f;
  float _lastFrameTime = 0.0f;
};

/// The frame profiler of this renderer, which draws all its cameras in one pass: rendering starts
/// with the draw phase and ends at the frame's end.
class RPFrameProfiler final : public FrameProfilerBase {
 public:
  static void Describe(engine::TypeBuilder<RPFrameProfiler>& type);

 protected:
  void OnAwake() override;

 private:
  engine::Routine RenderEnd();
};

/// The per-camera frame profiler: rendering starts before the frame's first camera draws and ends
/// after its last one; `camerasThisFrame` counts the cameras drawn since this frame's update.
class FrameProfiler final : public FrameProfilerBase {
 public:
  static void Describe(engine::TypeBuilder<FrameProfiler>& type);

  int GetCamerasThisFrame() const { return camerasThisFrame; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnUpdate() override;

 private:
  void OnBeginCameraRendering();
  void OnEndCameraRendering();

  int camerasThisFrame = 0;
};

class PerformanceAnalytics : public ComponentSingleton<PerformanceAnalytics> {
 public:
  /// Raised after each frame's sampling (per world).
  static engine::Event<>& OnUpdateFinished();

  void Initialize() override;
  /// The profiler in use, added to this object on first call.
  IFrameDataProvider* GetFrameDataProvider();
  /// Activates or deactivates the service's object; while inactive nothing is sampled.
  static void SetActive(bool value);
  /// One line per recorder, then the average and medians of the frame rate.
  std::string CollectAllAvailableData() const;

  std::unique_ptr<RenderMetrics> RenderMetrics;
  std::unique_ptr<MemoryMetrics> MemoryMetrics;
  std::unique_ptr<GpuMetrics> GPUMetrics;
  std::unique_ptr<FpsMetrics> FPSMetrics;
  std::unique_ptr<CpuMetrics> CPUMetrics;

  static void Describe(engine::TypeBuilder<PerformanceAnalytics>& type);

 protected:
  void OnUpdate() override;

 private:
  engine::Routine MaxFrameTimes();
  engine::Ref<RPFrameProfiler> frameDataProvider;
};

}  // namespace general
