#include "engine/base/log.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// Every test program fails the test that logs an error while no capture is there to expect it,
// from whichever thread it is written.
TEST(LogTest, AnErrorNoCaptureExpectsFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(Log::Error("the door {} is stuck", 3),
                          "unexpected error logged: the door 3 is stuck");
  EXPECT_NONFATAL_FAILURE(Log::Exception("a hook threw"), "unexpected error logged: a hook threw");
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { Log::Error("a worker failed"); }).join(),
                                         "unexpected error logged: a worker failed");
}

TEST(LogTest, ACapturedErrorOrAWarningIsExpected) {
  Log::Warning("only a warning");
  LogCapture capture;
  Log::Error("the door is stuck");
  std::thread([] { Log::Error("a worker failed"); }).join();
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_TRUE(capture.Lines().front().captured);
}

}  // namespace
}  // namespace engine
