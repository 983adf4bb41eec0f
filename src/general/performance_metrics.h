// Performance metrics: bounded sample queues and the five metric groups they make up.
//
// Every group reads values the engine already keeps (memory from the process, draw counts from
// the renderer's RenderCounters, the frame time) and appends one sample per recorder per sample.
// A recorder whose counter this platform does not keep reports itself as not valid and stays
// empty; a group that is disabled or not valid is not read.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace general {

template <class T>
class CustomPerformanceRecorder {
 public:
  CustomPerformanceRecorder(std::string name, int capacity) : Name(std::move(name)), Capacity(capacity) {}
  virtual ~CustomPerformanceRecorder() = default;

  std::string Name;
  int Capacity;

  T CurrentValue() const { return _currentValue; }
  /// The samples held, oldest first.
  std::vector<T> Samples() const {
    std::vector<T> ordered(_samples.begin() + static_cast<std::ptrdiff_t>(_oldest), _samples.end());
    ordered.insert(ordered.end(), _samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(_oldest));
    return ordered;
  }
  /// Sets CurrentValue and appends it, dropping the oldest sample when Capacity are held.
  virtual void SampleValue(T value) {
    _currentValue = value;
    size_t capacity = static_cast<size_t>(std::max(Capacity, 1));
    while (_samples.size() > capacity) {  // Capacity was lowered: the oldest go
      _samples.erase(_samples.begin() + static_cast<std::ptrdiff_t>(_oldest));
      if (_oldest == _samples.size()) _oldest = 0;
    }
    if (_samples.size() < capacity) {  // room left: in at the newest end, just before the oldest
      _samples.insert(
          _samples.begin() + static_cast<std::ptrdiff_t>(_oldest == 0 ? _samples.size() : _oldest), value);
      if (_oldest > 0) ++_oldest;
      return;
    }
    // Full: a ring, so that steady sampling allocates nothing.
    _samples[_oldest] = value;
    _oldest = (_oldest + 1) % _samples.size();
  }
  /// "Name: [a, b]" ("[a, b]" without a name).
  std::string ToString() const {
    std::string list = fmt::format("[{}]", fmt::join(Samples(), ", "));
    return Name.empty() ? list : Name + ": " + list;
  }

 private:
  T _currentValue{};
  std::vector<T> _samples;  // a ring: the oldest at _oldest
  size_t _oldest = 0;
};

/// Samples a counter the engine keeps, for the last completed frame. A null `recorder` is a
/// counter this platform lacks: the recorder is not valid and never samples.
class CustomProfilerRecorder : public CustomPerformanceRecorder<int64_t> {
 public:
  using Counter = std::function<int64_t()>;
  CustomProfilerRecorder(std::string name, int capacity, Counter counter)
      : CustomPerformanceRecorder(std::move(name), capacity), recorder(std::move(counter)) {}

  bool IsValid() const { return static_cast<bool>(recorder); }
  /// Reads the counter; the argument is not used.
  void SampleValue(int64_t value = 0) override {
    if (value != 0)
      engine::Log::Warning("You don't need to pass the value to SampleValue() of CustomProfilerRecorder.");
    if (recorder) CustomPerformanceRecorder::SampleValue(recorder());
  }

  Counter recorder;
};

class Metrics {
 public:
  static constexpr int KEEP_DATA_SECONDS = 60;

  /// A running mean.
  struct AverageCounter {
    float Average = 0.0f;
    int64_t count = 0;
    void Increase(double value) {
      ++count;
      Average += (static_cast<float>(value) - Average) / static_cast<float>(count);
    }
    operator float() const { return Average; }  // NOLINT(google-explicit-constructor)
  };

  virtual ~Metrics() = default;
  bool IsEnabled() const { return _isEnabled; }
  virtual bool IsValid() const { return true; }
  /// Makes the recorders (true) or drops them (false).
  virtual void SetEnabled(bool enabled) { _isEnabled = enabled; }
  virtual void Sample() {}
  static float NanosecondsToMilliseconds(float nanoseconds) { return nanoseconds / 1e6f; }

 private:
  bool _isEnabled = false;
};

using ProfilerRecorderPtr = std::unique_ptr<CustomProfilerRecorder>;

class MemoryMetrics : public Metrics {
 public:
  MemoryMetrics() { SetEnabled(true); }
  void SetEnabled(bool enabled) override;
  void Sample() override;
  ProfilerRecorderPtr GcReservedMemory, GcUsedMemory, TotalReservedMemory, TotalUsedMemory, TextureCount,
      TextureMemory;
};

class RenderMetrics : public Metrics {
 public:
  RenderMetrics() { SetEnabled(true); }
  void SetEnabled(bool enabled) override;
  void Sample() override;
  ProfilerRecorderPtr SetPassCalls, DrawCalls, Vertices, Batches, ShadowCaster;
};

/// The CPU time of the frame's per-frame scripts (the update hooks, routines and tasks).
class CpuMetrics : public Metrics {
 public:
  static constexpr const char* SamplerName = "BehaviourUpdate";
  CpuMetrics() { SetEnabled(true); }
  bool IsValid() const override;
  void SetEnabled(bool enabled) override;
  void Sample() override;
  std::unique_ptr<CustomPerformanceRecorder<float>> CpuTime;
};

/// This platform has no GPU timer queries: never valid, GpuTime stays empty.
class GpuMetrics : public Metrics {
 public:
  GpuMetrics() { SetEnabled(true); }
  bool IsValid() const override { return false; }
  void SetEnabled(bool enabled) override;
  std::unique_ptr<CustomPerformanceRecorder<float>> GpuTime;
};

class FpsMetrics : public Metrics {
 public:
  FpsMetrics() { SetEnabled(true); }
  void SetEnabled(bool enabled) override;
  /// Samples the frame rate of this frame's scaled delta time.
  void Sample() override;
  void SampleRate(int32_t rate);
  float AverageFPS() const { return averageFPS.Average; }
  int32_t FpsMedianSamples() const;
  int32_t FpsMedianTotal() const;

  std::unique_ptr<CustomPerformanceRecorder<int32_t>> Fps;
  std::unique_ptr<CustomPerformanceRecorder<float>> MaxDeltaTimes;
  AverageCounter averageFPS;
  std::map<int32_t, int64_t> fpsStat;
};

}  // namespace general
