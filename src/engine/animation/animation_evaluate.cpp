// The mixer's frame: advance states, raise events, blend layers, take root motion, write bones.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_mixer.h"
#include "engine/animation/blend_assets.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

void Fade(float& weight, float target, float speed, float dt) {
  if (weight == target) return;
  // A 0.25 s fade has speed 4, so a frame of 0.05 s moves the weight by 0.2.
  weight = math::MoveTowards(weight, target, speed * dt);
}

// Events whose time lies in (from, to], with wrapping for looping clips.
void RaiseEvents(const AnimationClip& clip, float from, float to, Event<std::string>& event) {
  // A zero step or backward playback raises nothing.
  if (to <= from || clip.GetEvents().empty()) return;
  float length = clip.GetLength();
  for (const ClipEvent& e : clip.GetEvents()) {
    if (clip.IsLooping()) {
      // Finds the first lap whose copy of the event lies strictly after `from`. With length 2 and
      // an event at 0.5, going from 1.9 to 2.6 gives lap 1 and fires at 2.5; the next step, from
      // 2.6, starts at lap 2, so it does not fire twice. A long step fires once per lap crossed.
      float first = std::floor((from - e.time) / length) + 1;
      for (float k = first; e.time + k * length <= to; k += 1) event.Invoke(e.name);
    } else if (e.time > from && e.time <= to) {
      event.Invoke(e.name);
    } else if (from == 0 && e.time == 0 && to > 0) {
      // The range excludes its start, so an event at 0 would be missed when a one-shot clip
      // begins; a step that leaves 0 includes it.
      event.Invoke(e.name);
    }
  }
}

// Uses SampleAt because Sample would wrap a looping clip's end to 0 and make the travel of a whole
// lap zero. A curve without position keys gives no travel.
Vector3 RootAt(const AnimationClip& clip, int curve, float time) {
  Vector3 p(0);
  Quaternion q = math::Identity();
  clip.SampleAt(clip.GetCurves()[static_cast<size_t>(curve)], time, p, q);
  return p;
}

// How far the root bone moved from `from` to `to` seconds, counting whole loops.
Vector3 RootTravel(const AnimationClip& clip, int curve, float from, float to) {
  float length = clip.GetLength();
  if (!clip.IsLooping()) return RootAt(clip, curve, to) - RootAt(clip, curve, from);
  Vector3 lap = RootAt(clip, curve, length) - RootAt(clip, curve, 0);
  // With length 2 and a root moving 1 m/s, going from 1.5 to 2.5 crosses one lap: 0.5 - 1.5 + 2 =
  // 1 m. Without the lap term the wrap would throw the object backward.
  float loops = std::floor(to / length) - std::floor(from / length);
  return RootAt(clip, curve, clip.LocalTime(to)) - RootAt(clip, curve, clip.LocalTime(from)) + lap * loops;
}

}  // namespace

void AnimationMixer::Evaluate(float dt) {
  Skeleton* skeleton = _skeleton.Get();
  if (!skeleton) return;
  size_t n = static_cast<size_t>(skeleton->GetBoneCount());
  _positions.resize(n);
  _rotations.resize(n);
  // Each frame starts again from the bind pose; otherwise the layers would blend into last frame's
  // result left in these buffers.
  for (size_t b = 0; b < n; ++b) {
    _positions[b] = skeleton->GetBindPosition(static_cast<int>(b));
    _rotations[b] = skeleton->GetBindRotation(static_cast<int>(b));
  }
  Vector3 rootTravel(0);
  for (size_t li = 0; li < _layers.size(); ++li) {
    AnimationLayer& layer = *_layers[li];
    Fade(layer._weight, layer._targetWeight, layer._fadeSpeed, dt);
    for (auto& state : layer._states) {
      Fade(state->_weight, state->_targetWeight, state->_fadeSpeed, dt);
      state->UpdateWeights();
      state->_previousTime = state->_time;
      // Pausing stops time, events and root travel, but comes after the fades, so a paused state
      // can still fade out and be dropped.
      if (layer._paused || state->_paused) continue;
      float duration = state->GetDuration();
      float step = dt * layer._speed * state->_speed;
      state->_time += step;
      // A blend space keeps its clips in step: each runs at its length over the blend's length.
      for (const auto& sample : state->_samples) {
        if (sample.weight <= 0) continue;
        // Clips of 1 s and 2 s at half weight each give a duration of 1.5 s. At state time 0.75
        // they are sampled at 0.5 s and 1 s, both halfway, so their steps line up.
        float scale = state->_mixer && duration > 0 ? sample.clip->GetLength() / duration : 1.0f;
        float from = state->_previousTime * scale, to = state->_time * scale;
        // A state that is fading out stays silent, so a cross-fade does not raise events from both
        // sides.
        if (state->_targetWeight > 0) RaiseEvents(*sample.clip, from, to, OnAnimationEvent);
        // Root travel comes from layer 0 alone, shared by weight: two states at 0.5 that each
        // travel 2 cm add up to 2 cm.
        if (_applyRootMotion && li == 0 && sample.rootCurve >= 0)
          rootTravel += RootTravel(*sample.clip, sample.rootCurve, from, to) * sample.weight * state->_weight;
      }
    }
    // Frees the faded states, so pointers to them held elsewhere end here. The current one is
    // spared because `_current` points into this list.
    std::erase_if(layer._states, [&](const auto& s) {
      return s->_weight <= 0 && s->_targetWeight <= 0 && s.get() != layer._current;
    });
    BlendLayer(layer);
  }
  for (size_t b = 0; b < n; ++b)
    if (Transform* bone = skeleton->GetBone(static_cast<int>(b))) {
      bone->SetLocalPosition(_positions[b]);
      bone->SetLocalRotation(_rotations[b]);
    }
  // Must follow the bone writes, since it replaces the root bone's position that was just written.
  TakeRootMotion(rootTravel, dt);
}

