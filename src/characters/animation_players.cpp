/*
 * Plays clips through an AnimationMixer for two separate components. AnimatedObject hooks the
 * mixer's event, picks a speed and plays its main clip on layer 0; a routine then swaps in extra
 * clips and hands back through PlayMain. AnimationInfoPlayer sends its start animation and every
 * described clip through one long PlayAnimation, which readies the layer, plays the clip and,
 * where the end matters, starts the layer's timer. That timer leads to OnAnimationEnd, which
 * fades, calls back and raises the completion event. Without a mixer neither component plays
 * anything.
 */
#include "characters/animation_players.h"

#include "characters/animation_monitor.h"
#include "characters/clip_playback.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace characters {

void AnimatedObject::Describe(engine::TypeBuilder<AnimatedObject>& type) {
  using A = AnimatedObject;
  type.Base<engine::Component>()
      .Field("_animationComponent", &A::_animationComponent)
      .Note("The animation mixer that plays the clips; empty plays nothing.")
      .Field("_playOnStart", &A::_playOnStart)
      .Note("Starts the animation when the object starts.")
      .Field("_mainAnimation", &A::_mainAnimation)
      .Note("The clip looped on the base layer, with its fade and speed.")
      .Field("_randomAnimations", &A::_randomAnimations)
      .Note(
          "Extra clips, one picked at random now and then, each played once before the main clip returns; "
          "empty plays none.")
      .Field("_animationSpeedRandomize", &A::_animationSpeedRandomize)
      .Note(
          "How far the main clip's speed is moved at random each start, up or down, as a speed multiplier; 0 "
          "keeps its speed.")
      .Field("_minTimeBetweenRandomAnimations", &A::_minTimeBetweenRandomAnimations)
      .Note("The shortest gap before an extra clip, in seconds.")
      .Field("_maxTimeBetweenRandomAnimations", &A::_maxTimeBetweenRandomAnimations)
      .Note("The longest gap before an extra clip, in seconds.")
      .Field("_eventNames", &A::_eventNames)
      .Note(
          "Names of the mixer's animation events, each raising the event at the same position while the main "
          "clip plays.")
      .Field("_events", &A::_events)
      .Note("The events raised for the names at the same position.")
      .Operation("StartAnimation", &A::StartAnimation)
      .Note(
          "Plays the main clip at a randomised speed and starts the extra clips, if any; does nothing "
          "without a mixer.");
}

void AnimatedObject::OnStart() {
  if (_playOnStart) StartAnimation();
}

// RemoveListener is given a Bind of the same object and method that StartAnimation added, so that
// the two match. The mixer can be gone before this object, so the reference is tested as well as
// the flag.
void AnimatedObject::OnOnDestroy() {
  if (_listening && _animationComponent)
    _animationComponent->OnAnimationEvent.RemoveListener(engine::Bind(this, &AnimatedObject::OnMixerEvent));
}

void AnimatedObject::StartAnimation() {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!mixer) return;
  // The flag keeps a second StartAnimation from adding the listener again, which would raise the
  // wired events twice for one mixer event.
  if (!_listening) {
    mixer->OnAnimationEvent.AddListener(engine::Bind(this, &AnimatedObject::OnMixerEvent));
    _listening = true;
  }
  const float speed = _mainAnimation.Speed;
  // A speed of 1 with a randomize value of 0.2 gives a result between 0.8 and 1.2. It is stored in
  // the field because PlayMain reads it there, so the main clip keeps that speed when it returns
  // after an extra clip.
  _mainAnimation.Speed =
      GetWorld().GetRandom().Range(speed - _animationSpeedRandomize, speed + _animationSpeedRandomize);
  PlayMain(_mainAnimation.FadeDuration);
  if (!_randomAnimations.empty()) {
    // A routine left from an earlier start is stopped first; two running together would both play
    // extra clips on layer 0.
    StopRoutine(_routine);
    _routine = StartRoutine(RandomAnimationsRoutine());
  }
}

// Passes a named event on only while the main clip is the current state of layer 0, so names
// raised during an extra clip are dropped. Names and events pair up by index and the loop ends
// with the shorter list: with three names and two events the third name raises nothing. A name
// listed twice raises both of its events.
void AnimatedObject::OnMixerEvent(std::string name) {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  engine::AnimationState* state =
      mixer && mixer->GetLayerCount() ? mixer->GetLayer(0).GetCurrentState() : nullptr;
  if (!state || state->GetClip() != ClipOf(_mainAnimation)) return;
  for (size_t i = 0; i < _eventNames.size() && i < _events.size(); ++i)
    if (_eventNames[i] == name) _events[i].Invoke();
}

// Uses the mixer without testing it, so a caller must have done so, as StartAnimation and the
// routine do. The speed is applied after each Play because it is set on the returned state; a null
// state is passed on.
engine::AnimationState* AnimatedObject::PlayMain(float fade) {
  engine::AnimationState* state = _animationComponent->Play(ClipOf(_mainAnimation), fade, 0);
  if (state) state->SetSpeed(_mainAnimation.Speed);
  return state;
}

