// ApplicationInfo: the running application's product name and version ("major.minor.patch").
//
// Defaults come from the build (the project's name and version); the app overrides them from its
// settings before start-up. One per world.
#pragma once

#include <string>

namespace general {

struct ApplicationInfo {
  std::string productName;
  std::string version;

  ApplicationInfo();
  /// The current world's.
  static ApplicationInfo& Get();
};

}  // namespace general