// For each bone, sums the samples' poses by weight, brings the sum to a full pose, then blends it
// over `_positions` and `_rotations` by the layer's weight. The next layer reads those buffers as
// its pose below.
void AnimationMixer::BlendLayer(AnimationLayer& layer) {
  Skeleton& skeleton = *_skeleton;
  size_t n = _positions.size();
  if (layer._maskDirty) {
    // Worked out once per mask change; an absent mask gives every bone full weight.
    layer._maskWeights = layer._mask ? layer._mask->WeightsFor(skeleton) : std::vector<float>(n, 1.0f);
    layer._maskDirty = false;
  }
  if (layer._weight <= 0) return;
  for (size_t b = 0; b < n; ++b) {
    float layerWeight = layer._weight * (b < layer._maskWeights.size() ? layer._maskWeights[b] : 1.0f);
    if (layerWeight <= 0) continue;
    Vector3 position(0);
    Vector4 rotation(0);
    float total = 0;
    Quaternion reference = _rotations[b];
    for (const auto& state : layer._states) {
      for (const auto& sample : state->_samples) {
        float w = state->_weight * sample.weight;
        int curve = sample.curveOfBone[b];
        if (w <= 0 || curve < 0) continue;
        // Starting from the pose below means a curve with only rotation keys contributes that
        // position rather than zero.
        Vector3 p = _positions[b];
        Quaternion q = _rotations[b];
        // Must match the scale in Evaluate, or events and root travel would drift from the visible
        // pose.
        float scale = state->_mixer && state->GetDuration() > 0
                          ? sample.clip->GetLength() / state->GetDuration()
                          : 1.0f;
        sample.clip->Sample(sample.clip->GetCurves()[static_cast<size_t>(curve)], state->_time * scale, p, q);
        // q and -q are the same rotation, but summing opposite signs would cancel them out, so
        // each is turned to the reference's side first.
        if (glm::dot(q, reference) < 0) q = -q;
        position += p * w;
        rotation += Vector4(q.x, q.y, q.z, q.w) * w;
        total += w;
      }
    }
    if (total <= 0) continue;
    // Less than full state weight (a fade from nothing) leaves the rest to the pose below.
    float keep = std::max(0.0f, 1.0f - total);
    position += _positions[b] * keep;
    rotation += Vector4(reference.x, reference.y, reference.z, reference.w) * keep;
    Quaternion blended = glm::normalize(Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
    // With a total of 0.25, keep is 0.75 and the norm 1. Overlapping fades can total 1.6; keep is
    // then 0 and the division brings the position back to scale. The rotation is normalized
    // instead.
    float norm = total + keep;
    _positions[b] = math::Lerp(_positions[b], position / norm, layerWeight);
    _rotations[b] = math::Slerp(_rotations[b], blended, layerWeight);
  }
}

void AnimationMixer::TakeRootMotion(Vector3 travel, float dt) {
  _rootVelocity = Vector3(0);
  if (!_applyRootMotion) return;
  Skeleton& skeleton = *_skeleton;
  // The root bone stays over the object horizontally; its travel moves the object instead.
  for (auto& layerPtr : _layers) {
    AnimationState* state = layerPtr->_current;
    if (!state || !state->GetClip() || state->GetClip()->GetRootBone().empty()) continue;
    int bone = skeleton.FindBone(state->GetClip()->GetRootBone());
    if (bone < 0) continue;
    Transform* t = skeleton.GetBone(bone);
    Vector3 p = t->GetLocalPosition();
    Vector3 bind = skeleton.GetBindPosition(bone);
    // Height stays in the pose, so the body still bobs; this is why the travel's y is dropped
    // below.
    t->SetLocalPosition({bind.x, p.y, bind.z});
    // The lowest layer whose current clip names a bone the skeleton has decides the root.
    break;
  }
  travel.y = 0;
  Transform& space = skeleton.GetTransform();
  Vector3 worldTravel = space.TransformVector(travel);
  _rootDelta += worldTravel;
  // A frame without time leaves the velocity at zero rather than dividing by it.
  if (dt > 0) _rootVelocity = worldTravel / dt;
  if (_moveObjectByRootMotion) {
    GetTransform().SetPosition(GetTransform().GetPosition() + worldTravel);
    // Motion already applied to the object is cleared, or ConsumeRootMotion would hand it out a
    // second time.
    _rootDelta = Vector3(0);
  }
}

}  // namespace engine
