// Registers the services' types (ads, analytics, device services, SDK stand-in settings).
#pragma once

namespace services {
void RegisterServicesTypes();
}  // namespace services
