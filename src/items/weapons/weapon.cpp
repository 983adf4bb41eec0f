/*
 * Turns the use of a held weapon into damage. A gun's use passes the checks in OnUsing and fires
 * through Shot, either by a ray that hits at once or by launching an idle projectile from a pool,
 * whose callback reports hits later. Both ways end in MakeDamage, which applies the damage and
 * raises the events. OnUsed then takes the ammunition and starts the pause or a reload. The clip
 * count lives in the item record's attributes and the reserve on the gun itself. Initialize has to
 * succeed first, because later steps use the definition and attributes unchecked.
 */
#include "items/weapons/weapon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/events/event_controller.h"
#include "core/tags/tag_extensions.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/assets/scenes.h"
#include "engine/base/errors.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"
#include "items/inventory/inventory_system.h"

namespace items {

void Weapon::Describe(engine::TypeBuilder<Weapon>& type) {
  type.Base<Equippable>()
      .Field("_overrideDamager", &Weapon::_overrideDamager)
      .Note("Deals `_overridenDamagerInfo` in place of the damage its definition describes.")
      .Field("_overridenDamagerInfo", &Weapon::_overridenDamagerInfo)
      .Note("The damage dealt with `_overrideDamager`.")
      .Field("_showCombatPopupOnInitialize", &Weapon::_showCombatPopupOnInitialize)
      .Note("Opens `_combatPopupInfo` for the weapon when it is set up.")
      .Field("_combatPopupInfo", &Weapon::_combatPopupInfo)
      .Note("The popup that shows the weapon's state (ammunition, reload).")
      .Field("OnDamage", &Weapon::OnDamage)
      .Note("Raised with the weapon, the damage as applied and the damagable, for each hit.")
      .Field("OnKill", &Weapon::OnKill)
      .Note("Raised with the weapon and the damagable when a hit leaves it with no health.");
}

// Rejects a missing record or a wrong definition before changing anything. Attributes are put in
// place before the base class and InitializeWeapon run, and a derived class does the same with its
// own before calling this.
void Weapon::Initialize(ItemDataPtr itemData) {
  if (!itemData || !dynamic_cast<WeaponInfo*>(itemData->GetInfo())) {
    throw engine::ArgumentError(
        fmt::format("Weapon '{}': the item record holds no weapon definition", GetSceneObject().GetPath()));
  }
  EnsureAttributes<WeaponAttributes>(itemData);
  Equippable::Initialize(itemData);
  InitializeWeapon();
  // Comes last because ShowCombatPopup does nothing until the weapon counts as initialized.
  if (_showCombatPopupOnInitialize) ShowCombatPopup(_combatPopupInfo, nullptr);
}

// The event's arguments are engine objects, while a cell is a shared record, so the cell travels
// inside a box. The box is made once and reused, so a receiver that still holds it sees the cell
// of the latest call. Without a cell, the second argument is null.
void Weapon::ShowCombatPopup(engine::Ref<core::PopupInfo> combatPopupInfo, CellDataPtr cellData) {
  if (!Initialized()) return;
  engine::Ref<engine::Object> cell;
  if (cellData) {
    if (!_cellBox) {
      _cellBox = GetWorld().Adopt(std::make_unique<core::BoxedValue<CellDataPtr>>(),
                                  engine::FindTypeOf<core::BoxedValue<CellDataPtr>>());
    }
    _cellBox->Value = std::move(cellData);
    cell = _cellBox.Get();
  }
  core::BusArguments args{engine::Ref<engine::Object>(this), cell};
  core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByInfoWithParams, combatPopupInfo,
                                std::move(args));
}

// Does nothing at this level; Shootable has a pool of projectiles to pass the colliders on to.
void Weapon::SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>&) {}

void Weapon::OnOnDestroy() {
  // The box was adopted by the world and is not freed with the weapon's reference, so it is
  // destroyed explicitly.
  if (auto* box = _cellBox.Get()) GetWorld().Destroy(box);
  Equippable::OnOnDestroy();
}

