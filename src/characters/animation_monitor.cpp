/*
 * Steers a character's locomotion blend space from its movement and plays one-shot clips on the
 * layers of the same mixer. OnUpdate moves the blend parameter a little each frame, until
 * _locomotionAnimationStopped switches that off. A one-shot clip with a callback or a fade-out
 * gets a timer, whose end goes through OnAnimationEnd: upper layers fade out, while the base layer
 * goes back to the blend space kept in _locomotionInfo. _resetedToDefaultLocomotion keeps that
 * return from being repeated until something else plays.
 */
#include "characters/animation_monitor.h"

#include "characters/abilities/ability_controller.h"
#include "characters/clip_playback.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

using engine::Vector2;
using engine::Vector3;

namespace {
// Stands in a text for a missing mask, so that the log calls can pass a null one.
std::string MaskName(const engine::Object* mask) {
  return mask ? mask->GetName() : "No avatar mask";
}
engine::AvatarMask* MaskOf(const core::AnimationInfo& info) {
  return info.BodyMask.Get();
}
}  // namespace

void MixerTransition2DInfo::Describe(engine::TypeBuilder<MixerTransition2DInfo>& type) {
  using M = MixerTransition2DInfo;
  type.Field("MixerTransition2D", &M::MixerTransition2D)
      .Note(
          "The 2D blend space of locomotion clips, blended by the movement parameter; empty or without "
          "points plays nothing.")
      .Field("AvatarMask", &M::AvatarMask)
      .Note("The body mask given to the layer it plays on; empty keeps the layer's mask.")
      .Field("LayerIndex", &M::LayerIndex)
      .Note("The mixer layer it plays on, from 0 (the base layer).")
      .Field("UseRootMotion", &M::UseRootMotion)
      .Note("Moves the body with the clips' root motion while it plays.")
      .Field("StopLocomotionAnimation", &M::StopLocomotionAnimation)
      .Note("Stops the locomotion already playing before it starts.")
      .Field("StopNonLocomotionAnimations", &M::StopNonLocomotionAnimations)
      .Note(
          "Fades out the layers above the base layer (all layers once locomotion is stopped) before it "
          "starts.")
      .Field("NonLocomotionWeightChangeSpeed", &M::NonLocomotionWeightChangeSpeed)
      .Note("How long those layers take to fade out, in seconds.")
      .Field("OnStartFadeTime", &M::OnStartFadeTime)
      .Note("How long it takes to fade in, in seconds; 0 starts at once.");
}

// The order of the tests matters: the reference may be empty, and the points are looked at only
// once the blend space is known to be there.
bool MixerTransition2DInfo::IsExist() const {
  const engine::MixerTransition2D* mixer = MixerTransition2D.Get();
  return mixer && mixer->IsValid() && !mixer->points.empty();
}

void AnimationMonitor::Describe(engine::TypeBuilder<AnimationMonitor>& type) {
  using A = AnimationMonitor;
  // AnimationsSpeedMultiplier is registered through its setter, so writing it also reaches the
  // layers. LocomotionAnimationClampMagnitude is a second name for the field registered above and
  // has no side effect.
  type.Base<engine::Component>()
      .Field("_animationComponent", &A::_animationComponent)
      .Note("The animation mixer that plays the character's clips; empty plays nothing.")
      .Field("_playLocomotionOnStart", &A::_playLocomotionOnStart)
      .Note("Plays the locomotion blend space when the character starts.")
      .Field("_locomotionInfo", &A::_locomotionInfo)
      .Note(
          "The locomotion blend space and how it plays; the base layer returns to it after a one-shot clip.")
      .Field("_blendSpeed", &A::_blendSpeed)
      .Note(
          "How fast the movement parameter moves toward the body's movement, in parameter units a second; 0 "
          "holds it still.")
      .Field("_locomotionAnimationClampMagnitude", &A::_locomotionAnimationClampMagnitude)
      .Note(
          "The longest the movement parameter may be, 1 at full speed; abilities lower it to walk the "
          "animation slower.")
      .Field("_showPlayLocomotionAnimationInfo", &A::_showPlayLocomotionAnimationInfo)
      .Note("Logs each locomotion play, with its settings.")
      .Field("_showPlayAnimationInfo", &A::_showPlayAnimationInfo)
      .Note("Logs each one-shot clip play, with its settings.")
      .Field("_showStopAnimationInfo", &A::_showStopAnimationInfo)
      .Note("Logs each clip stop.")
      .Field("_showPauseAnimationInfo", &A::_showPauseAnimationInfo)
      .Note("Logs each clip pause and resume.")
      .Field("ApplyAnimationsSpeedMultiplier", &A::ApplyAnimationsSpeedMultiplier)
      .Note("Sets every layer's speed to the animation speed multiplier when a clip plays.")
      .Property("AnimationsSpeedMultiplier", &A::GetAnimationsSpeedMultiplier,
                &A::SetAnimationsSpeedMultiplier)
      .Note(
          "The speed of every mixer layer, 1 as authored and 0 paused; setting it turns the multiplier on "
          "and applies it at once.")
      .Property("LocomotionAnimationClampMagnitude", &A::_locomotionAnimationClampMagnitude)
      .Operation("ResetLocomotionAnimation", &A::ResetLocomotionAnimation)
      .Note(
          "Plays the locomotion blend space again on its layer, unless it was already reset since the last "
          "play.")
      .Operation("StopLocomotionAnimation", &A::StopLocomotionAnimation)
      .Note("Stops driving the locomotion blend space and sets its movement parameter to 0.")
      .Operation("StopNonLocomotionAnimations", &A::StopNonLocomotionAnimations)
      .Note(
          "Fades out every layer above the base layer (all layers once locomotion is stopped) over the given "
          "seconds.");
}

