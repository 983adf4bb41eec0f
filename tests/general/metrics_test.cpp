/*
 * Checks how performance figures are collected, bounded and printed. Recorders keep a limited run
 * of samples, metric groups fill them once per frame, and PerformanceAnalytics joins the groups
 * into one text report. Most figures describe a frame that has already ended, so many expected
 * counts are one lower than the number of frames run. The last fixture repeats the frame profiler
 * checks with a real camera and renderer.
 */
#include <climits>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_counters.h"
#include "engine/scene/scene_object.h"
#include "general/performance_analytics.h"
#include "general/register.h"
#include "general_test.h"
#include "support/drawing_test.h"

namespace general::testing {

TEST(RecorderTest, KeepsTheNewestSamplesAndPrintsThem) {
  CustomPerformanceRecorder<int> fps("FPS", 60);
  EXPECT_EQ(fps.ToString(), "FPS: []");
  fps.SampleValue(58);
  fps.SampleValue(60);
  EXPECT_EQ(fps.ToString(), "FPS: [58, 60]");
  CustomPerformanceRecorder<int> bounded("", 60);
  // One sample more than the capacity of 60: the 1 drops out, 2 becomes the oldest and 61 is the
  // current value.
  for (int i = 1; i <= 61; ++i) bounded.SampleValue(i);
  EXPECT_EQ(bounded.Samples().front(), 2);
  EXPECT_EQ(bounded.Samples().size(), 60u);
  EXPECT_EQ(bounded.CurrentValue(), 61);
  EXPECT_EQ(bounded.ToString().substr(0, 4), "[2, ");
}

TEST(FpsMetricsTest, MediansAndPausedFrames) {
  engine::World world;
  FpsMetrics fps;
  // Sorted, the samples are 30, 58, 59, 60. With an even count the upper of the two middle values
  // is taken, here 59.
  for (int rate : {60, 30, 59, 58}) fps.SampleRate(rate);
  EXPECT_EQ(fps.FpsMedianSamples(), 59);
  FpsMetrics total;
  // With no samples the median is 0.
  EXPECT_EQ(total.FpsMedianTotal(), 0);
  for (int i = 0; i < 10; ++i) total.SampleRate(30);
  for (int i = 0; i < 10; ++i) total.SampleRate(60);
  // The median over the whole run takes the lower middle instead: of ten 30s and ten 60s the tenth
  // value is 30, where the rule for recent samples would give 60. The average is (300 + 600) / 20
  // = 45.
  EXPECT_EQ(total.FpsMedianTotal(), 30);
  EXPECT_FLOAT_EQ(total.AverageFPS(), 45.0f);
  // A paused frame is sampled but left out of the run's average and histogram.
  total.SampleRate(INT_MIN);
  EXPECT_EQ(total.Fps->CurrentValue(), INT_MIN);
  EXPECT_FLOAT_EQ(total.AverageFPS(), 45.0f);
  EXPECT_EQ(total.fpsStat.count(INT_MIN), 0u);
  // A frame too short for the counter saturates; it is not taken for a paused one.
  world.Time().deltaTime = 1e-12;
  total.Sample();
  EXPECT_EQ(total.Fps->CurrentValue(), INT_MAX);
}

class AnalyticsTest : public GeneralTest {
 protected:
  AnalyticsTest() {
    analytics = world.CreateSceneObject("PerformanceAnalytics")->AddComponent<PerformanceAnalytics>();
    analytics->Initialize();
  }
  PerformanceAnalytics* analytics;
};

TEST_F(AnalyticsTest, EveryFrameSamplesTheEngineCounters) {
  auto& counters = engine::RenderCounters::Of(world);
  int finished = 0;
  PerformanceAnalytics::OnUpdateFinished().AddListener(engine::Unowned([&finished] { ++finished; }));
  // Stands in for a renderer: every frame adds 7 draw calls and 300 vertices during the draw
  // phase, giving the counters known values.
  world.AddSystem(engine::FramePhase::Draw, [&counters] {
    counters.current.drawCalls += 7;
    counters.current.vertices += 300;
  });
  // Four frames of 0.25 s make exactly one second of game time, hence a rate of 4 and a single
  // entry in MaxDeltaTimes.
  Frames(4, 0.25);
  EXPECT_EQ(finished, 4);
  EXPECT_EQ(analytics->RenderMetrics->DrawCalls->CurrentValue(), 7);  // the last completed frame's
  EXPECT_EQ(analytics->RenderMetrics->Vertices->CurrentValue(), 300);
  EXPECT_EQ(analytics->FPSMetrics->Fps->CurrentValue(), 4);
  EXPECT_GT(analytics->MemoryMetrics->TotalUsedMemory->CurrentValue(), 0);
  EXPECT_FALSE(analytics->MemoryMetrics->GcUsedMemory->IsValid());  // no collector here
  EXPECT_TRUE(analytics->MemoryMetrics->GcUsedMemory->Samples().empty());
  // The script time is known from the end of the first frame's updates on.
  EXPECT_EQ(analytics->CPUMetrics->CpuTime->Samples().size(), 3u);
  EXPECT_EQ(analytics->FPSMetrics->MaxDeltaTimes->Samples().size(), 1u);  // one per second of game time
  EXPECT_FLOAT_EQ(analytics->FPSMetrics->MaxDeltaTimes->CurrentValue(), 0.25f);

  std::string report = analytics->CollectAllAvailableData();
  EXPECT_EQ(report.substr(0, report.find('\n')), "Texture Count: [0, 0, 0, 0]");
  // A metric without samples still gets its line, with an empty list.
  EXPECT_NE(report.find("\nGPU Time: []\n"), std::string::npos);
  // The first sample is 0 because no frame had been completed when it was taken. The fourth
  // frame's 7 calls are not in the list yet.
  EXPECT_NE(report.find("\nDraw Calls Count: [0, 7, 7, 7]\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nAverageFPS: 4\nFpsMedianSamples: 4\nFpsMedianTotal: 4\n"), std::string::npos)
      << report;
}

TEST_F(AnalyticsTest, DisabledGroupsAndInactiveServicesAreNotRead) {
  // Switched off before the first frame, the group never creates its recorders, so DrawCalls stays
  // null. The report has to cope with that and print an empty list.
  analytics->RenderMetrics->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(analytics->RenderMetrics->DrawCalls, nullptr);
  EXPECT_NE(analytics->CollectAllAvailableData().find("Draw Calls Count: []"), std::string::npos);
  PerformanceAnalytics::SetActive(false);
  Frames(2);
  // Only the frame run before SetActive(false) was sampled; the two after it add nothing.
  EXPECT_EQ(analytics->FPSMetrics->Fps->Samples().size(), 1u);
}

TEST_F(AnalyticsTest, TheFrameProfilerAveragesTheNewestFrames) {
  IFrameDataProvider* profiler = analytics->GetFrameDataProvider();
  ASSERT_NE(profiler, nullptr);
  EXPECT_EQ(profiler, analytics->GetFrameDataProvider());
  EXPECT_EQ(profiler->AverageFrameTime(), 0.0f);  // before the first frame: 0, not a NaN
  Frames(1, 0.25);
  // A frame is stored once the next one begins, so one frame gives no entry and three frames give
  // two.
  EXPECT_EQ(profiler->FrameBuffer().Count(), 0);
  Frames(2, 0.25);
  EXPECT_EQ(profiler->FrameBuffer().Count(), 2);
  EXPECT_FLOAT_EQ(profiler->AverageFrameTime(), 0.25f);
  EXPECT_FLOAT_EQ(profiler->LastFrameTime(), 0.25f);
  const ProfilerFrame& frame = profiler->FrameBuffer()[0];
  // Real durations vary between machines, so only their sign is checked.
  EXPECT_GE(frame.UpdateTime, 0.0);
  EXPECT_GE(frame.RenderTime, 0.0);
}

TEST_F(AnalyticsTest, APausedGameRecordsNoMaximumFrameTime) {
  // With a time scale of 0 no game time passes, so 120 frames never complete the second that a
  // maximum is recorded for. Every frame counts as paused, which also keeps the average at 0.
  world.Time().timeScale = 0.0;
  Frames(120);
  EXPECT_TRUE(analytics->FPSMetrics->MaxDeltaTimes->Samples().empty());
  EXPECT_EQ(analytics->FPSMetrics->Fps->CurrentValue(), INT_MIN);
  EXPECT_FLOAT_EQ(analytics->FPSMetrics->AverageFPS(), 0.0f);
}

}  // namespace general::testing

