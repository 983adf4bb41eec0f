/*
 * Tests the device layer: which links may be opened and how the opener is started, window events,
 * clocks and the pointer's per-frame state. The link tests put a folder holding a fake xdg-open at
 * the front of PATH and look for the file it writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/errors.h"
#include "engine/device/clock.h"
#include "engine/device/link.h"
#include "engine/device/network.h"
#include "engine/device/pointer.h"
#include "engine/device/window.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

TEST(LinkTest, OnlyPlainWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/\n--new-window", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.openable) << c.url;
  EXPECT_FALSE(OpenLink("file:///etc/passwd"));
}

// A stand-in opener on PATH writes down the arguments it was given.
TEST(LinkTest, TheOpenerGetsTheUrlAsItsOnlyArgument) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(testing::TempDir()) / "link_test";
  fs::create_directories(folder);
  fs::path record = folder / "args.txt";
  fs::remove(record);
  {
    std::ofstream script(folder / "xdg-open");
    // The script writes the argument count and the first argument to a temporary name and then
    // renames it, so the loop below can't see a half-written record.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
           << record.string() << ".tmp' '" << record.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
  // A shell would split or expand the space, semicolon, $( ) and quotes. A count of 1 and an
  // unchanged text show that the address arrived whole.
  const char* url = "https://example.org/a b;$(touch x)&c='d'";
  bool opened = OpenLink(url);
  // Restored before the assertion, so a failure can't leave the changed PATH to later tests.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  // Waits for at most 200 × 10 ms, about two seconds, and stops as soon as the record appears.
  for (int i = 0; i < 200 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
}

TEST(LinkTest, AnOfflineGameOpensNoLink) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(testing::TempDir()) / "offline_link_test";
  fs::create_directories(folder);
  fs::path record = folder / "opened";
  fs::remove(record);
  {
    std::ofstream script(folder / "xdg-open");
    script << "#!/bin/sh\ntouch '" << record.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
  World world;
  Network::SetOffline(true);
  bool opened = OpenLink("https://example.org/store");
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(opened);
  // Gives an opener started by mistake time to leave its file; checking at once could pass too
  // early.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(record));
}

TEST(WindowTest, HeadlessWindowResizesAndReportsFocusChangesOnce) {
  // The final 0 keeps a value already set in the environment.
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
  std::string error;
  auto window = Window::Open({.headless = true, .frameRateTarget = 0}, &error);
  if (!window) GTEST_SKIP() << error;
  EXPECT_EQ(window->GetPixelSize(), Vector2(540, 960));
  EXPECT_EQ(window->GetSafeArea().height, 960);
  Vector2 resized{0, 0};
  int focusChanges = 0;
  window->OnResized.AddListener(Unowned([&](int w, int h) { resized = {w, h}; }));
  window->OnFocusChanged.AddListener(Unowned([&](bool) { ++focusChanges; }));
  window->SetSize(1080, 2400);
  EXPECT_EQ(resized, Vector2(1080, 2400));
  World world;
  int appFocusChanges = 0;
  world.Get<Application>().OnFocus.AddListener(Unowned([&](bool) { ++appFocusChanges; }));
  window->InjectFocus(false);
  // Repeats the state the window is already in, so neither counter moves past 1.
  window->InjectFocus(false);
  EXPECT_FALSE(window->IsFocused());
  EXPECT_EQ(focusChanges, 1);
  EXPECT_EQ(appFocusChanges, 1) << "the world's components hear it too";
  EXPECT_FALSE(world.Get<Application>().IsFocused());
  EXPECT_TRUE(window->SetClipboardText("level 12"));
  EXPECT_EQ(window->GetClipboardText(), "level 12");
  window->InjectPointer({100, 200}, true);
  // Pumping starts a new frame, which clears down but keeps held.
  EXPECT_TRUE(window->PumpEvents());
  EXPECT_TRUE(window->GetPointer().held);
  EXPECT_FALSE(window->GetPointer().down) << "a new frame began";
}

TEST(ClockTest, SimulatedClockStepsExactlyAndRefusesBadSteps) {
  SimulatedClock clock(0.25);
  EXPECT_EQ(clock.Tick(), 0.25);
  EXPECT_EQ(clock.Tick(), 0.25);
  clock.Advance(0.1);
  // 0.25 + 0.25 + 0.1 gives 0.6; Advance adds to the same time as Tick. The sum isn't exact in
  // binary, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(clock.Now(), 0.6);
  EXPECT_THROW(SimulatedClock(0), ArgumentError);
  EXPECT_THROW(SimulatedClock(-1), ArgumentError);

  RealClock real;
  // The first tick has no earlier one to measure from, so it returns exactly zero.
  EXPECT_EQ(real.Tick(), 0.0);
  EXPECT_GE(real.Tick(), 0.0);
}

TEST(PointerTest, DownAndUpLastOneFrame) {
  PointerState pointer;
  pointer.Move({10, 20});
  pointer.Press(true);
  EXPECT_TRUE(pointer.down && pointer.held && !pointer.up);
  pointer.BeginFrame();
  // Pressing while already held doesn't raise down again.
  pointer.Press(true);
  EXPECT_TRUE(!pointer.down && pointer.held);
  pointer.Move({15, 20});
  // The move from x = 10 to x = 15 gives a delta of 5.
  EXPECT_EQ(pointer.delta, Vector2(5, 0));
  pointer.Press(false);
  EXPECT_TRUE(pointer.up && !pointer.held);
  pointer.BeginFrame();
  EXPECT_FALSE(pointer.up);
}

}  // namespace
}  // namespace engine
