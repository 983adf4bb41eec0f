/*
 * Describes the module base to the engine's type system, declaring just its parent type.
 */
#include "services/ads/advertisement_module_base.h"

#include "engine/base/serde.h"

namespace services {

void AdvertisementModuleBase::Describe(engine::TypeBuilder<AdvertisementModuleBase>& type) {
  type.Base<engine::Component>();
}

}  // namespace services