namespace general::testing {

// The per-camera profiler on a real renderer: each drawn frame counts its one camera and takes
// its render time between the camera's start and end.
struct FrameProfilerDrawingTest : test_support::DrawingTest {};

TEST_F(FrameProfilerDrawingTest, CountsTheCamerasOfEachFrameAndTimesTheirDrawing) {
  RegisterGeneralTypes();
  engine::SceneObject* object = world->CreateSceneObject("Profiler");
  object->AddComponent<engine::Camera>();
  FrameProfiler* profiler = object->AddComponent<FrameProfiler>();
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
  EXPECT_EQ(profiler->GetCamerasThisFrame(), 1);
  ASSERT_EQ(profiler->FrameBuffer().Count(), 2);
  // Index 1 is the newer of the two stored frames; entries run from oldest to newest.
  EXPECT_GT(profiler->FrameBuffer()[1].RenderTime, 0.0);
  // Frames that draw nothing count no camera and no render time.
  engine::Renderer::Get().SetDrawEveryFrame(false);
  // Two frames are needed: the first still stores the entry of the last drawn frame, and only the
  // second stores one in which nothing was drawn.
  world->RunFrame(1.0 / 60);
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(profiler->GetCamerasThisFrame(), 0);
  EXPECT_EQ(profiler->FrameBuffer()[profiler->FrameBuffer().Count() - 1].RenderTime, 0.0);
}

}  // namespace general::testing
