/*
 * Places objects from a list of entries, either taken from pools or instantiated from templates.
 * Starting fills the pools first and only then spawns; each Spawn rolls an entry's chance, looks
 * for an allowed place and hands it on as a candidate to one of two placing methods. Both end in
 * Finish, which records, activates and announces the object, at once for pooled objects and
 * possibly later for templates. `_sceneObjectsToDestroy` gathers the recorded objects until
 * DestroySpawnedObjects empties it. Listeners may replace the entries in the middle of a spawn, so
 * references to an entry are kept short.
 */
#include "game/levels/spawner.h"

#include <algorithm>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

// The cast and the collider filter work as a pair in CanSpawn: a hit matters only if the filter
// passes its collider.
void ObjectToSpawn::Restriction::Describe(engine::TypeBuilder<Restriction>& type) {
  type.Field("RestrictionType", &Restriction::RestrictionType)
      .Note(
          "DontCreateIf refuses the place when the cast finds a passing collider; OnlyCreateIf refuses it "
          "when the cast finds none.")
      .Field("Raycaster", &Restriction::Raycaster)
      .Note("The cast made from the candidate point (its origin is set to the point).")
      .Field("ColliderChecker", &Restriction::ColliderChecker)
      .Note("Which colliders found by the cast count.");
}

// Which of the placing fields count depends on `PositionType`; FindPlace reads only those of the
// chosen type. The offsets apply to all types, and `ChangeScale` decides whether any of the scale
// fields has an effect.
void ObjectToSpawn::Describe(engine::TypeBuilder<ObjectToSpawn>& type) {
  using T = ObjectToSpawn;
  type.Field("ObjectName", &T::ObjectName)
      .Note("The entry's name, used in messages; the shop filler sets it to the item's name.")
      .Field("AssetReference", &T::AssetReference)
      .Note("The template made for each object (and the pool's template when pooling).")
      .Field("ActivateSceneObjectOnSpawn", &T::ActivateSceneObjectOnSpawn)
      .Note("Whether each object is activated once placed.")
      .Field("UsePooling", &T::UsePooling)
      .Note("Whether objects come from `PoolObjectManager` instead of being made from the template.")
      .Field("PoolObjectManager", &T::PoolObjectManager)
      .Note(
          "The pool objects are taken from when pooling; it is filled from the template when the spawner "
          "starts. An empty pool spawns nothing.")
      .Field("PoolSize", &T::PoolSize)
      .Note("How many objects the pool is filled with when the spawner starts.")
      .Field("PoolParent", &T::PoolParent)
      .Note("The transform the pool's objects wait under.")
      .Field("SpawnCount", &T::SpawnCount)
      .Note("How many objects the entry tries to place per spawn.")
      .Field("SpawnProbability", &T::SpawnProbability)
      .Note("The chance of each object being placed, from 0 (never) to 1 (always).")
      .Field("PositionType", &T::PositionType)
      .Note(
          "Where objects go: at `SpawnTransform`, at one of `RandomSpawnTransforms` (each tried once, in "
          "random order), at `Position` with `Rotation`, or at a random point inside `Volume`.")
      .Field("ParentToSpawnPoint", &T::ParentToSpawnPoint)
      .Note("Whether a point-based object is placed under its spawn point; other position types place roots.")
      .Field("SpawnTransform", &T::SpawnTransform)
      .Note("The spawn point with the Transform type; none places nothing.")
      .Field("RandomSpawnTransforms", &T::RandomSpawnTransforms)
      .Note(
          "The spawn points tried in random order with the RandomTransforms type, until one is allowed; none "
          "places nothing.")
      .Field("Position", &T::Position)
      .Note("The world position, in metres, with the PositionRotation type.")
      .Field("Volume", &T::Volume)
      .Note(
          "The collider inside which a random point is drawn with the ColliderVolume type (up to 1000 tries "
          "for an allowed one); none logs an error.")
      .Field("PositionOffset", &T::PositionOffset)
      .Note("Added to each object's position, in world metres.")
      .Field("TakeTransformRotation", &T::TakeTransformRotation)
      .Note(
          "Whether a point-based object takes its spawn point's Euler angles on the chosen axes (else no "
          "rotation).")
      .Field("RotateByX", &T::RotateByX)
      .Note("With `TakeTransformRotation`, whether the point's angle about X is taken.")
      .Field("RotateByY", &T::RotateByY)
      .Note("With `TakeTransformRotation`, whether the point's angle about Y is taken.")
      .Field("RotateByZ", &T::RotateByZ)
      .Note("With `TakeTransformRotation`, whether the point's angle about Z is taken.")
      .Field("Rotation", &T::Rotation)
      .Note("The Euler angles in degrees for the PositionRotation and ColliderVolume types.")
      .Field("RotationOffset", &T::RotationOffset)
      .Note("Degrees added to each object's Euler angles.")
      .Field("ChangeScale", &T::ChangeScale)
      .Note("Whether each object's scale is set; off keeps the template's.")
      .Field("TakeTransformScale", &T::TakeTransformScale)
      .Note("Whether a point-based object takes its spawn point's world scale instead of `Scale`.")
      .Field("Scale", &T::Scale)
      .Note("The scale given with `ChangeScale` (1, 1, 1 by default).")
      .Field("CheckSpawnPlace", &T::CheckSpawnPlace)
      .Note("Whether every restriction must allow a place before an object goes there.")
      .Field("Restrictions", &T::Restrictions)
      .Note("The casts that allow or refuse a place, with `CheckSpawnPlace`.")
      .Field("DestroyOnSpawnerDestroy", &T::DestroyOnSpawnerDestroy)
      .Note(
          "Whether the entry's objects (and its pool) are released with the spawner and by "
          "DestroySpawnedObjects.");
}

