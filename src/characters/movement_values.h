// MovementValues: the walk speed, rotation rate and locomotion clamp magnitude that an ability or
// an AI state sets on a character body for a while and puts back after (CharacterBody's
// ReadMovementValues and SetMovementValues). A plain value; it refers to nothing.
#pragma once

namespace characters {

struct MovementValues {
  float maxWalkSpeed = 0;
  float rotationRate = 0;
  float locomotionClampMagnitude = 0;
};

}  // namespace characters
