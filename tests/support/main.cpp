// The main of every test program. A test fails when it logs an error it did not expect: an
// exception caught in a hook or a failed load is logged and the frame goes on, so without this the
// test would pass through it. A test expects errors by holding an engine::LogCapture while they are
// written, and then checks the captured lines itself.
#include <gtest/gtest.h>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::LogListener failOnUnexpectedErrors([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error && !line.captured)
      ADD_FAILURE() << "unexpected error logged: " << line.text;
  });
  return RUN_ALL_TESTS();
}
