/*
 * Passes the character body's events on to the abilities attached to it. Most overrides call
 * CharacterBody first and then ForEach, so abilities see the state the body has just produced. The
 * list is built on first use, through EnsureAbilities, and each ability gets Initialize at that
 * point. Later arrivals come through AddAbility, which runs their opening hooks at once but puts
 * them in the list only when a timer fires.
 */
#include "characters/abilities/ability_controller.h"

#include "core/input/input_player.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

namespace {
// "game::JumpAbility" -> "JumpAbility"; the names of templates keep their arguments whole.
std::string ClassShortName(const std::string& fullName) {
  // The search for "::" runs backwards from the bracket, so colons inside template arguments are
  // ignored: in "game::Foo<core::Bar>" the bracket is at 9, the colons found are at 4, and the
  // result is "Foo<core::Bar>".
  const size_t bracket = fullName.find('<');
  const size_t end = bracket == std::string::npos ? fullName.size() : bracket;
  const size_t colons = fullName.rfind("::", end);
  return colons == std::string::npos ? fullName : fullName.substr(colons + 2);
}

void Collect(engine::Transform& at, std::vector<engine::Ref<AbilityBase>>& out) {
  engine::SceneObject& object = at.GetSceneObject();
  // Returning here also skips everything below the inactive object.
  if (!object.IsActiveInHierarchy()) return;
  std::vector<AbilityBase*> here;
  object.GetComponents(here);
  for (AbilityBase* ability : here) out.emplace_back(ability);
  for (engine::Transform* child : at.GetChildren()) Collect(*child, out);
}
}  // namespace

void AbilityController::Describe(engine::TypeBuilder<AbilityController>& type) {
  type.Base<CharacterBody>();
}

// Rebuilds the list from scratch, while EnsureAbilities calls it only the first time. An object
// switched on after that is not picked up until this runs again or its ability is added by hand.
void AbilityController::InitializeAbilities() {
  _abilities.clear();
  Collect(GetTransform(), _abilities);
  // Marked first, so an ability's Initialize that reads the list sees it built.
  _abilitiesInitialized = true;
  // Each step reads the list by index, so the loop stays valid if an ability's Initialize makes
  // the list grow.
  for (size_t i = 0; i < _abilities.size(); ++i)
    if (AbilityBase* ability = _abilities[i].Get()) ability->Initialize(this);
}

// Initialize comes before the hooks, so they can already reach the host. Until the ability joins
// the list, GetAbility does not find it and the host's frame and physics hooks do not reach it.
// With callAwakeEnableStart false, the three opening hooks are left to the caller.
void AbilityController::AddAbility(AbilityBase* ability, bool callAwakeEnableStart) {
  if (!ability) return;
  ability->Initialize(this);
  if (callAwakeEnableStart) {
    ability->OnAbilityAwake();
    ability->OnAbilityEnable();
    ability->OnAbilityStart();
  }
  // The delayed call holds a reference rather than a raw pointer, and JoinAbility tests it when
  // the timer fires, adding nothing if it is empty.
  engine::Ref<AbilityBase> joining(ability);
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(2, 0, core::TimersController::Scheduler::Frame,
                       engine::Bind(this, [this, joining] { JoinAbility(joining); }));
}

void AbilityController::JoinAbility(engine::Ref<AbilityBase> ability) {
  if (ability) _abilities.push_back(ability);
}

// Only the short name matches: "JumpAbility" finds game::JumpAbility, but the full name finds
// nothing. If two classes share a short name, the earlier one in the list is returned.
AbilityBase* AbilityController::GetAbility(std::string_view abilityName) {
  EnsureAbilities();
  for (size_t i = 0; i < _abilities.size(); ++i) {
    AbilityBase* ability = _abilities[i].Get();
    if (ability && ClassShortName(FullTypeName(*ability)) == abilityName) return ability;
  }
  return nullptr;
}

// The closing hooks run while the ability still has its host, which UnsubscribeFromInputEvents
// needs. The entry leaves the list before the component is destroyed, so later walks do not meet
// it.
void AbilityController::RemoveAbility(AbilityBase* ability) {
  if (!ability) return;
  ability->OnAbilityDisable();
  ability->OnDeinitPlayerInput();
  std::erase(_abilities, engine::Ref<AbilityBase>(ability));
  GetWorld().Destroy(ability);
}

// The host's own type name is just one block among others. If another ability also blocks a jump,
// regaining control removes the host's block and the jump stays off until the other block goes
// too. The abilities switch before the body does.
void AbilityController::SetControl(bool isUnderControl) {
  const std::string id = FullTypeName(*this);
  ForEach([&](AbilityBase& a) {
    if (isUnderControl)
      a.RemoveBlock(id);
    else
      a.SetBlock(id);
  });
  CharacterBody::SetControl(isUnderControl);
}