// The cast in the property names the const getter by its full signature, which settles the choice
// if the getter is overloaded.
void Spawner::Describe(engine::TypeBuilder<Spawner>& type) {
  type.Base<engine::Component>()
      .Field("_spawnOnStart", &Spawner::_spawnOnStart)
      .Note("Whether the spawner spawns when it starts, once its pools are filled.")
      .Field("LimitSpawnCount", &Spawner::LimitSpawnCount)
      .Note("Whether one spawn stops after `MaxSpawnCount` objects.")
      .Field("MaxSpawnCount", &Spawner::MaxSpawnCount)
      .Note("The most objects one spawn places, with `LimitSpawnCount`.")
      .Field("_objectsToSpawn", &Spawner::_objectsToSpawn)
      .Note("The entries, spawned in order.")
      .Field("OnObjectSpawned", &Spawner::OnObjectSpawned)
      .Note(
          "Raised with each object once it is placed (and activated); templates arrive later than the spawn "
          "unless already loaded.")
      .Field("_sceneObjectsToDestroy", &Spawner::_sceneObjectsToDestroy, engine::Runtime)
      .Note("The objects recorded for release with the spawner; kept at run time.")
      .Property(
          "ObjectsToSpawn",
          static_cast<const std::vector<ObjectToSpawn>& (Spawner::*)() const>(&Spawner::GetObjectsToSpawn),
          &Spawner::SetObjectsToSpawn)
      .Note("Reads or replaces the entries; the shop filler replaces them.")
      .Operation("Spawn", &Spawner::Spawn)
      .Note(
          "Goes over the entries once, in order, placing each object where allowed and when its chance comes "
          "up.")
      .Operation("DestroySpawnedObjects", &Spawner::DestroySpawnedObjects)
      .Note(
          "Empties the pools of entries released with the spawner and releases every recorded object that "
          "still exists.");
}

void Spawner::OnStart() {
  StartRoutine(PreparePools());
}

// Covers the pools and the objects placed so far, through the same path that the shop filler uses
// between fills.
void Spawner::OnOnDestroy() {
  DestroySpawnedObjects();
}

// Fills the pools one after another, waiting for each before starting the next. `entry` and `pool`
// are used only before the wait, and the loop reads the list afresh after it, so the list may
// change in between.
engine::Routine Spawner::PreparePools() {
  for (size_t i = 0; i < _objectsToSpawn.size(); ++i) {
    ObjectToSpawn& entry = _objectsToSpawn[i];
    if (!entry.UsePooling || !entry.PoolObjectManager) continue;
    core::PoolObjectManager& pool = *entry.PoolObjectManager;
    // The entry's settings overwrite those on the pool object and must be in place before
    // CreatePool. When two entries share a pool, the later one's values remain.
    pool.PoolTemplate = entry.AssetReference;
    pool.PoolSize = entry.PoolSize;
    pool.PoolParent = entry.PoolParent;
    // The flag is held by a shared pointer because the callback may come after this routine is
    // gone; a local variable would then be written to after its end. If the pool is ready at once,
    // no frame is waited.
    auto created = std::make_shared<bool>(false);
    pool.CreatePool(engine::Bind(this, [created] { *created = true; }));
    while (!*created) co_yield engine::Wait::NextFrame();
  }
  // Comes last, because a pooled entry places nothing while its pool is empty.
  if (_spawnOnStart) Spawn();
}

