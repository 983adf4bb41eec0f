// Where the tests find the source tree's files: the shipped data and the tests' own data folders.
#pragma once

#include <filesystem>

namespace test_support {

/// `inTree` inside the source tree ("data", "tests/game/data"), whatever folder the test runs in.
std::filesystem::path SourcePath(const std::filesystem::path& inTree);

}  // namespace test_support
