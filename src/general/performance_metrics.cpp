/*
 * Records process memory, draw counts, script time and frame rate as bounded series. Enabling a
 * group builds its recorders anew; Sample then appends to those that exist and have a counter. The
 * memory file, the update timer and the render counters are services of the current world, so a
 * group has to be enabled and sampled while the world it measures is current. FpsMetrics also
 * keeps totals for the whole run, which live outside its recorders.
 */
#include "general/performance_metrics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/scene/render_counters.h"
#include "engine/scene/world.h"

namespace general {

namespace {
using Clock = std::chrono::steady_clock;

// The process's memory from /proc/self/statm, kept open so a sample is one read.
class ProcessMemory {
 public:
  ProcessMemory() : _fd(::open("/proc/self/statm", O_RDONLY | O_CLOEXEC)), _page(::sysconf(_SC_PAGESIZE)) {}
  ~ProcessMemory() {
    if (_fd >= 0) ::close(_fd);
  }
  // The object owns its descriptor; a copy would close the same one a second time.
  ProcessMemory(const ProcessMemory&) = delete;
  ProcessMemory& operator=(const ProcessMemory&) = delete;
  bool IsAvailable() const { return _fd >= 0; }
  /// Bytes of the address space (`reserved`) and resident in memory (`used`).
  void Read(int64_t& reserved, int64_t& used) const {
    // The read takes at most 127 bytes, so the last byte stays zero and sscanf finds a terminated
    // string. Reading at offset 0 with pread does not depend on the file position, which is what
    // lets one descriptor serve every sample.
    char text[128] = {};
    ssize_t length = _fd >= 0 ? ::pread(_fd, text, sizeof text - 1, 0) : -1;
    long long size = 0, resident = 0;
    // On failure both outputs keep the values the caller gave them; the counters below start from
    // 0 and so record 0.
    if (length <= 0 || std::sscanf(text, "%lld %lld", &size, &resident) != 2) return;
    // The file counts in pages: with 4096-byte pages, 2500 resident pages become 10,240,000 bytes.
    reserved = size * _page;
    used = resident * _page;
  }

 private:
  int _fd;
  int64_t _page;
};

// The "BehaviourUpdate" sampler: times the frame's script work, from the end of the input phase
// to the start of AfterUpdate (start hooks, update hooks, tasks and routines).
struct UpdateSampler {
  bool hooked = false;
  bool measured = false;
  Clock::time_point start;
  double lastNanoseconds = 0.0;

