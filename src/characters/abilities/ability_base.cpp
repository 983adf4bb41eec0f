/*
 * Gives abilities their shared machinery: joining a host, blocking one another, reloading and
 * listening to input. Initialize links the ability to its host and may build the list of abilities
 * to stop; BlockOtherAbilities and UnblockOtherAbilities then walk that list and add or remove
 * this class's name as a block on each entry. The active flag follows those blocks. A reload is a
 * flag that a timer or StopReload clears.
 */
#include "characters/abilities/ability_base.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "characters/abilities/ability_controller.h"
#include "core/input/input_player.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace characters {

// The name serves as the block id and as part of the reload timer's tag, so it must stay the same
// for an object between a block and its removal.
std::string FullTypeName(const engine::Object& object) {
  if (const engine::TypeInfo* type = object.GetTypeInfo()) return type->fullName;
  // Made in code without the registry: the language's own name of the class.
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so the pointer frees it with std::free. On failure
  // it returns null, and the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(object).name());
}

void AbilityBase::Describe(engine::TypeBuilder<AbilityBase>& type) {
  type.Base<engine::Component>()
      .Field("_isActive", &AbilityBase::_isActive)
      .Note(
          "Whether the ability may start its actions; blocks by other abilities turn it off until the last "
          "block is removed.")
      .Field("_addAbilityToControllerImplicitly", &AbilityBase::_addAbilityToControllerImplicitly)
      .Note(
          "Leaves the ability for its host to find; off makes the ability find its host itself (in its "
          "children or parents, by the flags below) and join it.")
      .Field("_searchInChildren", &AbilityBase::_searchInChildren)
      .Note("With the implicit flag off, looks for the host among the object's children.")
      .Field("_searchInParents", &AbilityBase::_searchInParents)
      .Note(
          "With the implicit flag off and children not searched, looks for the host among the object's "
          "parents; with neither, the ability joins no host.")
      .Field("_reloadTime", &AbilityBase::_reloadTime)
      .Note("How long a reload lasts once started, during which the ability cannot act again.")
      .Field("_stopAllOtherAbilities", &AbilityBase::_stopAllOtherAbilities)
      .Note(
          "Blocks every other ability of the host (but the exceptions) while this one blocks others; the "
          "list of abilities to stop is then made when it joins the host.")
      .Field("_abilityToStop", &AbilityBase::_abilityToStop)
      .Note("The abilities that this one blocks while it runs.")
      .Field("_exceptionAbilities", &AbilityBase::_exceptionAbilities)
      .Note("The abilities that stopping all others leaves alone.")
      .Property("IsActive", &AbilityBase::IsActive)
      .Note("Whether the ability is active.")
      .Operation("StartReload", &AbilityBase::StartReload)
      .Note("Starts the reload timer, unless a reload is already running.")
      .Operation("StopReload", &AbilityBase::StopReload)
      .Note("Ends a running reload at once.")
      .Operation("BlockOtherAbilities", &AbilityBase::BlockOtherAbilities)
      .Note(
          "Turns off each ability to stop until this one unblocks them; does nothing if it already blocks "
          "them.")
      .Operation("UnblockOtherAbilities", &AbilityBase::UnblockOtherAbilities)
      .Note(
          "Removes this ability's block from each ability to stop; an ability comes back on once no block is "
          "left.");
}

void AbilityControllerLink::Describe(engine::TypeBuilder<AbilityControllerLink>& type) {
  type.Base<engine::Component>()
      .Field("AbilityController", &AbilityControllerLink::AbilityController)
      .Note("The character's ability host, for a body part to reach; empty reaches none.");
}

AbilityController* AbilityBase::GetAbilityController() const {
  return _abilityController.Get();
}

// With both search flags set, children win and the parents are not tried, even if no host is found
// below. A host that is found runs the awake, enable and start hooks at once, inside this call.
void AbilityBase::OnAwake() {
  if (_addAbilityToControllerImplicitly) return;
  AbilityController* host = nullptr;
  if (_searchInChildren)
    host = GetSceneObject().GetComponentInChildren<AbilityController>();
  else if (_searchInParents)
    host = GetSceneObject().GetComponentInParent<AbilityController>();
  if (host) host->AddAbility(this, true);
}

