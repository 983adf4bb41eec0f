// NetworkServiceSettings: where the network clock asks for the time, and the time limits of
// its fetch and of the connectivity probes. Read from "Services/NetworkServiceSettings" when
// the data has it, else these defaults.
#pragma once

#include <string>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"

namespace services {

class NetworkServiceSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<NetworkServiceSettings>& type);
  /// The world's settings (loaded once per world).
  static NetworkServiceSettings& Current();

  std::string _timeServerHost = "time.nist.gov";  // speaks the daytime protocol
  int _timeServerPort = 13;
  double _timeServerTimeoutSeconds = 5;
  double _probeTimeoutSeconds = 5;
};

}  // namespace services