// Placing the body may be the first call on the host, so the list is built here if needed. No
// ability hook is run.
void AbilityController::SetPosition(engine::Vector3 position, bool updateGround) {
  CharacterBody::SetPosition(position, updateGround);
  EnsureAbilities();
}

// If nothing has asked for the list yet, ForEach builds it here, so every listed ability has been
// initialized before the first OnAbilityAwake.
void AbilityController::OnAwake() {
  CharacterBody::OnAwake();
  ForEach([](AbilityBase& a) { a.OnAbilityAwake(); });
}

void AbilityController::OnOnEnable() {
  CharacterBody::OnOnEnable();
  ForEach([](AbilityBase& a) { a.OnAbilityEnable(); });
}

void AbilityController::OnOnDisable() {
  CharacterBody::OnOnDisable();
  ForEach([](AbilityBase& a) { a.OnAbilityDisable(); });
}

void AbilityController::OnStart() {
  CharacterBody::OnStart();
  EnsureAbilities();
  // The camera is set before the abilities start, so their start hooks can rely on it. If no
  // tagged object or camera component is found, the body's camera is left as it was.
  if (!_isAICharacter) {
    if (engine::SceneObject* eye = core::TagExtensions::FindWithTag("MainCamera"))
      if (auto* camera = eye->GetComponent<engine::Camera>()) SetCamera(camera);
  }
  ForEach([](AbilityBase& a) { a.OnAbilityStart(); });
}

void AbilityController::OnUpdate() {
  CharacterBody::OnUpdate();
  ForEach([](AbilityBase& a) { a.OnAbilityUpdate(); });
}

void AbilityController::OnFixedUpdate() {
  CharacterBody::OnFixedUpdate();
  ForEach([](AbilityBase& a) { a.OnAbilityFixedUpdate(); });
}

void AbilityController::OnLateUpdate() {
  CharacterBody::OnLateUpdate();
  ForEach([](AbilityBase& a) { a.OnAbilityLateUpdate(); });
}

void AbilityController::OnCollided(const engine::CharacterMover::CollisionResult& result) {
  CharacterBody::OnCollided(result);
  ForEach([&](AbilityBase& a) { a.OnCollided(result); });
}

void AbilityController::OnFoundGround(const engine::CharacterMover::GroundResult& result) {
  CharacterBody::OnFoundGround(result);
  ForEach([&](AbilityBase& a) { a.OnFoundGround(result); });
}

void AbilityController::OnMovementModeChanged(MovementMode prevMovementMode, int prevCustomMode) {
  CharacterBody::OnMovementModeChanged(prevMovementMode, prevCustomMode);
  ForEach([&](AbilityBase& a) { a.OnMovementModeChanged(prevMovementMode, prevCustomMode); });
}

void AbilityController::Move() {
  CharacterBody::Move();
  ForEach([](AbilityBase& a) { a.OnMove(); });
}

void AbilityController::InitPlayerInput() {
  if (_isAICharacter) return;
  CharacterBody::InitPlayerInput();
  ForEach([](AbilityBase& a) { a.OnInitPlayerInput(); });
}

void AbilityController::DeinitPlayerInput() {
  if (_isAICharacter) return;
  CharacterBody::DeinitPlayerInput();
  ForEach([](AbilityBase& a) { a.OnDeinitPlayerInput(); });
}

// The body and the abilities are gated together: an AI character, a missing player or one that is
// not activated stops both.
void AbilityController::HandleInput() {
  core::InputPlayer* player = GetInputPlayer();
  if (_isAICharacter || !player || !player->GetActivated()) return;
  CharacterBody::HandleInput();
  ForEach([](AbilityBase& a) { a.OnHandleInput(); });
}

void AbilityController::OnLateFixedUpdate() {
  CharacterBody::OnLateFixedUpdate();
  ForEach([](AbilityBase& a) { a.OnLateFixedUpdate(); });
  engine::CharacterMover* mover = GetCharacterMovement();
  if (!mover) return;
  // Read after the abilities' hooks, so any movement they made is included. The constrained axis
  // is then put back to exactly 0: with ConstrainZAxis, (3, 1, 0.2) becomes (3, 1, 0). Other
  // constraints leave the position alone.
  engine::Vector3 p = GetTransform().GetPosition();
  if (mover->GetPlaneConstraint() == PlaneConstraint::ConstrainZAxis)
    SetPosition({p.x, p.y, 0}, false);
  else if (mover->GetPlaneConstraint() == PlaneConstraint::ConstrainXAxis)
    SetPosition({0, p.y, p.z}, false);
}

void AbilityController::OnOnTriggerEnter(engine::Collider& other) {
  CharacterBody::OnOnTriggerEnter(other);
  ForEach([&](AbilityBase& a) { a.OnOnTriggerEnter(other); });
}

void AbilityController::OnOnTriggerExit(engine::Collider& other) {
  CharacterBody::OnOnTriggerExit(other);
  ForEach([&](AbilityBase& a) { a.OnOnTriggerExit(other); });
}

}  // namespace characters