void Weapon::MakeDamage(IDamagable& target, float damageMultiplier, engine::Vector3 damageDirection,
                        engine::Vector3 damagePosition) {
  WeaponInfo* info = GetWeaponInfo();
  // The definition is shared between weapons, so its damager is set again right before use;
  // otherwise the hit could be credited to another weapon.
  info->_damagerInfo.Damager = &GetSceneObject();
  DamagerInfo& damager = _overrideDamager ? _overridenDamagerInfo : info->_damagerInfo;
  DamageInfoPtr record = damager.MakeDamage(target, damageMultiplier, damageDirection, damagePosition);
  // Equipment falls before the events are raised, so OnDamage and OnKill listeners see the
  // target's inventory after the drop.
  if (info->_dropEquipmentOnDamage) KnockOff(target, damageDirection, damageMultiplier);
  OnDamage.Invoke(this, record, &target);
  // The health is read after the hit, so a further hit on a target already at zero raises OnKill
  // again.
  if (target.GetHealth() <= 0) OnKill.Invoke(this, &target);
}

// Goes through the whole equipment section and drops one of each item whose slot lies within the
// definition's slots, not just the first match. The push grows with the damage multiplier:
// direction (1, 0, 0), force 5 and multiplier 0.5 give (2.5, 0, 0). Targets without an inventory
// or an equipment section are left alone.
void Weapon::KnockOff(IDamagable& target, engine::Vector3 direction, float multiplier) {
  auto* inventory = target.GetSceneObject().GetComponent<InventorySystem>();
  if (!inventory || !inventory->Inventories.contains(InventoryType::Equipment)) return;
  WeaponInfo* info = GetWeaponInfo();
  // A copy: dropping changes the section while it is walked.
  InventorySystem::Section cells = inventory->GetSection(InventoryType::Equipment);
  for (auto& [index, cell] : cells) {
    if (!cell || cell->IsEmpty()) continue;
    EquippableInfo* held = cell->GetItemData()->Equippable();
    if (!held || !SlotsWithin(held->EquipmentSlot(), info->_equipmentSlotToDrop)) continue;
    inventory->DropItem(cell->GetItemData(), 1, InventoryType::Equipment, engine::Vector3(0),
                        engine::Quaternion(0, 0, 0, 0), direction * info->_dropForce.GetValue() * multiplier,
                        engine::Vector3(0), info->_dropForceMode);
  }
}

void Shootable::Describe(engine::TypeBuilder<Shootable>& type) {
  type.Base<Weapon>()
      .Field("_projectileStartPoint", &Shootable::_projectileStartPoint)
      .Note("Where shots start; none: this object.")
      .Field("_shotInControllerLookDirection", &Shootable::_shotInControllerLookDirection)
      .Note("Shoots along the forward of the nearest parent with `_controllerTag`, when there is one.")
      .Field("_shotDirectionTransform", &Shootable::_shotDirectionTransform)
      .Note("The transform whose forward the shots follow; none: this object.")
      .Field("_controllerTag", &Shootable::_controllerTag)
      .Note("The tag of the parent whose look direction the shots follow.")
      .Field("_basedOnProjectileTemplate", &Shootable::_basedOnProjectileTemplate)
      .Note(
          "Fills the projectile pool with copies of `_projectileTemplate` (which is then removed) rather "
          "than the definition's template.")
      .Field("_projectileTemplate", &Shootable::_projectileTemplate)
      .Note("The projectile copied into the pool, with `_basedOnProjectileTemplate`.")
      .Field("OnAmmoAdded", &Shootable::OnAmmoAdded)
      .Note("Raised with the gun when ammunition is added.")
      .Field("OnAmmoClipEmpty", &Shootable::OnAmmoClipEmpty)
      .Note("Raised with the gun when a shot empties a reloadable clip.")
      .Field("AmmoTotal", &Shootable::AmmoTotal)
      .Note("The ammunition held outside the clip, that reloads draw from.")
      .Operation("AddAmmo", &Shootable::AddAmmo)
      .Note(
          "Sets the ammunition held outside the clip to the amount given; returns how much of it the next "
          "reload takes.");
}

