#include "services/analytics/analytics_provider.h"

#include "engine/base/serde.h"

namespace services {

void AnalyticsProvider::Describe(engine::TypeBuilder<AnalyticsProvider>& type) {
  type.Base<engine::Component>();
}

void AnalyticsController::Describe(engine::TypeBuilder<AnalyticsController>& type) {
  type.Base<engine::Component>();
}

}  // namespace services
