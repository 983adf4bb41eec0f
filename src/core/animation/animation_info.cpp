/*
 * Describes the one-shot animation data to the type registry and works out how long such an
 * animation lasts. The time is found in two steps: ClipTransition picks the seconds at speed 1,
 * from its own limit or from the clip, and AnimationInfo divides them by the playback speed. Both
 * methods compute from the current fields on every call and store nothing, so a changed clip or
 * speed shows at once.
 */
#include "core/animation/animation_info.h"

#include <limits>

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void ClipTransition::Describe(engine::TypeBuilder<ClipTransition>& type) {
  type.Field("Clip", &ClipTransition::Clip)
      .Note("The clip played; none means there is no animation.")
      .Field("Speed", &ClipTransition::Speed)
      .Note("The playback speed, 1 for the clip's own pace; 0 holds the first frame and never ends.")
      .Field("FadeDuration", &ClipTransition::FadeDuration)
      .Note("Seconds the clip fades in over when played on its own.")
      .Field("MaximumDuration", &ClipTransition::MaximumDuration)
      .Note("Seconds it plays at speed 1 before it counts as ended; 0 or less uses the clip's length.");
}

void AnimationInfo::Describe(engine::TypeBuilder<AnimationInfo>& type) {
  // Inside AnimationInfo the name ClipTransition means the member, which hides the struct of the
  // same name; the type has to be written core::ClipTransition there.
  type.Field("ClipTransition", &AnimationInfo::ClipTransition)
      .Note("The clip with its speed, fade and length.")
      .Field("BodyMask", &AnimationInfo::BodyMask)
      .Note("The body parts the animation moves on its layer; empty keeps the layer's mask.")
      .Field("LayerIndex", &AnimationInfo::LayerIndex)
      .Note("The mixer layer it plays on; 0 is the locomotion layer, a negative index plays nothing.")
      .Field("UseRootMotion", &AnimationInfo::UseRootMotion)
      .Note("Lets the animation move the character instead of its own movement.")
      .Field("StopLocomotionAnimation", &AnimationInfo::StopLocomotionAnimation)
      .Note(
          "Stops the locomotion blend (its movement parameter goes to 0) when it starts; only the animation "
          "monitor reads it.")
      .Field("StopNonLocomotionAnimations", &AnimationInfo::StopNonLocomotionAnimations)
      .Note("Fades out the other layers when it starts.")
      .Field("NonLocomotionWeightChangeSpeed", &AnimationInfo::NonLocomotionWeightChangeSpeed)
      .Note("Seconds the other layers fade out over when they are stopped.")
      .Field("ReplaceSameAnimation", &AnimationInfo::ReplaceSameAnimation)
      .Note(
          "Starts the clip over when it already plays on that layer; off keeps it playing and adds the end "
          "handling to the one already waiting.")
      .Field("OnStartFadeTime", &AnimationInfo::OnStartFadeTime)
      .Note("Seconds the animation and its layer fade in over.")
      .Field("OnEndFadeTime", &AnimationInfo::OnEndFadeTime)
      .Note("Seconds the layer fades out over when the animation ends or is stopped.")
      .Field("FadeOutOnAnimationEnd", &AnimationInfo::FadeOutOnAnimationEnd)
      .Note("Fades the layer out when the animation ends (on layer 0 the locomotion starts again).");
}

// A limit above 0 wins, even without a clip, and is not capped by the clip: for a 4-second clip,
// 1.5 gives 1.5, 6 gives 6, and 0 or -1 gives 4. With neither a limit nor a clip the result is 0.
float ClipTransition::GetMaximumDuration() const {
  if (MaximumDuration > 0) return MaximumDuration;
  return Clip ? Clip->GetLength() : 0.0f;
}

// Turns seconds at speed 1 into seconds of real time: 3 seconds last 1.5 at speed 2 and 6 at speed
// 0.5.
float AnimationInfo::RealDuration() const {
  // Tested before the division, since a missing clip would otherwise give 0 / 0, which is not a
  // number. Speed 0 therefore means infinity even without a clip.
  if (ClipTransition.Speed == 0) return std::numeric_limits<float>::infinity();
  return ClipTransition.GetMaximumDuration() / ClipTransition.Speed;
}

}  // namespace core
