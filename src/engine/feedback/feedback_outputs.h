// FeedbackOutputs: where feedback players send sounds and particle bursts.
//
// One per world (World::Get). The audio and render layers set the delegates when they start;
// until then sound and particle feedbacks play nothing (a game without a sound device is silent).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/math.h"

namespace engine {

struct FeedbackSound {
  std::string clip;  // resource path of the clip
  float volume = 1;  // 0 to 1, intensity included
  float pitch = 1;
  bool hasPosition = false;
  Vector3 position{0};  // world metres, when hasPosition
  // For messages: where data described the player ("file: /components/2", or its object's path)
  // and which of its feedbacks this is.
  std::string_view player;
  size_t index = 0;
};

struct FeedbackBurst {
  std::string effect;  // name of the particle effect
  int count = 0;       // particles
  Color color;
  float intensity = 1;
  Vector3 position{0};  // world metres
};

struct FeedbackOutputs {
  Delegate<const FeedbackSound&> playSound;
  Delegate<const FeedbackBurst&> burst;
};

}  // namespace engine
