/*
 * Prefixes a path with the source folder fixed at build time.
 */
#include "support/source_path.h"

namespace test_support {

std::filesystem::path SourcePath(const std::filesystem::path& inTree) {
  return std::filesystem::path(TUMBLESHOT_SOURCE_DIR) / inTree;
}

}  // namespace test_support
