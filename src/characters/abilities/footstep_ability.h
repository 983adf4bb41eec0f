// FootstepAbility: footstep sounds through a feedback player. A step plays at most once per
// `_timeGapForFootstepTrigger` while the body moves at least `_minCharacterSpeedForFootstepTrigger`
// of its maximum walk speed (a maximum of 0 counts as standing still), or whenever something
// outside (an animation event) calls Footstep. The clip is a random one of a list, or the one whose
// tags the ground under the mover carries (the last matching row wins; no match keeps the clip).
//
// The feedback player is the scene's; clips are resource paths. The gap timer is on the
// TimersController under `_footstepTimerTag`; stopping resets the gap at once.
#pragma once

#include <string>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "core/tags/tag.h"
#include "engine/feedback/feedback_player.h"

namespace characters {

struct TaggedAudioClip {
  static void Describe(engine::TypeBuilder<TaggedAudioClip>& type);
  const core::TagList& GetTags() const { return _tags; }

  std::string _audioClip;
  core::TagList _tags;
};

class FootstepAbility final : public AbilityBase {
 public:
  enum class AudioClipType { Random = 0, Tagged = 1 };
  static void Describe(engine::TypeBuilder<FootstepAbility>& type);
  void SetActive(bool isActive) override;
  FootstepAbility();

  void Footstep(bool isLeftFoot);

  engine::Ref<engine::FeedbackPlayer> _footstepFX;
  AudioClipType _audioClipType = AudioClipType::Random;
  std::vector<std::string> _audioClips;
  std::vector<TaggedAudioClip> _taggedAudioClips;
  bool _useEventForFootstepTrigger = false;
  core::TimerInfo _timeGapForFootstepTrigger;
  float _minCharacterSpeedForFootstepTrigger = 0;
  engine::Event<> OnLeftFootstep;
  engine::Event<> OnRightFootstep;

 private:
  void OnAbilityAwake() override;
  void OnAbilityLateUpdate() override;
  void ChooseClip();
  void ResetGap();

  int _footstepTimerTag = 0;
  bool _canTriggerFootstep = true;
};

}  // namespace characters
