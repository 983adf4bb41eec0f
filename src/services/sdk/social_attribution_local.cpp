// The local social and attribution stand-ins: they record what they are asked as JSON lines and
// send nothing.
#include <fmt/format.h>

#include <map>

#include "engine/scene/world.h"
#include "services/sdk/ad_mediation.h"
#include "services/sdk/analytics_fields.h"
#include "services/sdk/attribution_sdk.h"
#include "services/sdk/json_lines_file.h"
#include "services/sdk/social_sdk.h"

namespace services {

namespace {

// Init only queues its callback; Step, run by the frame system that SocialSdk installs, completes
// it, so `done` never runs inside Init itself.
class LocalSocial final : public ISocialSdk {
 public:
  LocalSocial() : _file("social.jsonl", 1 << 20) {}
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> done, std::function<void(bool)>) override {
    _file.Append(R"({"init":true})");
    _pending.push_back(std::move(done));
  }
  void ActivateApp() override { _file.Append(R"({"activate_app":true})"); }
  /// Ends the inits asked for before this frame.
  void Step() {
    // Taking the queue out first lets a callback call Init again without disturbing this loop;
    // such a request waits for the next Step.
    std::vector<std::function<void()>> due;
    due.swap(_pending);
    for (auto& done : due) {
      // Set before the callback runs, so that `done` already sees IsInitialized() as true.
      _initialized = true;
      if (done) done();
    }
  }

 private:
  JsonLinesFile _file;
  bool _initialized = false;
  std::vector<std::function<void()>> _pending;
};

struct SocialSlot {
  std::shared_ptr<ISocialSdk> sdk;
  LocalSocial* local = nullptr;
  bool hooked = false;
};

class LocalAttribution final : public IAttributionSdk, public IAdMediationListener {
 public:
  explicit LocalAttribution(size_t keyLength) : _file("attribution.jsonl", 1 << 20) {
    // Only the key's length is written: a key of 12 characters gives
    // {"instance":{"api_key_length":12}}. The doubled braces are fmt's escape for literal ones.
    _file.Append(fmt::format(R"({{"instance":{{"api_key_length":{}}}}})", keyLength));
  }
  ~LocalAttribution() override {
    // Takes back one registration for each subscribe call. With none made, `_mediation` is still
    // null and the loop never touches it.
    for (int i = 0; i < _subscriptions; ++i) _mediation->RemoveListener(this);
  }
  void SetAppStoreType(StoreType store) override {
    _file.Append("{\"store_type\":" + JsonQuote(engine::EnumToString(store)) + "}");
  }
  void OptIn(const std::vector<std::string>& parameters) override {
    std::string list;
    for (const std::string& parameter : parameters) list += (list.empty() ? "" : ",") + JsonQuote(parameter);
    _file.Append("{\"opt_in\":[" + list + "]}");
  }
  void Connect() override { _file.Append(R"({"connect":true})"); }
  void SubscribeMediationImpressions() override {
    if (!_mediation) _mediation = SharedAdMediation();
    _mediation->AddListener(this);
    ++_subscriptions;
    _file.Append(R"({"subscribe_impressions":true})");
  }
  void SendEvent(std::string_view name) override { _file.Append("{\"event\":" + JsonQuote(name) + "}"); }
  void SendEvent(std::string_view name, std::string_view value) override {
    _file.Append("{\"event\":" + JsonQuote(name) + ",\"value\":" + JsonQuote(value) + "}");
  }
  void OnAdRevenuePaid(AdFormat format, const std::string& unit, double revenue) override {
    AnalyticsFields fields{{"format", engine::EnumToString(format)}, {"unit", unit}, {"revenue", revenue}};
    _file.Append("{\"impression\":" + fields.ToJson() + "}");
  }

 private:
  JsonLinesFile _file;
  std::shared_ptr<IAdMediationSdk> _mediation;  // kept so that leaving it stays safe
  int _subscriptions = 0;
};

// `replacement` wins over the keyed instances while it is set; the instances stay in the map
// meanwhile.
struct AttributionSlot {
  std::shared_ptr<IAttributionSdk> replacement;
  std::map<std::string, std::shared_ptr<IAttributionSdk>> instances;
};

}  // namespace

ISocialSdk& SocialSdk() {
  engine::World& world = engine::World::Current();
  SocialSlot& slot = world.Get<SocialSlot>();
  // The system is added once per world, however often the SDK is asked for or replaced. It checks
  // `local` each frame because a replacement clears it.
  if (!slot.hooked) {
    slot.hooked = true;
    world.AddSystem(engine::FramePhase::Input, [&slot] {
      if (slot.local) slot.local->Step();
    });
  }
  if (!slot.sdk) {
    auto local = std::make_shared<LocalSocial>();
    slot.local = local.get();
    slot.sdk = local;
  }
  return *slot.sdk;
}

void SetSocialSdk(std::shared_ptr<ISocialSdk> sdk) {
  SocialSlot& slot = engine::World::Current().Get<SocialSlot>();
  slot.local = nullptr;
  slot.sdk = std::move(sdk);
}

std::shared_ptr<IAttributionSdk> AttributionInstance(const std::string& apiKey) {
  // The mediation SDK is made first so that it outlives the instances listening to it.
  SharedAdMediation();
  AttributionSlot& slot = engine::World::Current().Get<AttributionSlot>();
  if (slot.replacement) return slot.replacement;
  // The first use of a key inserts an empty entry that is filled at once, so later calls with the
  // same key share one instance.
  auto& instance = slot.instances[apiKey];
  if (!instance) instance = std::make_shared<LocalAttribution>(apiKey.size());
  return instance;
}

// Null ends the replacement and brings back the instances kept by key.
void SetAttributionSdk(std::shared_ptr<IAttributionSdk> sdk) {
  engine::World::Current().Get<AttributionSlot>().replacement = std::move(sdk);
}

}  // namespace services
