#include "general/performance_analytics.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace general {

namespace {
struct UpdateFinished {
  engine::Event<> event;
};

template <class Recorder>
void Line(std::string& out, const Recorder* recorder, const char* name) {
  out += (recorder ? recorder->ToString() : std::string(name) + ": []") + "\n";
}
}  // namespace

// --- FrameProfilerBase ---

double FrameProfilerBase::Elapsed() const {
  return _stopwatchRunning
             ? std::chrono::duration<double>(std::chrono::steady_clock::now() - _stopwatchStart).count()
             : 0.0;
}

void FrameProfilerBase::OnUpdate() {
  if (_stopwatchRunning) {
    double total = Elapsed();
    _frameBuffer.PushBack({0.0, total - updateDuration - renderDuration, renderDuration, updateDuration});
    _stopwatchStart = std::chrono::steady_clock::now();
  }
  renderDuration = 0.0;
  updateDuration = 0.0;
  double unscaled = GetWorld().Time().unscaledDeltaTime;
  if (!_frameBuffer.IsEmpty()) _frameBuffer.Back().FrameTime = unscaled;
  _lastFrameTime = static_cast<float>(unscaled);
  int count = std::min(_frameBuffer.Count(), FRAME_CAP);
  double sum = 0.0;
  for (int i = _frameBuffer.Count() - count; i < _frameBuffer.Count(); ++i) sum += _frameBuffer[i].FrameTime;
  _averageFrameTime = count > 0 ? static_cast<float>(sum / count) : 0.0f;
  if (!_stopwatchRunning) {
    _stopwatchStart = std::chrono::steady_clock::now();
    _stopwatchRunning = true;
  }
}

void FrameProfilerBase::OnLateUpdate() {
  updateDuration = Elapsed();
}

// --- RPFrameProfiler ---

void RPFrameProfiler::OnAwake() {
  engine::Ref<RPFrameProfiler> self = this;
  // Systems cannot be removed: a destroyed profiler makes its hook a no-op.
  GetWorld().AddSystem(engine::FramePhase::Draw, [self] {
    if (RPFrameProfiler* profiler = self.Get(); profiler && profiler->IsActiveAndEnabled())
      profiler->renderStartTime = profiler->Elapsed();
  });
  StartRoutine(RenderEnd());
}

engine::Routine RPFrameProfiler::RenderEnd() {
  for (;;) {
    co_yield engine::Wait::EndOfFrame();
    renderDuration = Elapsed() - renderStartTime;
  }
}

void RPFrameProfiler::Describe(engine::TypeBuilder<RPFrameProfiler>& type) {
  type.Base<engine::Component>().Interface<IFrameDataProvider>();
}

// --- FrameProfiler ---

void FrameProfiler::OnOnEnable() {
  engine::Renderer& renderer = engine::Renderer::Get();
  renderer.OnBeginCameraRendering.AddListener(engine::Bind(this, &FrameProfiler::OnBeginCameraRendering));
  renderer.OnEndCameraRendering.AddListener(engine::Bind(this, &FrameProfiler::OnEndCameraRendering));
}

void FrameProfiler::OnOnDisable() {
  engine::Renderer& renderer = engine::Renderer::Get();
  renderer.OnBeginCameraRendering.RemoveListener(engine::Bind(this, &FrameProfiler::OnBeginCameraRendering));
  renderer.OnEndCameraRendering.RemoveListener(engine::Bind(this, &FrameProfiler::OnEndCameraRendering));
}

void FrameProfiler::OnUpdate() {
  camerasThisFrame = 0;
  FrameProfilerBase::OnUpdate();
}

void FrameProfiler::OnBeginCameraRendering() {
  if (camerasThisFrame == 0) renderStartTime = Elapsed();
  ++camerasThisFrame;
}

void FrameProfiler::OnEndCameraRendering() {
  renderDuration = Elapsed() - renderStartTime;
}

void FrameProfiler::Describe(engine::TypeBuilder<FrameProfiler>& type) {
  type.Base<engine::Component>()
      .Interface<IFrameDataProvider>()
      .Property("camerasThisFrame", &FrameProfiler::GetCamerasThisFrame)
      .Note("How many cameras have drawn so far this frame.");
}

// --- PerformanceAnalytics ---