// The body may be missing; the methods below test for it. Without it clips still play, but
// OnUpdate does not drive the movement parameter.
void AnimationMonitor::OnAwake() {
  _abilityController = GetSceneObject().GetComponent<AbilityController>();
}

// PlayLocomotion passes the root motion setting to the body found in OnAwake, so OnAwake has to
// run first.
void AnimationMonitor::OnStart() {
  if (_playLocomotionOnStart) PlayLocomotion(_locomotionInfo);
}

engine::AnimationLayer* AnimationMonitor::LayerIfAny(int index) const {
  return characters::LayerIfAny(_animationComponent.Get(), index);
}

// Reads from whatever state is current on the locomotion layer, and gives zero when there is no
// mixer, layer or state.
Vector2 AnimationMonitor::GetMovementParameter() const {
  engine::AnimationLayer* layer = LayerIfAny(_locomotionInfo.LayerIndex);
  engine::AnimationState* state = layer ? layer->GetCurrentState() : nullptr;
  return state ? state->GetParameter() : Vector2(0);
}

// Does nothing when the locomotion layer has no current state; the value is not kept for later.
void AnimationMonitor::SetMovementParameter(Vector2 value) {
  engine::AnimationLayer* layer = LayerIfAny(_locomotionInfo.LayerIndex);
  if (engine::AnimationState* state = layer ? layer->GetCurrentState() : nullptr) state->SetParameter(value);
}

// The target is a direction in the body's own space, scaled by the clamp magnitude and by the
// share of the full walk speed in use. The parameter then moves toward it by a limited step, so a
// sudden turn or stop blends instead of jumping.
void AnimationMonitor::OnUpdate() {
  AbilityController* body = _abilityController.Get();
  if (!_animationComponent || !body) return;
  if (_locomotionAnimationStopped || !_locomotionInfo.IsExist()) return;
  // A body that turns to face its movement always moves forward in its own space, so the direction
  // is fixed and only its length follows the speed.
  Vector2 direction(0, 1);
  if (body->GetRotationMode() != RotationMode::OrientToMovement) {
    Vector3 local = body->GetTransform().InverseTransformDirection(body->GetMovementDirection());
    const float length = glm::length(local);
    // Standing still gives a near-zero vector, which is made zero rather than divided by its
    // length. The height is dropped after normalizing, so (0, 0.6, 0.8) gives (0, 0.8).
    local = length <= 0.00001f ? Vector3(0) : local / length;
    direction = {local.x, local.z};
  }
  _movementDirection = direction * _locomotionAnimationClampMagnitude;
  Vector2 parameter = GetMovementParameter();
  if (std::isnan(parameter.x) && std::isnan(parameter.y)) parameter = Vector2(0);
  const float maxWalkSpeed = body->GetMaxWalkSpeed();
  // A maximum walk speed of 0 gives a factor of 0 instead of a division by zero, so the target
  // falls to the idle centre.
  const float factor = maxWalkSpeed > 0 ? body->GetSpeed() / maxWalkSpeed : 0;
  Vector2 target = _movementDirection * factor;
  const float targetLength = glm::length(target);
  // Speed can exceed the walk speed, as in a dash or a fall. With a clamp of 0.5, speed 6 and
  // maximum 4, the factor 1.5 makes the target 0.75 long, and this cuts it back to 0.5 without
  // changing its direction.
  if (targetLength > _locomotionAnimationClampMagnitude && targetLength > 0)
    target *= _locomotionAnimationClampMagnitude / targetLength;
  const float maxStep = _blendSpeed * static_cast<float>(GetWorld().Time().deltaTime);
  const Vector2 toTarget = target - parameter;
  const float distance = glm::length(toTarget);
  // Lands exactly on the target once it is within one step, so the parameter does not swing around
  // it. With a blend speed of 5 and a frame of 0.02 s the step is 0.1: from (0, 0.2) toward (0,
  // 0.5) it goes to (0, 0.3).
  SetMovementParameter(distance <= maxStep || distance == 0 ? target
                                                            : parameter + toTarget * (maxStep / distance));
}