// Each pass first checks whether the extra clip has finished, then adds to the elapsed time, and
// plays another extra clip once the drawn gap is reached. StartAnimation starts it only with a
// non-empty list, which the random pick relies on.
engine::Routine AnimatedObject::RandomAnimationsRoutine() {
  engine::Random& random = GetWorld().GetRandom();
  float gap = random.Range(_minTimeBetweenRandomAnimations, _maxTimeBetweenRandomAnimations);
  float elapsed = 0;
  // Marks the extra clip in play and is only compared, never read through; null means there is
  // nothing to hand back from.
  engine::AnimationClip* extra = nullptr;
  for (;;) {
    // Fetched again on each pass, since the mixer may be destroyed while the routine is suspended.
    engine::AnimationMixer* mixer = _animationComponent.Get();
    if (!mixer) co_return;
    engine::AnimationState* current = mixer->GetLayer(0).GetCurrentState();
    // The end of the extra clip's first lap hands back to the main clip, a looping one's too.
    if (extra && current && current->GetClip() == extra && current->GetNormalizedTime() >= 1) {
      extra = nullptr;
      PlayMain(0);
    }
    elapsed += static_cast<float>(GetWorld().Time().fixedDeltaTime);
    if (elapsed >= gap) {
      gap = random.Range(_minTimeBetweenRandomAnimations, _maxTimeBetweenRandomAnimations);
      // With three clips the index must be 0, 1 or 2, so this relies on the integer Range leaving
      // out its upper bound.
      const int pick = random.Range(0, static_cast<int32_t>(_randomAnimations.size()));
      const core::ClipTransition& chosen = _randomAnimations[static_cast<size_t>(pick)];
      if (engine::AnimationState* state = mixer->Play(ClipOf(chosen), chosen.FadeDuration, 0, true)) {
        state->SetSpeed(chosen.Speed);
        extra = ClipOf(chosen);
      }
      // Reset even when Play returned no state, so a clip that cannot play is followed by a full
      // new gap rather than a retry on the next pass.
      elapsed = 0;
    }
    co_yield nullptr;
  }
}

void AnimationInfoPlayer::Describe(engine::TypeBuilder<AnimationInfoPlayer>& type) {
  using P = AnimationInfoPlayer;
  type.Base<engine::Component>()
      .Field("_animationComponent", &P::_animationComponent)
      .Note("The animation mixer that plays the clips; empty plays nothing.")
      .Field("_playOnStart", &P::_playOnStart)
      .Note("Plays the start animation when the object starts.")
      .Field("_randomAnimation", &P::_randomAnimation)
      .Note("Plays one of the random descriptions, picked at random, in place of the animation description.")
      .Field("_animationSpeed", &P::_animationSpeed)
      .Note("The speed multiplier given to the clip it plays at start, 1 as authored.")
      .Field("_animationInfo", &P::_animationInfo)
      .Note("The animation played at start, with its layer, fades and end rules.")
      .Field("_randomAnimationInfos", &P::_randomAnimationInfos)
      .Note("The descriptions that a random start picks from; empty plays nothing.")
      .Field("OnAnimationCompleted", &P::OnAnimationCompleted)
      .Note("Raised each time a played description with an end callback or fade-out reaches its end.")
      .Operation("PlayStartAnimation", &P::PlayStartAnimation)
      .Note("Plays the animation description, or a random one, at the start speed.")
      .Operation("StopNonLocomotionAnimations", &P::StopNonLocomotionAnimations)
      .Note("Stops every layer, the base layer included, at once.");
}

void AnimationInfoPlayer::OnStart() {
  if (_playOnStart) PlayStartAnimation();
}

void AnimationInfoPlayer::PlayStartAnimation() {
  core::AnimationInfo* info = &_animationInfo;
  if (_randomAnimation) {
    if (_randomAnimationInfos.empty()) return;
    const int pick = GetWorld().GetRandom().Range(0, static_cast<int32_t>(_randomAnimationInfos.size()));
    info = &_randomAnimationInfos[static_cast<size_t>(pick)];
  }
  if (!info->IsExist()) return;
  // The start speed is written into the stored description itself and replaces the speed it held;
  // PlayAnimation then gives it to the state.
  info->ClipTransition.Speed = _animationSpeed.GetValue();
  PlayAnimation(*info);
}

engine::AnimationLayer* AnimationInfoPlayer::LayerIfAny(int index) const {
  // The namespace is spelled out because this member hides the free function of the same name.
  return characters::LayerIfAny(_animationComponent.Get(), index);
}

engine::AnimationState* AnimationInfoPlayer::PlayAnimation(const core::AnimationInfo& info,
                                                           engine::Delegate<> callback) {
  if (!info.IsExist()) return nullptr;
  return PlayAnimation(info.ClipTransition, info.OnStartFadeTime, info.BodyMask.Get(), info.LayerIndex,
                       info.UseRootMotion, false, info.StopNonLocomotionAnimations, info.OnEndFadeTime,
                       info.FadeOutOnAnimationEnd, std::move(callback), info.ReplaceSameAnimation);
}

