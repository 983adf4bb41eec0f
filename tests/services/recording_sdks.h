// SDK fakes that record what they are asked, in order, as short texts.
#pragma once

#include <string>
#include <vector>

#include "services/sdk/attribution_sdk.h"
#include "services/sdk/mobile_analytics.h"

namespace services::test {

// Each call adds one text to `calls`, so a test can compare a whole session, order included, with
// a list of strings. Arguments left out of the text can't be checked through this fake.
class RecordingMobileAnalytics final : public IMobileAnalytics {
 public:
  void Activate(const MobileAnalyticsConfig& config) override {
    calls.push_back("activate timeout=" + std::to_string(config.sessionTimeoutSec));
  }
  void ResumeSession() override { calls.push_back("resume"); }
  void PauseSession() override { calls.push_back("pause"); }
  void ReportEvent(std::string_view name) override { calls.push_back("event " + std::string(name)); }
  // The fields follow the name as JSON, which tells this overload from the one without parameters.
  void ReportEvent(std::string_view name, const AnalyticsFields& parameters) override {
    calls.push_back("event " + std::string(name) + " " + parameters.ToJson());
  }
  void ReportEventJson(std::string_view name, std::string_view json) override {
    // The quotes make an empty payload visible, as in "event start json=''".
    calls.push_back("event " + std::string(name) + " json='" + std::string(json) + "'");
  }
  void ReportAdRevenue(const MobileAdRevenue& revenue) override {
    // Network, currency and the number of the format are kept; nothing else from `revenue` enters
    // the text.
    calls.push_back("revenue " + revenue.network + " " + revenue.currency + " " +
                    std::to_string(revenue.format));
  }
  void SendEventsBuffer() override { calls.push_back("flush"); }
  void ReportError(std::string_view message, std::string_view) override {
    calls.push_back("error " + std::string(message));
  }
  void SetUserProfileID(std::string_view id) override { calls.push_back("profile " + std::string(id)); }
  std::vector<std::string> calls;
};

// Keeps a list of its own, so the order between these calls and those of the analytics fake is not
// recorded.
class RecordingAttribution final : public IAttributionSdk {
 public:
  void SetAppStoreType(StoreType store) override { calls.push_back("store " + std::to_string(int(store))); }
  void OptIn(const std::vector<std::string>& parameters) override {
    // Records how many parameters were passed, not which: two give "opt-in 2".
    calls.push_back("opt-in " + std::to_string(parameters.size()));
  }
  void Connect() override { calls.push_back("connect"); }
  void SubscribeMediationImpressions() override { calls.push_back("subscribe"); }
  void SendEvent(std::string_view name) override { calls.push_back("event " + std::string(name)); }
  // An empty value still leaves the equals sign, so "event win=" differs from "event win".
  void SendEvent(std::string_view name, std::string_view value) override {
    calls.push_back("event " + std::string(name) + "=" + std::string(value));
  }
  std::vector<std::string> calls;
};

}  // namespace services::test