engine::Event<>& PerformanceAnalytics::OnUpdateFinished() {
  return engine::World::Current().Get<UpdateFinished>().event;
}

void PerformanceAnalytics::Initialize() {
  ComponentSingleton::Initialize();
  if (!IsRegistered()) return;
  RenderMetrics = std::make_unique<general::RenderMetrics>();
  MemoryMetrics = std::make_unique<general::MemoryMetrics>();
  GPUMetrics = std::make_unique<GpuMetrics>();
  FPSMetrics = std::make_unique<FpsMetrics>();
  CPUMetrics = std::make_unique<CpuMetrics>();
  StartRoutine(MaxFrameTimes());
  GetFrameDataProvider();
}

IFrameDataProvider* PerformanceAnalytics::GetFrameDataProvider() {
  if (!frameDataProvider) frameDataProvider = AddComponent<RPFrameProfiler>();
  return frameDataProvider.Get();
}

void PerformanceAnalytics::SetActive(bool value) {
  if (PerformanceAnalytics* instance = Instance()) instance->GetSceneObject().SetActive(value);
}

engine::Routine PerformanceAnalytics::MaxFrameTimes() {
  double maximum = 0.0;
  double timer = 1.0;
  for (;;) {
    co_yield engine::Wait::EndOfFrame();
    double delta = GetWorld().Time().deltaTime;
    maximum = std::max(maximum, delta);
    timer -= delta;
    if (timer <= 0.0) {
      if (FPSMetrics && FPSMetrics->MaxDeltaTimes)
        FPSMetrics->MaxDeltaTimes->SampleValue(static_cast<float>(maximum));
      maximum = 0.0;
      timer = 1.0;
    }
  }
}

void PerformanceAnalytics::OnUpdate() {
  auto sample = [](Metrics* group) {
    if (group && group->IsEnabled() && group->IsValid()) group->Sample();
  };
  sample(MemoryMetrics.get());
  sample(RenderMetrics.get());
  sample(GPUMetrics.get());
  sample(CPUMetrics.get());
  sample(FPSMetrics.get());
  OnUpdateFinished().Invoke();
}

std::string PerformanceAnalytics::CollectAllAvailableData() const {
  std::string out;
  auto* m = MemoryMetrics.get();
  auto* r = RenderMetrics.get();
  Line(out, m ? m->TextureCount.get() : nullptr, "Texture Count");
  Line(out, m ? m->TextureMemory.get() : nullptr, "Texture Memory");
  Line(out, m ? m->GcReservedMemory.get() : nullptr, "GC Reserved Memory");
  Line(out, m ? m->GcUsedMemory.get() : nullptr, "GC Used Memory");
  Line(out, m ? m->TotalReservedMemory.get() : nullptr, "Total Reserved Memory");
  Line(out, m ? m->TotalUsedMemory.get() : nullptr, "Total Used Memory");
  Line(out, r ? r->Batches.get() : nullptr, "Static Batches Count");
  Line(out, r ? r->Vertices.get() : nullptr, "Vertices Count");
  Line(out, r ? r->DrawCalls.get() : nullptr, "Draw Calls Count");
  Line(out, r ? r->ShadowCaster.get() : nullptr, "Shadow Casters Count");
  Line(out, r ? r->SetPassCalls.get() : nullptr, "SetPass Calls Count");
  Line(out, GPUMetrics ? GPUMetrics->GpuTime.get() : nullptr, "GPU Time");
  Line(out, CPUMetrics ? CPUMetrics->CpuTime.get() : nullptr, "CPU Time");
  Line(out, FPSMetrics ? FPSMetrics->Fps.get() : nullptr, "FPS");
  Line(out, FPSMetrics ? FPSMetrics->MaxDeltaTimes.get() : nullptr, "Max Delta Times");
  out += fmt::format("AverageFPS: {}\n", FPSMetrics ? FPSMetrics->AverageFPS() : 0.0f);
  out += fmt::format("FpsMedianSamples: {}\n", FPSMetrics ? FPSMetrics->FpsMedianSamples() : 0);
  out += fmt::format("FpsMedianTotal: {}\n", FPSMetrics ? FPSMetrics->FpsMedianTotal() : 0);
  return out;
}

void PerformanceAnalytics::Describe(engine::TypeBuilder<PerformanceAnalytics>& type) {
  type.Base<SelfInstancingComponent>();
}

}  // namespace general