engine::AnimationState* AnimationInfoPlayer::PlayAnimation(
    const core::ClipTransition& transition, float onStartFadeTime, engine::AvatarMask* mask, int layerIndex,
    bool useRootMotion, bool, bool stopNonLocomotionAnimations, float onEndFadeTime, bool fadeOutOnEnd,
    engine::Delegate<> callback, bool replaceSameAnimation) {
  engine::AnimationClip* clip = ClipOf(transition);
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!clip || !mixer || layerIndex < 0) return nullptr;
  core::TimersController* timers = core::TimersController::Instance();
  const int timerId = GetAnimationTimerID(layerIndex);
  // Captures copies, since the parameters are gone by the time the timer fires. It is built before
  // the branch below because both KeepPlaying and the new timer use it.
  auto endHandling = engine::Bind(this, [this, clipRef = engine::Ref<engine::AnimationClip>(clip), layerIndex,
                                         onEndFadeTime, fadeOutOnEnd, callback] {
    OnAnimationEnd(clipRef, layerIndex, onEndFadeTime, fadeOutOnEnd, callback);
  });
  // When KeepPlaying returns a state the call ends here, before the layer's callback is removed,
  // other layers are stopped or the clip is rewound.
  if (!replaceSameAnimation) {
    if (engine::AnimationState* playing = KeepPlaying(*mixer, clip, layerIndex, timerId, endHandling))
      return playing;
  }
  RemoveCallback(layerIndex);
  // Must come before the layer is faded in, since it fades every layer to 0, this one included.
  if (stopNonLocomotionAnimations) StopNonLocomotionAnimations();
  // Root motion is set on the whole mixer, not on the layer, so the clip played last decides it
  // for all layers.
  mixer->SetApplyRootMotion(useRootMotion);
  engine::AnimationLayer& layer = mixer->GetLayer(layerIndex);
  // Only a layer with no weight takes the mask and fades in. One that already shows keeps its mask
  // and weight, and the new clip is blended in by Play alone.
  if (layer.GetWeight() == 0) {
    if (mask) layer.SetMask(mask);
    layer.StartFade(1, onStartFadeTime);
  }
  engine::AnimationState* state = mixer->Play(clip, onStartFadeTime, layerIndex, true);
  if (!state) return nullptr;
  state->SetSpeed(transition.Speed);
  state->SetTime(0);
  if ((callback || fadeOutOnEnd) && timers) {
    core::AnimationInfo lengthOf;
    lengthOf.ClipTransition = transition;
    // A clip of 2 seconds with no maximum duration gets 2 here. The change is made on a local
    // copy, so the caller's transition is untouched.
    if (lengthOf.ClipTransition.MaximumDuration <= 0)
      lengthOf.ClipTransition.MaximumDuration = clip->GetLength();
    timers->StartTimer(lengthOf.RealDuration(), timerId, core::TimersController::Scheduler::TimeScale,
                       endHandling);
  }
  return state;
}

void AnimationInfoPlayer::OnAnimationEnd(engine::Ref<engine::AnimationClip> clip, int layer,
                                         float onEndFadeTime, bool fadeOutOnEnd,
                                         engine::Delegate<> callback) {
  // The fade comes before the callback, so a callback that starts another clip on this layer does
  // not have it faded out straight after.
  if (fadeOutOnEnd) StopAnimation(clip.Get(), layer, onEndFadeTime);
  callback.Invoke();
  OnAnimationCompleted.Invoke();
}

void AnimationInfoPlayer::StopAnimation(const engine::AnimationClip* clip, int layerIndex, float fadeTime) {
  if (engine::AnimationLayer* layer = LayerWithClip(_animationComponent.Get(), clip, layerIndex))
    layer->StartFade(0, layer->GetWeight() > 0 ? fadeTime : 0);
}

void AnimationInfoPlayer::PauseAnimation(const engine::AnimationClip* clip, int layerIndex, bool pause) {
  // Pausing acts on the layer's speed and leaves the speed of the clip's state alone; resuming
  // sets the layer to 1, whatever it was before.
  if (engine::AnimationLayer* layer = LayerWithClip(_animationComponent.Get(), clip, layerIndex))
    layer->SetSpeed(pause ? 0 : 1);
}

void AnimationInfoPlayer::PauseAnimation(int layerIndex, bool pause) {
  if (engine::AnimationLayer* layer = LayerIfAny(layerIndex)) layer->SetSpeed(pause ? 0 : 1);
}

void AnimationInfoPlayer::StopNonLocomotionAnimations() {
  engine::AnimationMixer* mixer = _animationComponent.Get();
  if (!mixer) return;
  for (int i = 0; i < mixer->GetLayerCount(); ++i) mixer->GetLayer(i).StartFade(0, 0);
}

}  // namespace characters
