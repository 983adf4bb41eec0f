/*
 * Builds analytics fields from key-value pairs and registers the two abstract component bases with
 * the engine.
 */
#include "services/analytics/analytics_provider.h"

#include "engine/base/serde.h"

namespace services {

AnalyticsFields FieldsOf(const AnalyticsPairs& data) {
  AnalyticsFields fields;
  // Pairs {a, 1}, {a, 2} leave a = 2.
  for (const auto& [key, value] : data) fields.Set(key, value);
  return fields;
}

void AnalyticsProvider::Describe(engine::TypeBuilder<AnalyticsProvider>& type) {
  type.Base<engine::Component>();
}

void AnalyticsController::Describe(engine::TypeBuilder<AnalyticsController>& type) {
  type.Base<engine::Component>();
}

}  // namespace services