  // Adds the two timing systems on the first call for a world. The flag keeps a later call, such
  // as a group being enabled again, from adding a second pair.
  static UpdateSampler& Of(engine::World& world) {
    UpdateSampler& sampler = world.Get<UpdateSampler>();
    if (!sampler.hooked) {
      sampler.hooked = true;
      UpdateSampler* self = &sampler;  // a service outlives its world's systems
      world.AddSystem(engine::FramePhase::Input, [self] { self->start = Clock::now(); });
      // The result stands until the next frame's AfterUpdate, so a sample taken during the update
      // phase gets the previous frame's time. `measured` stays false until one whole interval has
      // been timed, which tells a real figure from the initial 0.
      world.AddSystem(engine::FramePhase::AfterUpdate, [self] {
        self->lastNanoseconds = std::chrono::duration<double, std::nano>(Clock::now() - self->start).count();
        self->measured = true;
      });
    }
    return sampler;
  }
};

// The capacity counts samples, so each recorder holds its newest 60. A null counter is accepted
// and yields a recorder that is not valid.
ProfilerRecorderPtr Make(const char* name, CustomProfilerRecorder::Counter counter) {
  return std::make_unique<CustomProfilerRecorder>(name, Metrics::KEEP_DATA_SECONDS, std::move(counter));
}

// Null entries are skipped because disabling a group resets its pointers; sampling a disabled
// group therefore does nothing.
void SampleAll(std::initializer_list<CustomProfilerRecorder*> recorders) {
  for (CustomProfilerRecorder* recorder : recorders)
    if (recorder && recorder->IsValid()) recorder->SampleValue();
}

engine::RenderCounters::Values& LastFrame() {
  return engine::RenderCounters::Of(engine::World::Current()).lastFrame;
}
}  // namespace

// Enabling an already enabled group replaces the recorders, and the samples they held go with
// them.
void MemoryMetrics::SetEnabled(bool enabled) {
  Metrics::SetEnabled(enabled);
  if (!enabled) {
    for (ProfilerRecorderPtr* r : {&GcReservedMemory, &GcUsedMemory, &TotalReservedMemory, &TotalUsedMemory,
                                   &TextureCount, &TextureMemory})
      r->reset();
    return;
  }
  // The memory callbacks keep a reference to this world's service, and the texture callbacks a
  // pointer to its counters. They stay bound to the world that is current now, so enable the group
  // again after a change of world.
  auto& memory = engine::World::Current().Get<ProcessMemory>();
  CustomProfilerRecorder::Counter reserved, used;
  // If the file could not be opened, both callbacks stay empty and the recorders are not valid,
  // instead of filling up with zeros.
  if (memory.IsAvailable()) {
    reserved = [&memory] {
      int64_t r = 0, u = 0;
      memory.Read(r, u);
      return r;
    };
    used = [&memory] {
      int64_t r = 0, u = 0;
      memory.Read(r, u);
      return u;
    };
  }
  // No garbage collector runs here: the two collector counters are not kept.
  GcReservedMemory = Make("GC Reserved Memory", nullptr);
  GcUsedMemory = Make("GC Used Memory", nullptr);
  TotalReservedMemory = Make("Total Reserved Memory", reserved);
  TotalUsedMemory = Make("Total Used Memory", used);
  auto* counters = &engine::RenderCounters::Of(engine::World::Current());
  TextureCount = Make("Texture Count", [counters] { return counters->current.textureCount; });
  TextureMemory = Make("Texture Memory", [counters] { return counters->current.textureBytes; });
}

void MemoryMetrics::Sample() {
  SampleAll({GcReservedMemory.get(), GcUsedMemory.get(), TotalReservedMemory.get(), TotalUsedMemory.get(),
             TextureCount.get(), TextureMemory.get()});
}

void RenderMetrics::SetEnabled(bool enabled) {
  Metrics::SetEnabled(enabled);
  if (!enabled) {
    for (ProfilerRecorderPtr* r : {&SetPassCalls, &DrawCalls, &Vertices, &Batches, &ShadowCaster}) r->reset();
    return;
  }
  LastFrame();  // hooks the counters' frame roll
  // These callbacks capture nothing and look the world up at each sample, so unlike the memory
  // counters they follow a change of world.
  SetPassCalls = Make("SetPass Calls Count", [] { return LastFrame().setPassCalls; });
  DrawCalls = Make("Draw Calls Count", [] { return LastFrame().drawCalls; });
  Vertices = Make("Vertices Count", [] { return LastFrame().vertices; });
  Batches = Make("Static Batches Count", [] { return LastFrame().batches; });
  ShadowCaster = Make("Shadow Casters Count", [] { return LastFrame().shadowCasters; });
}

void RenderMetrics::Sample() {
  SampleAll({SetPassCalls.get(), DrawCalls.get(), Vertices.get(), Batches.get(), ShadowCaster.get()});
}

// Stays false until the current world has timed its first update interval, even though the
// recorder already exists.
bool CpuMetrics::IsValid() const {
  return IsEnabled() && CpuTime && engine::World::Current().Get<UpdateSampler>().measured;
}

void CpuMetrics::SetEnabled(bool enabled) {
  Metrics::SetEnabled(enabled);
  if (!enabled) {
    CpuTime = nullptr;
    return;
  }
  UpdateSampler::Of(engine::World::Current());
  CpuTime = std::make_unique<CustomPerformanceRecorder<float>>("CPU Time", KEEP_DATA_SECONDS);
}

// Check IsValid first: this tests only the recorder, and before the first timed interval it would
// record 0. A time of 2,500,000 ns is recorded as 2.5 ms.
void CpuMetrics::Sample() {
  if (!CpuTime) return;
  CpuTime->SampleValue(NanosecondsToMilliseconds(
      static_cast<float>(engine::World::Current().Get<UpdateSampler>().lastNanoseconds)));
}

void GpuMetrics::SetEnabled(bool enabled) {
  Metrics::SetEnabled(enabled);
  GpuTime =
      enabled ? std::make_unique<CustomPerformanceRecorder<float>>("GPU Time", KEEP_DATA_SECONDS) : nullptr;
}

// Only the recorders are dropped or remade; averageFPS and fpsStat carry on across disabling and
// enabling.
void FpsMetrics::SetEnabled(bool enabled) {
  Metrics::SetEnabled(enabled);
  if (!enabled) {
    Fps = nullptr;
    MaxDeltaTimes = nullptr;
    return;
  }
  Fps = std::make_unique<CustomPerformanceRecorder<int32_t>>("FPS", KEEP_DATA_SECONDS);
  MaxDeltaTimes = std::make_unique<CustomPerformanceRecorder<float>>("Max Delta Times", KEEP_DATA_SECONDS);
}

void FpsMetrics::Sample() {
  double delta = engine::World::Current().Time().deltaTime;
  // Fractions are cut: a delta of 0.016 s gives 62.5 and is stored as 62. A frame longer than one
  // second gives 0, which counts as a real rate, unlike the paused marker.
  double rate = delta > 0.0 ? std::trunc(1.0 / delta) : 0.0;
  // A paused frame is marked by INT32_MIN; a rate too large for the counter saturates instead.
  SampleRate(delta > 0.0 ? engine::math::SaturatingCast<int32_t>(rate) : INT32_MIN);
}

void FpsMetrics::SampleRate(int32_t rate) {
  if (Fps) Fps->SampleValue(rate);
  // A paused frame has no rate: it shows in the samples but would drag the run's figures.
  if (rate == INT32_MIN) return;
  averageFPS.Increase(rate);
  ++fpsStat[rate];
}

// Sorts a copy, so the recorder keeps its time order. With an even number of samples the upper
// middle one is taken: 30 and 60 give 60.
int32_t FpsMetrics::FpsMedianSamples() const {
  if (!Fps) return 0;
  std::vector<int32_t> sorted = Fps->Samples();
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

// Walks the rates in ascending order, as the map keeps them, until half of all frames are covered.
// One frame at 30 and three at 60 give 60: 1 * 2 is below 4, then 4 * 2 reaches it. On an even
// split the lower rate wins, so one frame each at 30 and 60 gives 30.
int32_t FpsMetrics::FpsMedianTotal() const {
  int64_t total = 0;
  for (const auto& [rate, count] : fpsStat) total += count;
  if (total == 0) return 0;
  int64_t accumulated = 0;
  for (const auto& [rate, count] : fpsStat) {
    accumulated += count;
    if (accumulated * 2 >= total) return rate;
  }
  return fpsStat.rbegin()->first;
}

}  // namespace general
