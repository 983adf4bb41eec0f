// Turns SDL's events into engine::Input calls: the mouse, keys, text, touches and game
// controllers. Private to the device folder.
#pragma once

#include <SDL.h>

#include "engine/base/math.h"

namespace engine {

class Input;

/// Feeds one SDL event to `input`. `toPixels` maps window points to drawable pixels from the
/// lower left; `pixelSize` is the drawable size (touches come in 0..1).
void FeedSdlEvent(Input& input, const SDL_Event& event, float pointScale, Vector2 pixelSize);

}  // namespace engine
