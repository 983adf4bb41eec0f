// The install-attribution SDK, as its provider and its controller use it, and its local stand-in.
//
// Every call returns at once. SubscribeMediationImpressions asks for each paid impression of the
// ad-mediation SDK (services/sdk/ad_mediation.h); every subscription counts, so subscribing twice
// reports each impression twice. The stand-in sends nothing: it appends each call as a JSON line to
// "attribution.jsonl" beside the saves (at most 1 MiB); the API key is never written, only its
// length. Instances live as long as the world.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// The store the attribution SDK is told the app comes from.
enum class StoreType { unspecified = 0, googleplay = 1, amazon = 2, other = 3 };

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetAppStoreType(StoreType store) = 0;
  virtual void OptIn(const std::vector<std::string>& parameters) = 0;
  virtual void Connect() = 0;
  virtual void SubscribeMediationImpressions() = 0;
  virtual void SendEvent(std::string_view name) = 0;
  virtual void SendEvent(std::string_view name, std::string_view value) = 0;
};

/// The SDK's instance for that key (the stand-in's unless a factory is set); one per key.
std::shared_ptr<IAttributionSdk> AttributionInstance(const std::string& apiKey);
/// Tests put their own SDK in place: every key then gets `sdk`.
void SetAttributionSdk(std::shared_ptr<IAttributionSdk> sdk);

}  // namespace services