void Shootable::Initialize(ItemDataPtr itemData) {
  if (!itemData || !dynamic_cast<ShootableInfo*>(itemData->GetInfo())) {
    throw engine::ArgumentError(
        fmt::format("Shootable '{}': the item record holds no gun definition", GetSceneObject().GetPath()));
  }
  EnsureAttributes<ShootableAttributes>(itemData);
  // A record may arrive with attributes of another kind already attached. They are checked here
  // because the gun's code dereferences them without a test.
  if (!std::dynamic_pointer_cast<ShootableAttributes>(itemData->_attributes)) {
    throw engine::ArgumentError(fmt::format("Shootable '{}': the item record's attributes are not a gun's",
                                            GetSceneObject().GetPath()));
  }
  // Called after the attributes are settled, since it leads to InitializeWeapon, which may write
  // the clip count into them.
  Weapon::Initialize(itemData);
}

void Shootable::InitializeWeapon() {
  ShootableInfo* info = GetShootableInfo();
  // A gun with endless ammunition starts with a full clip; others keep the count stored in their
  // item record.
  if (info->_infinityAmmo) GetShootableAttributes()->AmmoInClip = info->AmmoClipSize().GetValue();
  _shootingType = info->_shootingType;
  if (!_shotDirectionTransform) _shotDirectionTransform = &GetTransform();
  if (!_projectileStartPoint) _projectileStartPoint = &GetTransform();
  // A parent found by its tag replaces even a direction transform that was assigned. If none is
  // found, the one chosen above stays.
  engine::Transform* controller = nullptr;
  if (_shotInControllerLookDirection &&
      core::TagExtensions::FindParentWithTag(&GetTransform(), _controllerTag, controller)) {
    _shotDirectionTransform = controller;
  }
  // The check for an empty pool keeps a repeated initialization from replacing projectiles that
  // already exist.
  if (info->_damageRegisterType == DamageRegisterTypes::Projectile && _projectiles.empty()) {
    InitializeProjectiles(PoolSize());
  }
}

// Sizes the pool so that a projectile is idle again by the time it is needed: the shots fired
// within one lifetime, plus one. A life of 2 seconds and a pause of 0.5 give 5. Halves go to the
// even number, so 1.5 and 1 give 2.5 and then 2.
int Shootable::PoolSize() {
  ShootableInfo* info = GetShootableInfo();
  double pause = info->UsePause().Time.GetValue();
  // A pause of zero would divide by zero, so the configured count is used. A missing projectile
  // definition also leaves here, and InitializeProjectiles then throws for it.
  if (pause == 0 || !info->_projectileInfo) return info->_precacheProjectilesCount;
  float count = static_cast<float>(info->_projectileInfo->_lifeTime.Time.GetValue() / pause) + 1;
  return static_cast<int>(std::nearbyint(count));  // halves to even
}