// Every round is one independent try: a failed chance or a refused place uses up the round and is
// not repeated, so an entry with a count of 5 may place only 3.
void Spawner::Spawn() {
  engine::Random& random = GetWorld().GetRandom();
  int32_t spawned = 0;
  // Entries may be replaced by a listener of OnObjectSpawned; index them afresh each round.
  for (size_t i = 0; i < _objectsToSpawn.size(); ++i) {
    // The index is checked again each round, because Place can reach a listener that shortens the
    // list. If the list is replaced during round 0 of entry 1, the loop goes on with the new entry
    // 1 at round 1.
    for (int32_t n = 0; i < _objectsToSpawn.size() && n < _objectsToSpawn[i].SpawnCount.GetValue(); ++n) {
      ObjectToSpawn& entry = _objectsToSpawn[i];
      // With a probability of 0.3, a draw of 0.25 goes on to look for a place and a draw of 0.45
      // ends the round.
      if (random.Value() > entry.SpawnProbability) continue;
      Candidate candidate;
      if (!FindPlace(entry, candidate)) continue;
      // Counted before placing, so objects whose templates are still loading count towards the
      // limit too.
      ++spawned;
      Place(entry, candidate);
      // Ends the whole spawn, not just the entry: with a limit of 3 and two entries of 2 and 5
      // objects, the first places 2 and the second 1. `entry` may no longer be valid here and is
      // not used.
      if (LimitSpawnCount && spawned >= MaxSpawnCount) return;
    }
  }
}

// Fills `candidate` and returns true when the place may be used; after false its contents mean
// nothing. Restrictions are tested at the bare position, since `PositionOffset` is added only when
// the object is placed.
bool Spawner::FindPlace(ObjectToSpawn& entry, Candidate& candidate) {
  using Types = ObjectToSpawn::PositionTypes;
  switch (entry.PositionType) {
    case Types::Transform:
      // The order matters: a missing transform fails the first test, so no cast is made from an
      // unset position.
      return PointCandidate(entry, entry.SpawnTransform.Get(), candidate) &&
             IsPlaceAllowed(entry, candidate.position);
    case Types::RandomTransforms: {
      const auto count = static_cast<int32_t>(entry.RandomSpawnTransforms.size());
      std::vector<bool> used(static_cast<size_t>(count), false);
      engine::Random& random = GetWorld().GetRandom();
      // Each attempt takes an index not used before, by drawing again until a free one comes up.
      // The inner loop ends because fewer than `count` indices are taken at that moment. An empty
      // list makes no attempt and returns false.
      for (int32_t attempt = 0; attempt < count; ++attempt) {
        int32_t index = random.Range(0, count);
        while (used[static_cast<size_t>(index)]) index = random.Range(0, count);
        used[static_cast<size_t>(index)] = true;
        if (PointCandidate(entry, entry.RandomSpawnTransforms[static_cast<size_t>(index)].Get(), candidate) &&
            IsPlaceAllowed(entry, candidate.position))
          return true;
      }
      return false;
    }
    case Types::PositionRotation:
      candidate.position = entry.Position.GetValue();
      candidate.euler = entry.Rotation.GetValue();
      candidate.scale = entry.Scale.GetValue();
      return IsPlaceAllowed(entry, candidate.position);
    case Types::ColliderVolume:
      if (!entry.Volume) {
        engine::Log::Error("[Spawner]: {} | entry '{}' has no Volume", GetSceneObject().GetPath(),
                           entry.ObjectName);
        return false;
      }
      // Each attempt draws a new point. Without `CheckSpawnPlace` the first one is accepted.
      for (int32_t attempt = 0; attempt < _maxIterationsCount; ++attempt) {
        VolumeCandidate(entry, candidate);
        if (IsPlaceAllowed(entry, candidate.position)) return true;
      }
      return false;
  }
  return false;
}

// Returns false for a null point, so FindPlace moves on to the next random transform or gives up
// on a single one.
bool Spawner::PointCandidate(ObjectToSpawn& entry, engine::Transform* point, Candidate& candidate) {
  if (!point) return false;
  candidate.point = point;
  candidate.position = point->GetPosition();
  candidate.euler = engine::Vector3{0};
  if (entry.TakeTransformRotation) {
    engine::Vector3 euler = point->GetEulerAngles();
    // An axis that is not chosen becomes 0: a point at (10, 90, 5) with only `RotateByY` gives (0,
    // 90, 0).
    candidate.euler = {entry.RotateByX ? euler.x : 0, entry.RotateByY ? euler.y : 0,
                       entry.RotateByZ ? euler.z : 0};
  }
  candidate.scale = entry.TakeTransformScale ? point->GetLossyScale() : entry.Scale.GetValue();
  return true;
}

