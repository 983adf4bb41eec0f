/*
 * Fills a new instance from compile-time strings, where a macro set by the build wins over the
 * fallback defined here, and looks up the instance held by the current world.
 */
#include "general/application_info.h"

#include "engine/scene/world.h"

#ifndef TUMBLESHOT_PRODUCT_NAME
#define TUMBLESHOT_PRODUCT_NAME "Tumbleshot"
#endif
#ifndef TUMBLESHOT_IDENTIFIER
#define TUMBLESHOT_IDENTIFIER "com.tumbleshot.game"
#endif
#ifndef TUMBLESHOT_VERSION
#define TUMBLESHOT_VERSION "0.0.0"
#endif

namespace general {

ApplicationInfo::ApplicationInfo()
    : productName(TUMBLESHOT_PRODUCT_NAME), version(TUMBLESHOT_VERSION), identifier(TUMBLESHOT_IDENTIFIER) {}

ApplicationInfo& ApplicationInfo::Get() {
  return engine::World::Current().Get<ApplicationInfo>();
}

}  // namespace general
