#include "characters/abilities/footstep_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace characters {

void TaggedAudioClip::Describe(engine::TypeBuilder<TaggedAudioClip>& type) {
  type.Field("_audioClip", &TaggedAudioClip::_audioClip).Field("_tags", &TaggedAudioClip::_tags);
}

void FootstepAbility::Describe(engine::TypeBuilder<FootstepAbility>& type) {
  using F = FootstepAbility;
  type.Base<AbilityBase>()
      .Field("_footstepFX", &F::_footstepFX)
      .Field("_audioClipType", &F::_audioClipType)
      .Field("_audioClips", &F::_audioClips)
      .Field("_taggedAudioClips", &F::_taggedAudioClips)
      .Field("_useEventForFootstepTrigger", &F::_useEventForFootstepTrigger)
      .Field("_timeGapForFootstepTrigger", &F::_timeGapForFootstepTrigger)
      .Field("_minCharacterSpeedForFootstepTrigger", &F::_minCharacterSpeedForFootstepTrigger)
      .Field("OnLeftFootstep", &F::OnLeftFootstep)
      .Field("OnRightFootstep", &F::OnRightFootstep)
      .Operation("Footstep", &F::Footstep);
}

FootstepAbility::FootstepAbility() {
  _timeGapForFootstepTrigger.Time = core::DoubleValue(0.35);
  _timeGapForFootstepTrigger.Scheduler = core::TimersController::Scheduler::TimeScale;
}

void FootstepAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _footstepTimerTag = engine::StableHash(fmt::format("{0}_FootstepTimer", GetInstanceID()));
}

void FootstepAbility::ResetGap() {
  _canTriggerFootstep = true;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_footstepTimerTag, false);
}

void FootstepAbility::OnAbilityLateUpdate() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _useEventForFootstepTrigger) return;
  const float ratio = SpeedRatio(*host);
  if (ratio >= _minCharacterSpeedForFootstepTrigger) {
    if (_canTriggerFootstep) Footstep(false);
  } else if (!_canTriggerFootstep) {
    ResetGap();
  }
}

void FootstepAbility::ChooseClip() {
  engine::FeedbackPlayer* player = _footstepFX.Get();
  if (!player) return;
  if (_audioClipType == AudioClipType::Random) {
    if (_audioClips.empty()) return;
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(_audioClips.size()));
    player->SetSoundClip(_audioClips[static_cast<size_t>(index)]);
    return;
  }
  AbilityController* host = GetAbilityController();
  engine::CharacterMover* mover = host ? host->GetCharacterMovement() : nullptr;
  const engine::Collider* ground = mover ? mover->GetGroundCollider() : nullptr;
  if (!ground) return;
  const std::string* chosen = nullptr;
  for (const TaggedAudioClip& row : _taggedAudioClips)
    if (core::TagExtensions::HasAnyTag(ground, row._tags)) chosen = &row._audioClip;
  if (chosen) player->SetSoundClip(*chosen);
}

void FootstepAbility::Footstep(bool isLeftFoot) {
  if (!IsActive()) return;
  ChooseClip();
  if (engine::FeedbackPlayer* player = _footstepFX.Get()) player->PlayFeedbacks();
  if (!_useEventForFootstepTrigger) {
    _canTriggerFootstep = false;
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->StartTimer(_timeGapForFootstepTrigger, _footstepTimerTag,
                         engine::Bind(this, [this] { _canTriggerFootstep = true; }));
  }
  (isLeftFoot ? OnLeftFootstep : OnRightFootstep).Invoke();
}

void FootstepAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (!isActive) ResetGap();
}

}  // namespace characters