void Shootable::InitializeProjectiles(int projectilesCount) {
  ShootableInfo* info = GetShootableInfo();
  if (!info->_projectileInfo) {
    throw engine::ArgumentError(fmt::format(
        "Shootable '{}': a projectile gun's definition names no projectile", GetSceneObject().GetPath()));
  }
  // Slots start out null and are filled by index; code that walks the pool skips null ones. A
  // negative count gives an empty pool.
  _projectiles.assign(static_cast<size_t>(std::max(projectilesCount, 0)), nullptr);
  _arrivedProjectiles = 0;
  _allProjectilesSpawned = false;
  if (_basedOnProjectileTemplate) {
    if (!_projectileTemplate) {
      throw engine::ArgumentError(fmt::format("Shootable '{}': _basedOnProjectileTemplate names no template",
                                              GetSceneObject().GetPath()));
    }
    // These copies are made on the spot, so the pool is complete after the loop. The template may
    // be destroyed only once the last copy exists.
    for (size_t i = 0; i < _projectiles.size(); ++i)
      AddPoolEntry(i, engine::Instantiate(*_projectileTemplate));
    _allProjectilesSpawned = true;
    GetWorld().Destroy(_projectileTemplate.Get());
    return;
  }
  // An empty pool gets no arrivals to set the flag, so it counts as complete from the start.
  // Otherwise IgnoreCollidersWhenSpawned would wait forever.
  _allProjectilesSpawned = _projectiles.empty();
  for (size_t i = 0; i < _projectiles.size(); ++i) {
    info->_projectileInfo->Template().InstantiateAsync(
        engine::Bind(this, [this, i](engine::SceneObject* object) {
          // An object that failed to load still counts as arrived. Its slot stays null, but the
          // pool is completed and nobody waits for it.
          AddPoolEntry(i, object);
          // Entries arrive in any order: the pool is full when every one has arrived.
          if (++_arrivedProjectiles >= static_cast<int>(_projectiles.size())) _allProjectilesSpawned = true;
        }));
  }
}

// An object without a Projectile leaves its slot null. The definition is handed over here because
// StartProjectile can't run without it.
void Shootable::AddPoolEntry(size_t index, engine::SceneObject* object) {
  auto* projectile = object ? object->GetComponent<Projectile>() : nullptr;
  if (!projectile || index >= _projectiles.size()) return;
  _projectiles[index] = projectile;
  projectile->InitializeProjectile(GetShootableInfo()->_projectileInfo.Get());
}

void Shootable::SetIgnoreColliders(const std::vector<engine::Ref<engine::Collider>>& colliders) {
  StartRoutine(IgnoreCollidersWhenSpawned(colliders));
}

// The list is taken by value because the routine outlives the call that started it; a reference
// could point to a vector that is gone after the first yield.
engine::Routine Shootable::IgnoreCollidersWhenSpawned(std::vector<engine::Ref<engine::Collider>> colliders) {
  // Yields at least once, even when the pool is already complete.
  do co_yield nullptr;
  while (!_allProjectilesSpawned);
  // If one of the colliders has been destroyed during the wait, the whole list is dropped and the
  // projectiles keep their former settings.
  if (std::ranges::any_of(colliders, [](const auto& collider) { return !collider; })) co_return;
  for (auto& projectile : _projectiles) {
    if (projectile) projectile->SetIgnoreCollider(colliders);
  }
}

void Shootable::StartPoolProjectile(Projectile& projectile, engine::Vector3 position,
                                    engine::Vector3 direction, bool detach) {
  // Without a parent, the projectile no longer follows the gun's movement while it flies.
  if (detach) projectile.GetTransform().SetParent(nullptr);
  projectile.StartProjectile(
      position, direction, GetShootableInfo()->_projectileSpeed.GetValue(),
      [self = engine::Ref<Shootable>(this)](IDamagable& target, float multiplier, engine::Vector3 direction,
                                            engine::Vector3 position) {
        if (self) self->OnProjectileCollision(target, multiplier, direction, position);
      });
  _lastStartedProjectile = &projectile;
}

// Projectiles are not destroyed on the spot: DestroyProjectile lets each finish its flight and
// effects first.
void Shootable::OnOnDestroy() {
  for (auto& projectile : _projectiles) {
    if (projectile) projectile->DestroyProjectile();
  }
  Weapon::OnOnDestroy();
}

// The request is ignored unless the definition allows changes, and also before a definition is
// present.
void Shootable::SetShootingType(ShootingTypes type) {
  if (GetShootableInfo() && GetShootableInfo()->_shootingType == ShootingTypes::Changeable)
    _shootingType = type;
}

