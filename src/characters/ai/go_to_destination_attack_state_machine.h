// GoToDestinationAttackStateMachine: an enemy that walks to a fixed destination and then attacks
// the one target chosen at start (by reference or by tags), going back when it strays too far.
//
// States: GO_TO_DESTINATION (walk until the agent reports arrival) and ATTACK (aim, when so set,
// and use the attack slot while the target lives). The target's death clears it and the attack
// idles. The destination, the target and the abilities are the scene's.
#pragma once

#include "characters/ai/enemy_state_machine.h"

namespace characters {

class GoToDestinationAttackStateMachine : public EnemyStateMachine {
 public:
  enum class BehaviourStates : int32_t { GO_TO_DESTINATION = 0, ATTACK = 1 };
  static void Describe(engine::TypeBuilder<GoToDestinationAttackStateMachine>& type);

  /// Takes the aim ability on this object or above it, inactive ones included.
  void GetAim();
  BehaviourStates GetState() const { return GetCurrentStateEnumValue<BehaviourStates>(); }

  engine::Ref<engine::Transform> _destination;
  bool _getBackToDestinationIfFarAway = false;
  float _minDistanceToGetBack = 0;  // metres

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

 private:
  class GoToDestinationState;
  class AttackState;

  void OnDestinationReached();
  bool _subscribed = false;
};

}  // namespace characters
