// ApplicationInfo: the running application's product name, version ("major.minor.patch") and the
// application identifier the stores know it by.
//
// Defaults come from the build (the project's name and version); the app overrides them from its
// settings before start-up. One per world.
#pragma once

#include <string>

namespace general {

struct ApplicationInfo {
  std::string productName;
  std::string version;
  std::string identifier;

  ApplicationInfo();
  /// The current world's.
  static ApplicationInfo& Get();
};

}  // namespace general