// Replaces the reserve instead of adding to it, and moves nothing into the clip. With 4 rounds in
// a clip of 10, a reserve of 30 returns 6, the free space; a reserve of 3 returns 3, since it
// can't fill the clip.
int Shootable::AddAmmo(int totalAmmoAmount) {
  AmmoTotal = totalAmmoAmount;
  OnAmmoAdded.Invoke(this);
  int clipSize = GetShootableInfo()->AmmoClipSize().GetValue();
  int inClip = GetShootableAttributes()->AmmoInClip;
  return totalAmmoAmount + inClip - clipSize < 0 ? totalAmmoAmount : clipSize - inClip;
}

void Shootable::OnProjectileCollision(IDamagable& target, float damageMultiplier,
                                      engine::Vector3 damageDirection, engine::Vector3 damagePosition) {
  MakeDamage(target, damageMultiplier, damageDirection, damagePosition);
}

bool Shootable::OnUsing() {
  if (!Weapon::OnUsing()) return false;
  // `_wasShot` stays set until OnStopUsing, so holding the trigger of a single-shot gun fires
  // once.
  if (_shootingType == ShootingTypes::Single && _wasShot) return false;
  if (GetShootableAttributes()->AmmoInClip == 0) return false;
  Shot();
  return true;
}

// Ammunition is taken here and not in OnUsing, and before the base class runs, so the base sees
// the new count.
void Shootable::OnUsed(bool successfully) {
  if (successfully) ConsumeAmmo();
  Weapon::OnUsed(successfully);
}

void Shootable::OnStopUsing() {
  Weapon::OnStopUsing();
  _wasShot = false;
}

void Shootable::ConsumeAmmo() {
  ShootableAttributes* attributes = GetShootableAttributes();
  ShootableInfo* info = GetShootableInfo();
  if (attributes->AmmoInClip <= 0) return;
  // An endless gun that can't reload never loses a round. An endless one that can reload still
  // empties its clip.
  if (!(info->_infinityAmmo && !info->IsReloadable())) --attributes->AmmoInClip;
  if (info->IsReloadable() && attributes->AmmoInClip <= 0) {
    OnAmmoClipEmpty.Invoke(this);
    // Endless guns reload by themselves, and when StartReload succeeds the use pause is skipped.
    // Other guns raise the event and go on to the pause.
    if (info->_infinityAmmo && StartReload()) return;
  }
  StartUsePause();
}

void Shootable::OnReloadCompleted() {
  ShootableAttributes* attributes = GetShootableAttributes();
  ShootableInfo* info = GetShootableInfo();
  int clipSize = info->AmmoClipSize().GetValue();
  if (info->_infinityAmmo) {
    attributes->AmmoInClip = clipSize;
  } else {
    // Moves rounds from the reserve to the clip without losing any. With 4 in a clip of 10, a
    // reserve of 30 leaves a rest of 24 and fills the clip to 10; a reserve of 3 gives -3, so the
    // reserve drops to 0 and the clip rises to 7. The old reserve is saved first because
    // `AmmoTotal` is overwritten before the clip is filled.
    int rest = AmmoTotal + attributes->AmmoInClip - clipSize;
    int reserve = AmmoTotal;
    AmmoTotal = rest > 0 ? rest : 0;
    attributes->AmmoInClip += rest < 0 ? reserve : clipSize - attributes->AmmoInClip;
  }
  Weapon::OnReloadCompleted();
}

engine::Vector3 Shootable::ShotForward() const {
  return _shotDirectionTransform->GetForward();
}

void Shootable::CastRay(engine::Vector3 direction) {
  core::Raycaster& ray = GetShootableInfo()->GetRaycaster();
  // The definition is shared and cannot name the gun's transforms: the gun aims it before each cast.
  if (ray.GetOriginType() == core::Raycaster::PositionTypes::Vector3) {
    ray.GetOriginVector().SetValue(_projectileStartPoint->GetPosition());
  }
  ray.GetDirectionVector().SetValue(direction);
  // Past this point there is at least one hit, which makes writing to `hits[0]` below valid.
  if (ray.Cast() <= 0) return;
  auto hits = ray.GetRaycastHits();
  engine::RaycastHit nearest;
  // The nearest hit is picked by distance from the start point, so the order in which the hits
  // were returned doesn't matter.
  core::HelpersAndExtensions::GetNearestHit(hits, _projectileStartPoint->GetPosition(), nearest);
  hits[0] = nearest;
  if (!nearest.collider) return;
  IDamagable* damagable = FindDamagable(*nearest.collider);
  if (damagable) MakeDamage(*damagable, 1, engine::math::Normalized(ShotForward()), nearest.point);
}

