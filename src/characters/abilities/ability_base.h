// AbilityBase: the base of every ability, a component on a character's object or below it.
//
// The host (AbilityController) calls its hooks after the body's own work; the engine's own hooks
// are closed here, so an ability hears of creation, enabling, start, frames and physics steps
// only through its host (the OnAbility... hooks), in the host's list order. An ability is active
// while no party blocks it; a block is a text, the blocking party's full type name. The ability
// keeps a list of abilities it blocks while it acts (BlockOtherAbilities brackets the takeover),
// a reload timer on the TimersController, and helpers that subscribe its OnInputAction to the
// host's input player. It refers to its host and to the abilities it stops; it owns nothing.
#pragma once

#include <string>
#include <vector>

#include "characters/character_settings.h"
#include "core/input/input_info.h"
#include "core/timers/timer_info.h"
#include "engine/base/ref.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/component.h"

namespace characters {

class AbilityController;

/// The registered full type name of an object ("characters::PuppetAbility").
std::string FullTypeName(const engine::Object& object);

class AbilityBase : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AbilityBase>& type);

  AbilityController* GetAbilityController() const;
  bool IsActive() const { return _isActive; }
  bool IsReloading() const { return _isReloading; }
  bool IsAbilitiesBlocked() const { return _isAbilitiesBlocked; }
  const std::vector<std::string>& GetBlocks() const { return _blocksByStringId; }

  // The hooks the host forwards.
  virtual void OnAbilityAwake();
  virtual void OnAbilityEnable() {}
  virtual void OnAbilityDisable() {}
  virtual void OnAbilityStart() {}
  virtual void OnAbilityUpdate() {}
  virtual void OnAbilityFixedUpdate() {}
  virtual void OnAbilityLateUpdate() {}
  virtual void OnLateFixedUpdate() {}
  virtual void OnInitPlayerInput() {}
  virtual void OnDeinitPlayerInput() {}
  virtual void OnHandleInput() {}
  virtual void OnMovementModeChanged(MovementMode, int) {}
  virtual void OnMove() {}
  virtual void OnCollided(const engine::CharacterMover::CollisionResult&) {}
  virtual void OnFoundGround(const engine::CharacterMover::GroundResult&) {}
  virtual void OnOnTriggerEnter(engine::Collider&) {}
  virtual void OnOnTriggerExit(engine::Collider&) {}
  virtual void Initialize(AbilityController* abilityController);
  virtual void SetBlock(const std::string& id);
  virtual void RemoveBlock(const std::string& id);
  virtual void SetActive(bool isActive) { _isActive = isActive; }
  virtual void OnInputAction(const engine::InputActionEventData&) {}

  void SubscribeToInputEvents(core::InputInfo& info);
  void UnsubscribeFromInputEvents(core::InputInfo& info);
  bool SameInput(const core::InputInfo& info, const engine::InputActionEventData& data,
                 bool checkOnlyInputActionId) const;
  void StartReload();
  void StopReload();
  void BlockOtherAbilities();
  void UnblockOtherAbilities();

  bool _isActive = true;
  bool _addAbilityToControllerImplicitly = true;
  bool _searchInChildren = false;
  bool _searchInParents = false;
  core::TimerInfo _reloadTime;
  bool _stopAllOtherAbilities = false;
  std::vector<engine::Ref<AbilityBase>> _abilityToStop;
  std::vector<engine::Ref<AbilityBase>> _exceptionAbilities;

 protected:
  engine::Ref<AbilityController> _abilityController;
  bool _isReloading = false;
  int _reloadingTimerTag = 0;
  std::vector<std::string> _blocksByStringId;
  bool _isAbilitiesBlocked = false;

 private:
  friend class AbilityController;
  // The engine's own entry points: a self-registering ability finds its host at creation; the
  // rest come from the host only.
  void OnAwake() final;
  void OnOnEnable() final {}
  void OnOnDisable() final {}
  void OnStart() final {}
  void OnUpdate() final {}
  void OnFixedUpdate() final {}
  void OnLateUpdate() final {}
  void ReloadEnded() { _isReloading = false; }
};

/// Lets a body part (a ragdoll muscle) reach its character's host.
class AbilityControllerLink final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AbilityControllerLink>& type);
  engine::Ref<AbilityController> AbilityController;
};

}  // namespace characters
