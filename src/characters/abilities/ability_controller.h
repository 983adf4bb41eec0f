// AbilityController: the character body extended into the host of its abilities.
//
// Finds every AbilityBase on its object and below (depth first, its own object first, inactive
// objects excluded), runs each body hook first and then the same hook on every ability in list
// order (reading the list's length anew before each call), blocks and unblocks them when control
// changes, and lets other code find, add and remove abilities. It refers to its abilities; the
// scene objects own them. An added ability joins the list two frames late.
#pragma once

#include <string_view>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/character_body.h"

namespace characters {

class AbilityController : public CharacterBody {
 public:
  static void Describe(engine::TypeBuilder<AbilityController>& type);

  const std::vector<engine::Ref<AbilityBase>>& GetAbilities() {
    EnsureAbilities();
    return _abilities;
  }
  void InitializeAbilities();
  void AddAbility(AbilityBase* ability, bool callAwakeEnableStart);
  template <class T>
  T* AddAbility() {
    T* ability = GetSceneObject().AddComponent<T>();
    AddAbility(ability, true);
    return ability;
  }
  /// The first ability whose class's short name is `abilityName` exactly; null when absent.
  AbilityBase* GetAbility(std::string_view abilityName);
  template <class T>
  T* GetAbility() {
    EnsureAbilities();
    for (size_t i = 0; i < _abilities.size(); ++i)
      if (T* found = dynamic_cast<T*>(_abilities[i].Get())) return found;
    return nullptr;
  }
  template <class T>
  bool TryGetAbility(T*& ability) {
    ability = GetAbility<T>();
    return ability != nullptr;
  }
  void RemoveAbility(AbilityBase* ability);
  template <class T>
  void RemoveAbility() {
    if (T* found = GetAbility<T>()) RemoveAbility(found);
  }

  void SetControl(bool isUnderControl) override;
  void SetPosition(engine::Vector3 position, bool updateGround) override;
  void OnCollided(const engine::CharacterMover::CollisionResult& result) override;
  void OnFoundGround(const engine::CharacterMover::GroundResult& result) override;
  void OnMovementModeChanged(MovementMode prevMovementMode, int prevCustomMode) override;
  void Move() override;
  void InitPlayerInput() override;
  void DeinitPlayerInput() override;
  void HandleInput() override;
  void OnLateFixedUpdate() override;
  void OnOnTriggerEnter(engine::Collider& other) override;
  void OnOnTriggerExit(engine::Collider& other) override;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 private:
  void EnsureAbilities() {
    if (!_abilitiesInitialized) InitializeAbilities();
  }
  template <class F>
  void ForEach(F call) {
    EnsureAbilities();
    for (size_t i = 0; i < _abilities.size(); ++i)
      if (AbilityBase* ability = _abilities[i].Get()) call(*ability);
  }
  void JoinAbility(engine::Ref<AbilityBase> ability);

  std::vector<engine::Ref<AbilityBase>> _abilities;
  bool _abilitiesInitialized = false;
};

}  // namespace characters
