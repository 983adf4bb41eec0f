/*
 * Computes group volumes along parent chains and moves them toward weighted blends of snapshots.
 * TransitionToSnapshots turns the blend into a list of moves with start and end volumes, and
 * Advance interpolates them through SetVolume. A timed transition is listed in the world's
 * MixerTransitions, which steps it each frame until Advance removes it; one without a duration
 * finishes inside the call.
 */
#include "engine/audio/audio_mixer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Per world: the mixers in a transition, stepped once per frame.
struct MixerTransitions {
  MixerTransitions() {
    World& world = World::Current();
    world.AddSystem(FramePhase::AfterUpdate, [this, &world] {
      std::erase_if(active, [](const Ref<AudioMixer>& mixer) { return !mixer; });
      // Iterates over a copy because Advance erases a finished mixer from active, which would
      // invalidate the loop's iterators.
      for (const Ref<AudioMixer>& mixer : std::vector(active)) mixer->Advance(world.Time().unscaledDeltaTime);
    });
  }
  std::vector<Ref<AudioMixer>> active;
};

}  // namespace

void AudioMixerGroup::Describe(TypeBuilder<AudioMixerGroup>& type) {
  type.Base<DataAsset>()
      .Field("_volume", &AudioMixerGroup::_volume)
      .Note(
          "The group's linear volume, 0 to 1, scaling every source whose output it is, times its parents' "
          "volumes.")
      .Field("_parent", &AudioMixerGroup::_parent)
      .Note(
          "The group whose volume also scales this one; none: the top of the chain. A chain that loops back "
          "is cut where it repeats.");
}

void AudioMixerGroup::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixerGroup::GetEffectiveVolume() const {
  float volume = 1;
  std::vector<const AudioMixerGroup*> seen;
  for (const AudioMixerGroup* group = this; group; group = group->_parent.Get()) {
    // Each group counts once, so a looping chain ends. With A at 0.5 and B at 0.8 as each other's
    // parents, both give 0.4.
    if (std::find(seen.begin(), seen.end(), group) != seen.end()) break;
    seen.push_back(group);
    volume *= group->_volume;
  }
  return volume;
}

void AudioMixerSnapshot::GroupVolume::Describe(TypeBuilder<GroupVolume>& type) {
  type.Field("group", &GroupVolume::group, Required)
      .Note("The group this volume is for; required.")
      .Field("volume", &GroupVolume::volume)
      .Note("The group's linear volume in this snapshot, 0 to 1.");
}

void AudioMixerSnapshot::Describe(TypeBuilder<AudioMixerSnapshot>& type) {
  type.Base<DataAsset>()
      .Field("_volumes", &AudioMixerSnapshot::_volumes)
      .Note("The groups this snapshot sets and their volumes; groups it leaves out are left alone.");
}

const float* AudioMixerSnapshot::Find(const AudioMixerGroup& group) const {
  // The first entry for a group wins. The returned pointer reaches into _volumes, so it holds only
  // until that list changes.
  for (const GroupVolume& entry : _volumes)
    if (entry.group.Get() == &group) return &entry.volume;
  return nullptr;
}

void AudioMixer::Describe(TypeBuilder<AudioMixer>& type) {
  type.Base<DataAsset>()
      .Field("_groups", &AudioMixer::_groups)
      .Note("The groups this mixer moves between snapshots.");
}

void AudioMixer::TransitionToSnapshots(const std::vector<Ref<AudioMixerSnapshot>>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  // Checked before any state changes, so a refused call leaves a running transition as it was.
  if (snapshots.size() != weights.size())
    throw ArgumentError(fmt::format("mixer \"{}\": {} snapshots and {} weights", GetName(), snapshots.size(),
                                    weights.size()));
  _moves.clear();
  for (const Ref<AudioMixerGroup>& group : _groups) {
    if (!group) continue;
    float sum = 0, total = 0;
    for (size_t i = 0; i < snapshots.size(); ++i) {
      const float* volume = snapshots[i] ? snapshots[i]->Find(*group) : nullptr;
      // Snapshots that don't name the group, and weights of 0 or less, count in neither sum.
      // Volumes 1.0 and 0.2 with weights 1 and 3 give 1.6 / 4 = 0.4.
      if (!volume || weights[i] <= 0) continue;
      sum += *volume * weights[i];
      total += weights[i];
    }
    // Starts from the volume the group has now, so a transition that interrupts another continues
    // without a jump. A group with no usable entry gets no move and stays where it is.
    if (total > 0) _moves.push_back({group, group->GetVolume(), sum / total});
  }
  _elapsed = 0;
  _duration = seconds;
  if (seconds <= 0) {
    Advance(0);
    return;
  }
  auto& active = World::Current().Get<MixerTransitions>().active;
  // A mixer already in transition must not be listed twice, or it would be stepped twice per
  // frame.
  if (std::find(active.begin(), active.end(), Ref<AudioMixer>(this)) == active.end()) active.push_back(this);
}

void AudioMixer::Advance(double unscaledDelta) {
  _elapsed += unscaledDelta;
  // A duration of 0 or less gives t = 1, which completes the moves at once. Otherwise, going from
  // 1 to 0.4 over 2 s, after 0.5 s t is 0.25 and the volume 0.85.
  float t = _duration > 0 ? static_cast<float>(std::min(1.0, _elapsed / _duration)) : 1.0f;
  for (const Move& move : _moves)
    if (move.group) move.group->SetVolume(move.from + (move.to - move.from) * t);
  if (t < 1) return;
  _moves.clear();
  std::erase(World::Current().Get<MixerTransitions>().active, Ref<AudioMixer>(this));
}

}  // namespace engine
