// AdvertisementModuleBase: one ad network driven by the network ad manager. This is the part of
// it that the facade reads; the network manager's modules derive from it.
#pragma once

#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace services {

class AdvertisementModuleBase : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AdvertisementModuleBase>& type) { type.Base<engine::Component>(); }
  /// True once the network's SDK has finished starting.
  virtual bool IsInitialized() const { return _isInitialized; }

 protected:
  bool _isInitialized = false;
};

}  // namespace services
