/*
 * Decides when a footstep is due, picks its sound and plays it. In timed mode the late update
 * compares the speed ratio with the threshold and calls Footstep while `_canTriggerFootstep` is
 * set; Footstep clears that flag and a timer sets it again. In event mode the late update does
 * nothing and outside calls to Footstep make the steps. Slowing below the threshold or being
 * deactivated drops the timer and opens the gap early.
 */
#include "characters/abilities/footstep_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace characters {

void TaggedAudioClip::Describe(engine::TypeBuilder<TaggedAudioClip>& type) {
  type.Field("_audioClip", &TaggedAudioClip::_audioClip)
      .Note("The sound played for a step on ground carrying any of the tags.")
      .Field("_tags", &TaggedAudioClip::_tags)
      .Note("The ground tags that pick this sound; a later matching row wins.");
}

void FootstepAbility::Describe(engine::TypeBuilder<FootstepAbility>& type) {
  using F = FootstepAbility;
  type.Base<AbilityBase>()
      .Field("_footstepFX", &F::_footstepFX)
      .Note("The feedback player that plays each step, with the chosen sound; empty plays nothing.")
      .Field("_audioClipType", &F::_audioClipType)
      .Note(
          "How the step sound is chosen: at random from the sounds, or by the tags of the ground stepped on "
          "(none matching keeps the last one).")
      .Field("_audioClips", &F::_audioClips)
      .Note("The sounds that a random step picks from; empty keeps the player's own.")
      .Field("_taggedAudioClips", &F::_taggedAudioClips)
      .Note("The sounds by ground tag.")
      .Field("_useEventForFootstepTrigger", &F::_useEventForFootstepTrigger)
      .Note(
          "Steps only when an animation event calls Footstep; off steps by the time gap while the character "
          "moves.")
      .Field("_timeGapForFootstepTrigger", &F::_timeGapForFootstepTrigger)
      .Note("The time between steps while moving (0.35 seconds unless given), without animation events.")
      .Field("_minCharacterSpeedForFootstepTrigger", &F::_minCharacterSpeedForFootstepTrigger)
      .Note(
          "The least speed, as a share of the top walk speed (1 at full speed), that makes steps; 0 steps "
          "even standing still.")
      .Field("OnLeftFootstep", &F::OnLeftFootstep)
      .Note("Raised on each left step.")
      .Field("OnRightFootstep", &F::OnRightFootstep)
      .Note("Raised on each right step (every timed step counts as right).")
      .Operation("Footstep", &F::Footstep)
      .Note(
          "Plays a step for the left foot (true) or the right, if the ability is active, and starts the time "
          "gap.");
}

FootstepAbility::FootstepAbility() {
  _timeGapForFootstepTrigger.Time = core::DoubleValue(0.35);
  _timeGapForFootstepTrigger.Scheduler = core::TimersController::Scheduler::TimeScale;
}

// The timer tag includes the instance's identifier, so characters that share the one timers
// controller do not use each other's gap.
void FootstepAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _footstepTimerTag = engine::StableHash(fmt::format("{0}_FootstepTimer", GetInstanceID()));
}

// The flag is set here directly instead of waiting for the timer's callback, so the next step is
// allowed even when no controller exists.
void FootstepAbility::ResetGap() {
  _canTriggerFootstep = true;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_footstepTimerTag, false);
}

// A threshold of 0 passes at a ratio of 0 too, so steps go on while standing. With 0.2, a ratio of
// 0.1 plays nothing and clears a pending gap, so the first step after setting off again sounds at
// once instead of waiting out the old gap.
void FootstepAbility::OnAbilityLateUpdate() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _useEventForFootstepTrigger) return;
  const float ratio = SpeedRatio(*host);
  if (ratio >= _minCharacterSpeedForFootstepTrigger) {
    // Timed steps have no foot to go by, so they are all reported as right.
    if (_canTriggerFootstep) Footstep(false);
  } else if (!_canTriggerFootstep) {
    ResetGap();
  }
}

// Each early return leaves the player's current clip in place, so a step without a usable list or
// ground collider repeats the last sound.
void FootstepAbility::ChooseClip() {
  engine::FeedbackPlayer* player = _footstepFX.Get();
  if (!player) return;
  if (_audioClipType == AudioClipType::Random) {
    // The draw below indexes the list, so an empty one must leave first.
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
  // The loop has no break on purpose of order: if rows 0 and 2 both match, row 2 is used, so
  // specific tags belong after general ones.
  for (const TaggedAudioClip& row : _taggedAudioClips)
    if (core::TagExtensions::HasAnyTag(ground, row._tags)) chosen = &row._audioClip;
  if (chosen) player->SetSoundClip(*chosen);
}

// The gap is not tested here, only in the late update, so a direct call plays even while the gap
// is closed. The clip is set before the player starts, and the foot's event is raised even when
// there is no feedback player.
void FootstepAbility::Footstep(bool isLeftFoot) {
  if (!IsActive()) return;
  ChooseClip();
  if (engine::FeedbackPlayer* player = _footstepFX.Get()) player->PlayFeedbacks();
  // Event mode leaves the flag and the timer alone, so each animation event sounds however close
  // together they come.
  if (!_useEventForFootstepTrigger) {
    _canTriggerFootstep = false;
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->StartTimer(_timeGapForFootstepTrigger, _footstepTimerTag,
                         engine::Bind(this, [this] { _canTriggerFootstep = true; }));
  }
  (isLeftFoot ? OnLeftFootstep : OnRightFootstep).Invoke();
}

// Clearing the gap on deactivation means that a step is not held back by an old timer when the
// ability becomes active again.
void FootstepAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (!isActive) ResetGap();
}

}  // namespace characters
