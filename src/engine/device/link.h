// Opening a web link in the user's browser.
#pragma once

#include <string_view>

namespace engine {

/// Hands an http or https URL to the desktop's opener (`xdg-open`), started directly with the
/// URL as its only argument: no shell ever reads it. Returns false, and logs why, for any other
/// scheme, a URL with control characters, or when the opener cannot be started, and opens
/// nothing while the current world is offline (Network::SetOffline). Does not wait.
bool OpenLink(std::string_view url);

/// Whether OpenLink would accept the URL.
bool IsOpenableLink(std::string_view url);

}  // namespace engine