// Draws points in the collider's bounding box and stops at the first one inside the collider
// itself, since a box around a round or slanted shape also covers space outside it. The caller
// must have checked that `Volume` is set.
void Spawner::VolumeCandidate(ObjectToSpawn& entry, Candidate& candidate) {
  engine::Random& random = GetWorld().GetRandom();
  const engine::Collider& volume = *entry.Volume;
  engine::Bounds bounds = volume.GetBounds();
  engine::Vector3 point{0};
  for (int32_t i = 0; i < _maxIterationsCount; ++i) {
    // The extents are half sizes: a centre at x = 10 with an extent of 2 gives x from 8 to 12.
    point = bounds.center + engine::Vector3{random.Range(-bounds.extents.x, bounds.extents.x),
                                            random.Range(-bounds.extents.y, bounds.extents.y),
                                            random.Range(-bounds.extents.z, bounds.extents.z)};
    if (core::HelpersAndExtensions::IsPointInsideCollider(volume, point)) break;
  }
  // Leaves no spawn point, so Place puts the object down as a root even if the entry asks for
  // parenting.
  candidate.point = nullptr;
  candidate.position = point;
  candidate.euler = entry.Rotation.GetValue();
  candidate.scale = entry.Scale.GetValue();
}

// The restrictions are joined by "and": the first refusal decides, and an empty list allows any
// place.
bool Spawner::IsPlaceAllowed(ObjectToSpawn& entry, engine::Vector3 point) {
  if (!entry.CheckSpawnPlace) return true;
  for (ObjectToSpawn::Restriction& restriction : entry.Restrictions)
    if (!CanSpawn(point, restriction)) return false;
  return true;
}

// Changes the restriction's own raycaster, whose origin type and origin are overwritten on every
// call. One passing collider settles the answer: it allows the place for OnlyCreateIf and refuses
// it for DontCreateIf. With no passing collider the answers are the other way round.
bool Spawner::CanSpawn(engine::Vector3 point, ObjectToSpawn::Restriction& restriction) {
  core::Raycaster& cast = restriction.Raycaster;
  cast.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  cast.SetOriginVector(core::Vector3Value(point));
  int count = cast.Cast();
  // Only the first `count` hits belong to this cast; what lies beyond them in the buffer must not
  // be read as a result.
  std::span<engine::RaycastHit> hits = cast.GetRaycastHits().first(static_cast<size_t>(count));
  bool onlyIf = restriction.RestrictionType == ObjectToSpawn::Restriction::RestrictionTypes::OnlyCreateIf;
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    if (restriction.ColliderChecker.IsColliderPassed(*hit.collider, &GetTransform())) return onlyIf;
  }
  return !onlyIf;
}

void Spawner::Place(ObjectToSpawn& entry, const Candidate& candidate) {
  // Only a point-based entry has a point to parent to; the others are placed as roots.
  if (entry.ParentToSpawnPoint && candidate.point)
    PlaceUnderPoint(entry, candidate);
  else
    PlaceAt(entry, candidate);
}

void Spawner::PlaceUnderPoint(ObjectToSpawn& entry, const Candidate& candidate) {
  engine::Vector3 positionOffset = entry.PositionOffset.GetValue();
  engine::Vector3 rotationOffset = entry.RotationOffset.GetValue();
  bool changeScale = entry.ChangeScale;
  if (entry.UsePooling) {
    engine::SceneObject* object = entry.PoolObjectManager ? entry.PoolObjectManager->Get() : nullptr;
    // An empty or missing pool places nothing and raises no event, though Spawn has already
    // counted the round.
    if (!object) return;
    engine::Transform& transform = object->GetTransform();
    if (changeScale) transform.SetLocalScale(candidate.scale);
    transform.SetParent(candidate.point, true);
    transform.SetPosition(transform.GetPosition() + positionOffset);
    transform.SetEulerAngles(transform.GetEulerAngles() + rotationOffset);
    // The listeners called from here may replace the entries, so `entry` must not be used after
    // this line.
    Finish(entry.DestroyOnSpawnerDestroy, entry.ActivateSceneObjectOnSpawn, object);
    return;
  }
  bool keepPointScale = entry.TakeTransformScale;
  // Read into locals because the callback may run after this entry has been replaced; it must not
  // capture `entry`. The spawn point and the spawner are captured as references that can be
  // tested, as either may be gone by then.
  engine::Vector3 scale = entry.Scale.GetValue();
  engine::Ref<engine::Transform> point(candidate.point);
  engine::Ref<Spawner> self(this);
  bool destroy = entry.DestroyOnSpawnerDestroy, activate = entry.ActivateSceneObjectOnSpawn;
  entry.AssetReference.InstantiateAsync(
      candidate.point, engine::Unowned([=](engine::SceneObject* object) {
        engine::Transform& transform = object->GetTransform();
        // A child already inherits its point's scale, so with `keepPointScale` nothing is set.
        // Otherwise the inherited scale is divided out: under a point scaled evenly by 4, a
        // `Scale` of 2 becomes a local 0.5 and comes out as 2 in the world. A zero divisor leaves
        // the template's scale.
        if (changeScale && !keepPointScale && point) {
          float divisor = point->GetLossyScale().x;
          if (divisor != 0) transform.SetLocalScale(scale / divisor);
        }
        transform.SetPosition(transform.GetPosition() + positionOffset);
        transform.SetEulerAngles(transform.GetEulerAngles() + rotationOffset);
        // Finish needs the spawner for its record and its event; without one, only the activation
        // is left to do.
        if (self)
          self->Finish(destroy, activate, object);
        else if (activate)
          object->SetActive(true);
      }));
}