// Stores the settings before playing, because OnUpdate and ResetLocomotionAnimation work from
// _locomotionInfo. They are replaced even when the play itself then returns null.
engine::AnimationState* AnimationMonitor::PlayLocomotion(const MixerTransition2DInfo& info) {
  _locomotionInfo = info;
  return PlayLocomotion(info.MixerTransition2D.Get(), info.OnStartFadeTime, info.AvatarMask.Get(),
                        info.LayerIndex, info.UseRootMotion, info.StopLocomotionAnimation,
                        info.StopNonLocomotionAnimations, info.NonLocomotionWeightChangeSpeed);
}

// Returns null before changing anything when there is no mixer or no usable blend space. This form
// leaves _locomotionInfo as it is, so OnUpdate goes on writing to the layer named there and a
// later reset plays the stored blend space.
engine::AnimationState* AnimationMonitor::PlayLocomotion(engine::MixerTransition2D* transition,
                                                         float onStartFadeTime, engine::AvatarMask* mask,
                                                         int layerIndex, bool useRootMotion,
                                                         bool stopLocomotionAnimation,
                                                         bool stopNonLocomotionAnimations,
                                                         float stopNonLocomotionFadeSpeed) {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!mixer || !transition || !transition->IsValid() || transition->points.empty()) return nullptr;
  if (_showPlayLocomotionAnimationInfo) {
    engine::Log::Info(
        "[AnimationMonitor]: PlayLocomotion | Owner name = {} | Transition name = {}| On start fade time = "
        "{} "
        "| Avatar mask name = {} | Layer index = {} | Use root motion = {} | Stop locomotion animation = {} "
        "| Stop non locomotion animation = {}",
        GetSceneObject().GetName(), transition->GetName(), onStartFadeTime, MaskName(mask), layerIndex,
        useRootMotion, stopLocomotionAnimation, stopNonLocomotionAnimations);
  }
  _resetedToDefaultLocomotion = false;
  _locomotionAnimationStopped = false;
  if (stopLocomotionAnimation) StopLocomotionAnimation();
  // Comes after the locomotion stop, because the flag set there decides whether layer 0 is among
  // the layers that fade.
  if (stopNonLocomotionAnimations) StopNonLocomotionAnimations(stopNonLocomotionFadeSpeed);
  mixer->SetApplyRootMotion(useRootMotion);
  if (AbilityController* body = _abilityController.Get()) body->SetUseRootMotion(useRootMotion);
  engine::AnimationLayer& layer = mixer->GetLayer(layerIndex);
  if (mask) layer.SetMask(mask);
  // The fades above may just have sent this very layer toward 0. Testing its target weight, not
  // its present one, after them brings it back to full weight.
  if (layer.GetTargetWeight() < 1) layer.StartFade(1, onStartFadeTime);
  engine::AnimationState* state = mixer->Play(transition, onStartFadeTime, layerIndex);
  if (state) state->SetTime(0);
  return state;
}

// The flag is set after the play because PlayLocomotion clears it; set before, it would be lost
// and each call would restart the blend space. PlayAnimation clears it too, so the next clip can
// be followed by a reset again.
void AnimationMonitor::ResetLocomotionAnimation() {
  if (_resetedToDefaultLocomotion) return;
  PlayLocomotion(_locomotionInfo);
  _resetedToDefaultLocomotion = true;
}

// The parameter is zeroed here because OnUpdate no longer touches it once the flag is set, and the
// last movement would otherwise stay in the blend. Without a usable blend space the flag stays as
// it was.
void AnimationMonitor::StopLocomotionAnimation() {
  if (!_locomotionInfo.IsExist()) return;
  SetMovementParameter(Vector2(0));
  _locomotionAnimationStopped = true;
}

