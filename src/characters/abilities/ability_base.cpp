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
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace characters {

std::string FullTypeName(const engine::Object& object) {
  if (const engine::TypeInfo* type = object.GetTypeInfo()) return type->fullName;
  // Made in code without the registry: the language's own name of the class.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(object).name());
}

void AbilityBase::Describe(engine::TypeBuilder<AbilityBase>& type) {
  type.Base<engine::Component>()
      .Field("_isActive", &AbilityBase::_isActive)
      .Field("_addAbilityToControllerImplicitly", &AbilityBase::_addAbilityToControllerImplicitly)
      .Field("_searchInChildren", &AbilityBase::_searchInChildren)
      .Field("_searchInParents", &AbilityBase::_searchInParents)
      .Field("_reloadTime", &AbilityBase::_reloadTime)
      .Field("_stopAllOtherAbilities", &AbilityBase::_stopAllOtherAbilities)
      .Field("_abilityToStop", &AbilityBase::_abilityToStop)
      .Field("_exceptionAbilities", &AbilityBase::_exceptionAbilities)
      .Property("IsActive", &AbilityBase::IsActive)
      .Operation("StartReload", &AbilityBase::StartReload)
      .Operation("StopReload", &AbilityBase::StopReload)
      .Operation("BlockOtherAbilities", &AbilityBase::BlockOtherAbilities)
      .Operation("UnblockOtherAbilities", &AbilityBase::UnblockOtherAbilities);
}

void AbilityControllerLink::Describe(engine::TypeBuilder<AbilityControllerLink>& type) {
  type.Base<engine::Component>().Field("AbilityController", &AbilityControllerLink::AbilityController);
}

AbilityController* AbilityBase::GetAbilityController() const {
  return _abilityController.Get();
}

void AbilityBase::OnAwake() {
  if (_addAbilityToControllerImplicitly) return;
  AbilityController* host = nullptr;
  if (_searchInChildren)
    host = GetSceneObject().GetComponentInChildren<AbilityController>();
  else if (_searchInParents)
    host = GetSceneObject().GetComponentInParent<AbilityController>();
  if (host) host->AddAbility(this, true);
}

void AbilityBase::OnAbilityAwake() {
  _reloadingTimerTag = engine::StableHash(fmt::format("{0}_{1}", GetInstanceID(), FullTypeName(*this)));
}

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

void AbilityBase::SetBlock(const std::string& id) {
  if (std::find(_blocksByStringId.begin(), _blocksByStringId.end(), id) != _blocksByStringId.end()) return;
  _blocksByStringId.push_back(id);
  SetActive(false);
}

void AbilityBase::RemoveBlock(const std::string& id) {
  auto found = std::find(_blocksByStringId.begin(), _blocksByStringId.end(), id);
  if (found == _blocksByStringId.end()) return;
  _blocksByStringId.erase(found);
  if (_blocksByStringId.empty()) SetActive(true);
}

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

void AbilityBase::SubscribeToInputEvents(core::InputInfo& info) {
  AbilityController* host = _abilityController.Get();
  if (!host || host->IsAICharacter() || !host->GetInputPlayer()) return;
  info.SubscribeToInputEvent(host->GetInputPlayer()->GetPlayer(),
                             engine::Bind(this, &AbilityBase::OnInputAction));
}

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
