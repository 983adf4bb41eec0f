// QuorvexSettings: the publisher's settings asset, read by its ads service and its analytics
// providers. Loaded from "Services/QuorvexSettings" when the data has it, else these defaults.
// Holds the switches read so far; keys live here, never in code.
#pragma once

#include <string>

#include "engine/base/data_asset.h"
#include "engine/base/type_registry.h"

namespace services {

class QuorvexSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<QuorvexSettings>& type);
  /// The world's settings (loaded once per world).
  static QuorvexSettings& Current();

  bool isAnalyticsServiceLogging = false;
  bool isFirebaseActive = true;
};

}  // namespace services