// Despite its name, fadeSpeed is a time in seconds. With three layers it fades 1 and 2, or 0, 1
// and 2 once locomotion is stopped.
void AnimationMonitor::StopNonLocomotionAnimations(float fadeSpeed) {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!mixer) return;
  for (int i = _locomotionAnimationStopped ? 0 : 1; i < mixer->GetLayerCount(); ++i)
    mixer->GetLayer(i).StartFade(0, fadeSpeed);
}

// Settings without a clip return null and drop the callback uncalled, so a caller that waits for
// it must check the result.
engine::AnimationState* AnimationMonitor::PlayAnimation(const core::AnimationInfo& info,
                                                        engine::Delegate<> callback) {
  if (!info.IsExist()) return nullptr;
  return PlayAnimation(info.ClipTransition, info.OnStartFadeTime, MaskOf(info), info.LayerIndex,
                       info.UseRootMotion, info.StopLocomotionAnimation, info.StopNonLocomotionAnimations,
                       info.NonLocomotionWeightChangeSpeed, info.OnEndFadeTime, info.FadeOutOnAnimationEnd,
                       std::move(callback), info.ReplaceSameAnimation);
}

// Plays a clip from its start on one layer and, when asked, times its end. The callback comes from
// a timer of the clip's length, not from the mixer. On each null return the callback is not
// called.
engine::AnimationState* AnimationMonitor::PlayAnimation(
    const core::ClipTransition& transition, float onStartFadeTime, engine::AvatarMask* mask, int layerIndex,
    bool useRootMotion, bool stopLocomotionAnimation, bool stopNonLocomotionAnimations,
    float stopNonLocomotionFadeSpeed, float onEndFadeTime, bool fadeOutOnEnd, engine::Delegate<> callback,
    bool replaceSameAnimation) {
  engine::AnimationClip* clip = ClipOf(transition);
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!clip || !mixer || layerIndex < 0) return nullptr;
  core::TimersController* timers = core::TimersController::Instance();
  // The tag is made from the layer, not from the clip, so clips that follow each other on a layer
  // share it.
  const int timerId = GetAnimationTimerID(layerIndex);
  // This runs later, when the arguments of this call are gone, so the clip reference, the fade
  // settings and the callback are captured by value.
  auto endHandling = engine::Bind(this, [this, clipRef = engine::Ref<engine::AnimationClip>(clip), layerIndex,
                                         onEndFadeTime, fadeOutOnEnd, callback] {
    OnAnimationEnd(clipRef, layerIndex, onEndFadeTime, fadeOutOnEnd, callback);
  });
  if (!replaceSameAnimation) {
    // A state returned here ends the call: the mask, root motion, stops and fades asked for are
    // not applied. Null goes on to a normal play.
    if (engine::AnimationState* playing = KeepPlaying(*mixer, clip, layerIndex, timerId, endHandling))
      return playing;
  }
  if (_showPlayAnimationInfo) {
    engine::Log::Info(
        "[AnimationMonitor]: PlayAnimation | Owner name = {} | Clip name = {} | On start fade time = {} "
        "| Avatar mask name = {} | Layer index = {} | Use root motion = {} | Stop locomotion animation = {} "
        "| Stop non locomotion animation = {} | On end fade time = {} | Fade out on end = {} "
        "| Replace same animation = {}",
        GetSceneObject().GetName(), clip->GetName(), onStartFadeTime, MaskName(mask), layerIndex,
        useRootMotion, stopLocomotionAnimation, stopNonLocomotionAnimations, onEndFadeTime, fadeOutOnEnd,
        replaceSameAnimation);
  }
  // Comes before the new timer is started for the same layer, and after the test above, so a clip
  // that is kept playing does not pass through here.
  RemoveCallback(layerIndex);
  if (stopLocomotionAnimation) StopLocomotionAnimation();
  if (stopNonLocomotionAnimations) StopNonLocomotionAnimations(stopNonLocomotionFadeSpeed);
  // Something other than the default locomotion is about to play, so the next reset has to take
  // effect again.
  _resetedToDefaultLocomotion = false;
  mixer->SetApplyRootMotion(useRootMotion);
  // Mixer and body are given the same setting, so that they agree on whether the clip moves the
  // character.
  if (AbilityController* body = _abilityController.Get()) body->SetUseRootMotion(useRootMotion);
  engine::AnimationLayer& layer = mixer->GetLayer(layerIndex);
  if (mask) layer.SetMask(mask);
  if (layer.GetTargetWeight() < 1) layer.StartFade(1, onStartFadeTime);
  engine::AnimationState* state = mixer->Play(clip, onStartFadeTime, layerIndex, true);
  // By now the stops, the root motion setting and the layer's fade have already been applied; a
  // failed play does not undo them.
  if (!state) return nullptr;
  state->SetSpeed(transition.Speed);
  state->SetTime(0);
  // Has to come before the duration is worked out, which reads the layer's speed.
  UpdateAnimationsSpeedMultiplier();
  if ((callback || fadeOutOnEnd) && timers) {
    const float speed = transition.Speed * layer.GetSpeed();
    // A 3 s clip at speed 1.5 on a layer at speed 2 runs at 3 and lasts 1 s. At a speed of 0 or
    // less the unscaled length is used, which avoids dividing by zero. The length is set once,
    // from the speeds at this moment.
    const double duration = speed > 0 ? state->GetDuration() / speed : state->GetDuration();
    timers->StartTimer(duration, timerId, core::TimersController::Scheduler::TimeScale, endHandling);
  }
  return state;
}

