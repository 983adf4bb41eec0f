// AnimationMixer: plays clips and 2D blend spaces on layers over a skeleton, once a frame in
// FramePhase::Animate (before ragdoll mapping).
//
// Layers are evaluated in index order; each blends its playing states (cross-fades share the
// layer by weight) over what the layers below produced, by the layer's weight times its mask.
// Bones no state animates keep the pose below (layer 0 starts from the bind pose). Times are
// scaled seconds times the layer's and state's speeds. Named clip events are raised through
// OnAnimationEvent as playback passes them. With root motion on, the horizontal motion and yaw
// of a clip's root bone are taken out of the pose and moved onto the mixer's object (or only
// gathered for ConsumeRootMotion when `_moveObjectByRootMotion` is off). The mixer owns its
// layers and states; pointers to states stay valid until the state is replaced on its layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class AnimationLayer {
 public:
  float GetWeight() const { return _weight; }
  float GetTargetWeight() const { return _targetWeight; }
  void SetWeight(float weight);
  /// Moves the weight to `target` over `duration` seconds (at once when 0).
  void StartFade(float target, float duration);
  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetMask(AvatarMask* mask);
  bool IsPaused() const { return _paused; }
  void SetPaused(bool paused) { _paused = paused; }
  /// The state faded in last, or null.
  AnimationState* GetCurrentState() const { return _current; }

 private:
  friend class AnimationMixer;
  float _weight = 1, _targetWeight = 1, _fadeSpeed = 0;
  float _speed = 1;
  bool _paused = false;
  Ref<AvatarMask> _mask;
  std::vector<float> _maskWeights;
  bool _maskDirty = true;
  std::vector<std::unique_ptr<AnimationState>> _states;
  AnimationState* _current = nullptr;
};

class AnimationMixer final : public Component {
 public:
  static void Describe(TypeBuilder<AnimationMixer>& type);

  /// Cross-fades `layer` to the clip over `fadeTime` seconds and returns its state. A clip that
  /// is already current keeps playing unless `restart`. Null clip: nothing, returns null.
  AnimationState* Play(AnimationClip* clip, float fadeTime = 0.25f, int layer = 0, bool restart = false);
  AnimationState* Play(MixerTransition2D* mixer, float fadeTime = 0.25f, int layer = 0);
  /// Fades every state of the layer out over `fadeTime` (the layer's weight stays).
  void Stop(int layer, float fadeTime = 0.25f);
  AnimationLayer& GetLayer(int index);
  int GetLayerCount() const { return static_cast<int>(_layers.size()); }
  Skeleton* GetSkeleton() const { return _skeleton.Get(); }

  void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
  /// Root motion gathered since the last call (object space of the skeleton's parent), then cleared.
  void ConsumeRootMotion(Vector3& deltaPosition, Quaternion& deltaRotation);
  /// The last frame's root motion as a world velocity, m/s.
  Vector3 GetRootMotionVelocity() const { return _rootVelocity; }

  /// Advances and applies the pose; the animation system calls it every frame.
  void Evaluate(float deltaTime);

  Event<std::string> OnAnimationEvent;

 private:
  /// Adds the state to the layer as its current one, fading it in and every other state out over
  /// `fadeTime` (at once for 0 or less, or when it is the layer's only state).
  AnimationState* FadeInOnly(AnimationLayer& layer, std::unique_ptr<AnimationState> state, float fadeTime);
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void BlendLayer(AnimationLayer& layer);
  void TakeRootMotion(Vector3 delta, float yawDelta);

  Ref<Skeleton> _skeleton;
  bool _applyRootMotion = false;
  bool _moveObjectByRootMotion = true;
  std::vector<std::unique_ptr<AnimationLayer>> _layers;
  std::vector<Vector3> _positions;
  std::vector<Quaternion> _rotations;
  Vector3 _rootDelta{0};
  Quaternion _rootRotationDelta{1, 0, 0, 0};
  Vector3 _rootVelocity{0};
};

}  // namespace engine