// Works out the final pose before choosing between pool and template, so both give the same
// result: angles of (0, 90, 0) with an offset of (0, 15, 0) give (0, 105, 0).
void Spawner::PlaceAt(ObjectToSpawn& entry, const Candidate& candidate) {
  engine::Vector3 position = candidate.position + entry.PositionOffset.GetValue();
  engine::Vector3 euler = candidate.euler + entry.RotationOffset.GetValue();
  engine::Vector3 scale = candidate.scale;
  bool changeScale = entry.ChangeScale;
  if (entry.UsePooling) {
    engine::SceneObject* object = entry.PoolObjectManager ? entry.PoolObjectManager->Get() : nullptr;
    if (!object) return;
    if (changeScale) object->GetTransform().SetLocalScale(scale);
    // The pose is set before Finish activates the object, so a pooled object does not appear at
    // its former place first.
    object->GetTransform().SetPositionAndRotation(position, engine::math::Euler(euler));
    Finish(entry.DestroyOnSpawnerDestroy, entry.ActivateSceneObjectOnSpawn, object);
    return;
  }
  // As in PlaceUnderPoint, the callback works on copies and tests the spawner, since the template
  // may arrive late.
  engine::Ref<Spawner> self(this);
  bool destroy = entry.DestroyOnSpawnerDestroy, activate = entry.ActivateSceneObjectOnSpawn;
  entry.AssetReference.InstantiateAsync(position, engine::math::Euler(euler),
                                        engine::Unowned([=](engine::SceneObject* object) {
                                          if (changeScale) object->GetTransform().SetLocalScale(scale);
                                          if (self)
                                            self->Finish(destroy, activate, object);
                                          else if (activate)
                                            object->SetActive(true);
                                        }));
}

// Takes plain flags instead of the entry, which may be gone when a template arrives. The object is
// recorded before the event is raised, so a listener that calls DestroySpawnedObjects releases
// this object as well.
void Spawner::Finish(bool destroyWithSpawner, bool activate, engine::SceneObject* object) {
  if (destroyWithSpawner) _sceneObjectsToDestroy.emplace_back(object);
  if (activate) object->SetActive(true);
  OnObjectSpawned.Invoke(engine::Ref<engine::SceneObject>(object));
}

// May be called repeatedly, since the record is empty after each call. Only the pools of entries
// now in the list are emptied, while the recorded objects are released whichever entry they came
// from.
void Spawner::DestroySpawnedObjects() {
  for (ObjectToSpawn& entry : _objectsToSpawn)
    if (entry.DestroyOnSpawnerDestroy && entry.UsePooling && entry.PoolObjectManager)
      entry.PoolObjectManager->DestroyPoolObjects();
  // The record is moved out first, so that code run by a release and reaching back to this spawner
  // meets an empty list instead of the one being walked. The clear makes that certain, as a
  // moved-from vector has no guaranteed contents.
  std::vector<engine::Ref<engine::SceneObject>> spawned = std::move(_sceneObjectsToDestroy);
  _sceneObjectsToDestroy.clear();
  // Objects destroyed elsewhere in the meantime have become null references and are passed over.
  for (const auto& object : spawned)
    if (object) core::HelpersAndExtensions::Release(object.Get(), false);
}

}  // namespace game