void Shootable::Shot() {
  if (GetShootableInfo()->_damageRegisterType == DamageRegisterTypes::Raycast) {
    CastRay(ShotForward());
  } else {
    // Takes the first idle projectile and launches just that one. Starting it marks it as in use,
    // so the next shot passes over it. When all are flying, none is launched.
    for (auto& projectile : _projectiles) {
      if (!projectile || projectile->IsUsing()) continue;
      StartPoolProjectile(*projectile, _projectileStartPoint->GetPosition(), ShotForward(), true);
      break;
    }
  }
  _wasShot = true;
}

void FractionShootable::Describe(engine::TypeBuilder<FractionShootable>& type) {
  type.Base<Shootable>()
      .Field("_is2D", &FractionShootable::_is2D)
      .Note("Spreads the fractions up and down (for a side view) rather than left and right.");
}

void FractionShootable::Initialize(ItemDataPtr itemData) {
  // Has to come before the base call, which can lead to InitializeProjectiles, where the spread
  // gun's definition is used unchecked.
  if (!itemData || !dynamic_cast<FractionShootableInfo*>(itemData->GetInfo())) {
    throw engine::ArgumentError(
        fmt::format("FractionShootable '{}': the item record holds no spread gun definition",
                    GetSceneObject().GetPath()));
  }
  Shootable::Initialize(itemData);
}

// Spaces the fractions evenly inside the range without touching its ends. A range of 1 and a count
// of 3 give offsets -0.5, 0 and 0.5; a single fraction gets 0 and flies straight. The offset is
// measured at a distance of 1 ahead, so it is a slope and not an angle.
engine::Vector3 FractionShootable::FractionDirection(int index, int count) const {
  float range = GetFractionShootableInfo()->_fractionsRange;
  float offset = -range + 2 * range / static_cast<float>(count + 1) * static_cast<float>(index + 1);
  engine::Vector3 local = _is2D ? engine::Vector3(0, offset, 1) : engine::Vector3(offset, 0, 1);
  return engine::math::Normalized(_shotDirectionTransform->TransformVector(local));
}

// One shot uses up several projectiles, so the pool grows by that factor: 5 shots of 8 fractions
// need 40.
void FractionShootable::InitializeProjectiles(int projectilesCount) {
  Shootable::InitializeProjectiles(projectilesCount * GetFractionShootableInfo()->_fractionsCount.GetValue());
}

void FractionShootable::Shot() {
  FractionShootableInfo* info = GetFractionShootableInfo();
  int count = info->_fractionsCount.GetValue();
  if (info->_damageRegisterType == DamageRegisterTypes::Raycast) {
    for (int i = 0; i < count; ++i) {
      _projectileDirection = FractionDirection(i, count);
      CastRay(_projectileDirection);
    }
  } else {
    // Counts launches and not slots, so busy or empty slots leave no gap in the spread. If fewer
    // projectiles are idle than needed, the last directions go unused: with 2 idle for 3 fractions
    // at range 1, the offsets -0.5 and 0 are fired.
    int fired = 0;
    for (auto& projectile : _projectiles) {
      if (fired >= count) break;
      if (!projectile || projectile->IsUsing()) continue;
      _projectileDirection = FractionDirection(fired, count);
      // Passes false for `detach`, so these projectiles keep their parent, and they start from the
      // direction transform instead of the start point.
      StartPoolProjectile(*projectile, _shotDirectionTransform->GetPosition(), _projectileDirection, false);
      ++fired;
    }
  }
  _wasShot = true;
}

}  // namespace items