// The instance id keeps two abilities of one class apart: instance 42 of game::JumpAbility hashes
// "42_game::JumpAbility". An override must call this one, or the tag stays 0, which is also the
// tag AddAbility gives its joining timers.
void AbilityBase::OnAbilityAwake() {
  _reloadingTimerTag = engine::StableHash(fmt::format("{0}_{1}", GetInstanceID(), FullTypeName(*this)));
}

// When all others are to be stopped, the configured list is replaced by the host's present
// abilities. With A, B and C on the host and C as an exception, A's list becomes just B. Abilities
// that join the host later are not added to it.
void AbilityBase::Initialize(AbilityController* abilityController) {
  _abilityController = abilityController;
  if (!_stopAllOtherAbilities || !abilityController) return;
  _abilityToStop.clear();
  for (const auto& other : abilityController->GetAbilities()) {
    if (other.Get() == this) continue;
    if (std::find(_exceptionAbilities.begin(), _exceptionAbilities.end(), other) != _exceptionAbilities.end())
      continue;
    _abilityToStop.push_back(other);
  }
}

// An id counts once, however often it is set. Ids are class names, so two abilities of the same
// class share one block on a target, and one removal lifts it.
void AbilityBase::SetBlock(const std::string& id) {
  if (std::find(_blocksByStringId.begin(), _blocksByStringId.end(), id) != _blocksByStringId.end()) return;
  _blocksByStringId.push_back(id);
  SetActive(false);
}

void AbilityBase::RemoveBlock(const std::string& id) {
  auto found = std::find(_blocksByStringId.begin(), _blocksByStringId.end(), id);
  // An unknown id must not reach the check below: with no blocks at all, it would switch on an
  // ability that was set inactive by other means.
  if (found == _blocksByStringId.end()) return;
  _blocksByStringId.erase(found);
  // With blocks "a" and "b", removing "a" leaves one and the ability stays off; removing "b"
  // empties the list and turns it on.
  if (_blocksByStringId.empty()) SetActive(true);
}

// The list of abilities to stop should not change until UnblockOtherAbilities has run, because
// that walks the same list again: an entry dropped in between would keep its block.
void AbilityBase::BlockOtherAbilities() {
  if (_isAbilitiesBlocked) return;
  _isAbilitiesBlocked = true;
  const std::string id = FullTypeName(*this);
  for (const auto& ability : _abilityToStop)
    if (AbilityBase* other = ability.Get()) other->SetBlock(id);
}

void AbilityBase::UnblockOtherAbilities() {
  if (!_isAbilitiesBlocked) return;
  _isAbilitiesBlocked = false;
  const std::string id = FullTypeName(*this);
  for (const auto& ability : _abilityToStop)
    if (AbilityBase* other = ability.Get()) other->RemoveBlock(id);
}

// A second call during a reload does not extend it. The flag falls when the timer calls
// ReloadEnded or when StopReload is called.
void AbilityBase::StartReload() {
  if (_isReloading) return;
  _isReloading = true;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(_reloadTime, _reloadingTimerTag, engine::Bind(this, &AbilityBase::ReloadEnded));
}

void AbilityBase::StopReload() {
  if (!_isReloading) return;
  _isReloading = false;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_reloadingTimerTag, false);
}

// Does nothing without a host, for an AI host or before the host has an input player, so call it
// once the player exists, for instance from OnInitPlayerInput.
void AbilityBase::SubscribeToInputEvents(core::InputInfo& info) {
  AbilityController* host = _abilityController.Get();
  if (!host || host->IsAICharacter() || !host->GetInputPlayer()) return;
  info.SubscribeToInputEvent(host->GetInputPlayer()->GetPlayer(),
                             engine::Bind(this, &AbilityBase::OnInputAction));
}

// Unlike subscribing, this needs no input player, so it still goes through after the host has lost
// its player. It builds the same object and method binding as the subscription.
void AbilityBase::UnsubscribeFromInputEvents(core::InputInfo& info) {
  AbilityController* host = _abilityController.Get();
  if (!host || host->IsAICharacter()) return;
  info.UnsubscribeFromInputEvent(engine::Bind(this, &AbilityBase::OnInputAction));
}

bool AbilityBase::SameInput(const core::InputInfo& info, const engine::InputActionEventData& data,
                            bool checkOnlyInputActionId) const {
  return info.SameInput(data, checkOnlyInputActionId);
}

}  // namespace characters