// The fade or reset comes before the callback, so a clip that the callback starts on the same
// layer is not faded out by the end of this one. Without fadeOutOnEnd only the callback runs.
void AnimationMonitor::OnAnimationEnd(engine::Ref<engine::AnimationClip> clip, int layer, float onEndFadeTime,
                                      bool fadeOutOnEnd, engine::Delegate<> callback) {
  if (fadeOutOnEnd) {
    // The base layer is reset directly, without StopAnimation's test that the clip is found on the
    // layer.
    if (layer != 0)
      StopAnimation(clip.Get(), layer, onEndFadeTime);
    else
      ResetLocomotionAnimation();
  }
  callback.Invoke();
}

// Logs before it looks for the clip, so a line in the log does not prove that anything was
// stopped. When LayerWithClip finds no layer, nothing changes.
void AnimationMonitor::StopAnimation(const engine::AnimationClip* clip, int layerIndex, float fadeTime) {
  if (!clip) return;
  if (_showStopAnimationInfo)
    engine::Log::Info(
        "[AnimationMonitor]: StopAnimation | Owner name = {} | Clip name = {} | Layer index = {} "
        "| Fade time = {}",
        GetSceneObject().GetName(), clip->GetName(), layerIndex, fadeTime);
  engine::AnimationLayer* layer = LayerWithClip(_animationComponent.Get(), clip, layerIndex);
  if (!layer) return;
  if (layerIndex != 0) {
    // A layer that already has no weight gets a fade time of 0, as there is nothing visible to
    // fade.
    layer->StartFade(0, layer->GetWeight() > 0 ? fadeTime : 0);
  } else {
    ResetLocomotionAnimation();
  }
}

// Works through the speed of the whole layer, not of the clip's state, and only when LayerWithClip
// finds the clip there.
void AnimationMonitor::PauseAnimation(const engine::AnimationClip* clip, int layerIndex, bool pause) {
  if (!clip) return;
  if (_showPauseAnimationInfo)
    engine::Log::Info(
        "[AnimationMonitor]: PauseAnimation | Owner name = {} | Clip name = {} | Layer index = {} "
        "| Pause = {}",
        GetSceneObject().GetName(), clip->GetName(), layerIndex, pause);
  if (engine::AnimationLayer* layer = LayerWithClip(_animationComponent.Get(), clip, layerIndex))
    layer->SetSpeed(pause ? 0 : 1);
}

// Acts on the layer whatever it is playing; when LayerIfAny gives none, only the log line is
// written.
void AnimationMonitor::PauseAnimation(int layerIndex, bool pause) {
  // Unlike the clip form, the layer form always logs.
  engine::Log::Info("[AnimationMonitor]: PauseAnimation | Owner name = {} | Layer index = {} | Pause = {}",
                    GetSceneObject().GetName(), layerIndex, pause);
  if (engine::AnimationLayer* layer = LayerIfAny(layerIndex)) layer->SetSpeed(pause ? 0 : 1);
}

// The flag is set first because the update returns early without it. With no mixer yet the value
// is still kept, and a later PlayAnimation applies it.
void AnimationMonitor::SetAnimationsSpeedMultiplier(float value) {
  ApplyAnimationsSpeedMultiplier = true;
  _animationsSpeedMultiplier = value;
  UpdateAnimationsSpeedMultiplier();
}

// Overwrites the speed that each layer had: at 0.5, a layer at 1 and a layer at 0 both end at 0.5.
void AnimationMonitor::UpdateAnimationsSpeedMultiplier() {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!ApplyAnimationsSpeedMultiplier || !mixer) return;
  for (int i = 0; i < mixer->GetLayerCount(); ++i) mixer->GetLayer(i).SetSpeed(_animationsSpeedMultiplier);
}

}  // namespace characters
