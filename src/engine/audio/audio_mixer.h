// Mixer groups, snapshots and the mixer that moves between snapshots.
//
// All three are data assets that the asset store owns. A group's volume (linear, 0..1) scales
// every source whose output it is, times the volumes of its parents; a parent chain that loops
// back is cut where it repeats. A snapshot holds a volume for some groups. A mixer owns the list
// of its groups and moves them toward a weighted blend of snapshots, at once or, over a time,
// once per frame on the unscaled clock.
#pragma once

#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

namespace engine {

class AudioMixerGroup : public DataAsset {
 public:
  static void Describe(TypeBuilder<AudioMixerGroup>& type);

  float GetVolume() const { return _volume; }
  void SetVolume(float volume);
  AudioMixerGroup* GetParent() const { return _parent.Get(); }
  void SetParent(AudioMixerGroup* parent) { _parent = parent; }
  /// This group's volume times its parents'.
  float GetEffectiveVolume() const;

 private:
  float _volume = 1;
  Ref<AudioMixerGroup> _parent;
};

class AudioMixerSnapshot : public DataAsset {
 public:
  struct GroupVolume {
    static void Describe(TypeBuilder<GroupVolume>& type);
    Ref<AudioMixerGroup> group;
    float volume = 1;
  };
  static void Describe(TypeBuilder<AudioMixerSnapshot>& type);

  /// The snapshot's volume for `group`, or null when it leaves that group alone.
  const float* Find(const AudioMixerGroup& group) const;
  std::vector<GroupVolume>& Volumes() { return _volumes; }

 private:
  std::vector<GroupVolume> _volumes;
};

class AudioMixer : public DataAsset {
 public:
  static void Describe(TypeBuilder<AudioMixer>& type);

  /// Moves each group that a snapshot names to the weighted mean of the snapshots' volumes for
  /// it (weights are normalised; a list of another length is refused) over `seconds`.
  void TransitionToSnapshots(const std::vector<Ref<AudioMixerSnapshot>>& snapshots,
                             const std::vector<float>& weights, float seconds);
  std::vector<Ref<AudioMixerGroup>>& Groups() { return _groups; }
  /// Steps a transition by `unscaledDelta`; the world calls it once per frame.
  void Advance(double unscaledDelta);

 private:
  struct Move {
    Ref<AudioMixerGroup> group;
    float from, to;
  };
  std::vector<Ref<AudioMixerGroup>> _groups;
  std::vector<Move> _moves;
  double _elapsed = 0, _duration = 0;
};

}  // namespace engine
