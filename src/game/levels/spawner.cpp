#include "game/levels/spawner.h"

#include <algorithm>

#include "core/assets/fast_asset_reference_serde.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

void ObjectToSpawn::Restriction::Describe(engine::TypeBuilder<Restriction>& type) {
  type.Field("RestrictionType", &Restriction::RestrictionType)
      .Field("Raycaster", &Restriction::Raycaster)
      .Field("ColliderChecker", &Restriction::ColliderChecker);
}

void ObjectToSpawn::Describe(engine::TypeBuilder<ObjectToSpawn>& type) {
  using T = ObjectToSpawn;
  type.Field("ObjectName", &T::ObjectName)
      .Field("AssetReference", &T::AssetReference)
      .Field("ActivateSceneObjectOnSpawn", &T::ActivateSceneObjectOnSpawn)
      .Field("UsePooling", &T::UsePooling)
      .Field("PoolObjectManager", &T::PoolObjectManager)
      .Field("PoolSize", &T::PoolSize)
      .Field("PoolParent", &T::PoolParent)
      .Field("SpawnCount", &T::SpawnCount)
      .Field("SpawnProbability", &T::SpawnProbability)
      .Field("PositionType", &T::PositionType)
      .Field("ParentToSpawnPoint", &T::ParentToSpawnPoint)
      .Field("SpawnTransform", &T::SpawnTransform)
      .Field("RandomSpawnTransforms", &T::RandomSpawnTransforms)
      .Field("Position", &T::Position)
      .Field("Volume", &T::Volume)
      .Field("PositionOffset", &T::PositionOffset)
      .Field("TakeTransformRotation", &T::TakeTransformRotation)
      .Field("RotateByX", &T::RotateByX)
      .Field("RotateByY", &T::RotateByY)
      .Field("RotateByZ", &T::RotateByZ)
      .Field("Rotation", &T::Rotation)
      .Field("RotationOffset", &T::RotationOffset)
      .Field("ChangeScale", &T::ChangeScale)
      .Field("TakeTransformScale", &T::TakeTransformScale)
      .Field("Scale", &T::Scale)
      .Field("CheckSpawnPlace", &T::CheckSpawnPlace)
      .Field("Restrictions", &T::Restrictions)
      .Field("DestroyOnSpawnerDestroy", &T::DestroyOnSpawnerDestroy);
}

void Spawner::Describe(engine::TypeBuilder<Spawner>& type) {
  type.Base<engine::Component>()
      .Field("_spawnOnStart", &Spawner::_spawnOnStart)
      .Field("LimitSpawnCount", &Spawner::LimitSpawnCount)
      .Field("MaxSpawnCount", &Spawner::MaxSpawnCount)
      .Field("_objectsToSpawn", &Spawner::_objectsToSpawn)
      .Field("OnObjectSpawned", &Spawner::OnObjectSpawned)
      .Field("_sceneObjectsToDestroy", &Spawner::_sceneObjectsToDestroy, engine::Runtime)
      .Property(
          "ObjectsToSpawn",
          static_cast<const std::vector<ObjectToSpawn>& (Spawner::*)() const>(&Spawner::GetObjectsToSpawn),
          &Spawner::SetObjectsToSpawn)
      .Operation("Spawn", &Spawner::Spawn)
      .Operation("DestroySpawnedObjects", &Spawner::DestroySpawnedObjects);
}

void Spawner::OnStart() {
  StartRoutine(PreparePools());
}

void Spawner::OnOnDestroy() {
  DestroySpawnedObjects();
}

engine::Routine Spawner::PreparePools() {
  for (size_t i = 0; i < _objectsToSpawn.size(); ++i) {
    ObjectToSpawn& entry = _objectsToSpawn[i];
    if (!entry.UsePooling || !entry.PoolObjectManager) continue;
    core::PoolObjectManager& pool = *entry.PoolObjectManager;
    pool.PoolTemplate = entry.AssetReference;
    pool.PoolSize = entry.PoolSize;
    pool.PoolParent = entry.PoolParent;
    auto created = std::make_shared<bool>(false);
    pool.CreatePool(engine::Bind(this, [created] { *created = true; }));
    while (!*created) co_yield engine::Wait::NextFrame();
  }
  if (_spawnOnStart) Spawn();
}

void Spawner::Spawn() {
  engine::Random& random = GetWorld().GetRandom();
  int32_t spawned = 0;
  // Entries may be replaced by a listener of OnObjectSpawned; index them afresh each round.
  for (size_t i = 0; i < _objectsToSpawn.size(); ++i) {
    for (int32_t n = 0; i < _objectsToSpawn.size() && n < _objectsToSpawn[i].SpawnCount.GetValue(); ++n) {
      ObjectToSpawn& entry = _objectsToSpawn[i];
      if (random.Value() > entry.SpawnProbability) continue;
      Candidate candidate;
      if (!FindPlace(entry, candidate)) continue;
      ++spawned;
      Place(entry, candidate);
      if (LimitSpawnCount && spawned >= MaxSpawnCount) return;
    }
  }
}

bool Spawner::FindPlace(ObjectToSpawn& entry, Candidate& candidate) {
  using Types = ObjectToSpawn::PositionTypes;
  switch (entry.PositionType) {
    case Types::Transform:
      return PointCandidate(entry, entry.SpawnTransform.Get(), candidate) &&
             IsPlaceAllowed(entry, candidate.position);
    case Types::RandomTransforms: {
      const auto count = static_cast<int32_t>(entry.RandomSpawnTransforms.size());
      std::vector<bool> used(static_cast<size_t>(count), false);
      engine::Random& random = GetWorld().GetRandom();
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
      for (int32_t attempt = 0; attempt < _maxIterationsCount; ++attempt) {
        VolumeCandidate(entry, candidate);
        if (IsPlaceAllowed(entry, candidate.position)) return true;
      }
      return false;
  }
  return false;
}

bool Spawner::PointCandidate(ObjectToSpawn& entry, engine::Transform* point, Candidate& candidate) {
  if (!point) return false;
  candidate.point = point;
  candidate.position = point->GetPosition();
  candidate.euler = engine::Vector3{0};
  if (entry.TakeTransformRotation) {
    engine::Vector3 euler = point->GetEulerAngles();
    candidate.euler = {entry.RotateByX ? euler.x : 0, entry.RotateByY ? euler.y : 0,
                       entry.RotateByZ ? euler.z : 0};
  }
  candidate.scale = entry.TakeTransformScale ? point->GetLossyScale() : entry.Scale.GetValue();
  return true;
}

void Spawner::VolumeCandidate(ObjectToSpawn& entry, Candidate& candidate) {
  engine::Random& random = GetWorld().GetRandom();
  const engine::Collider& volume = *entry.Volume;
  engine::Bounds bounds = volume.GetBounds();
  engine::Vector3 point{0};
  for (int32_t i = 0; i < _maxIterationsCount; ++i) {
    point = bounds.center + engine::Vector3{random.Range(-bounds.extents.x, bounds.extents.x),
                                            random.Range(-bounds.extents.y, bounds.extents.y),
                                            random.Range(-bounds.extents.z, bounds.extents.z)};
    if (core::HelpersAndExtensions::IsPointInsideCollider(volume, point)) break;
  }
  candidate.point = nullptr;
  candidate.position = point;
  candidate.euler = entry.Rotation.GetValue();
  candidate.scale = entry.Scale.GetValue();
}

bool Spawner::IsPlaceAllowed(ObjectToSpawn& entry, engine::Vector3 point) {
  if (!entry.CheckSpawnPlace) return true;
  for (ObjectToSpawn::Restriction& restriction : entry.Restrictions)
    if (!CanSpawn(point, restriction)) return false;
  return true;
}

bool Spawner::CanSpawn(engine::Vector3 point, ObjectToSpawn::Restriction& restriction) {
  core::Raycaster& cast = restriction.Raycaster;
  cast.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  cast.SetOriginVector(core::Vector3Value(point));
  int count = cast.Cast();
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
    if (!object) return;
    engine::Transform& transform = object->GetTransform();
    if (changeScale) transform.SetLocalScale(candidate.scale);
    transform.SetParent(candidate.point, true);
    transform.SetPosition(transform.GetPosition() + positionOffset);
    transform.SetEulerAngles(transform.GetEulerAngles() + rotationOffset);
    Finish(entry.DestroyOnSpawnerDestroy, entry.ActivateSceneObjectOnSpawn, object);
    return;
  }
  bool keepPointScale = entry.TakeTransformScale;
  engine::Vector3 scale = entry.Scale.GetValue();
  engine::Ref<engine::Transform> point(candidate.point);
  engine::Ref<Spawner> self(this);
  bool destroy = entry.DestroyOnSpawnerDestroy, activate = entry.ActivateSceneObjectOnSpawn;
  entry.AssetReference.InstantiateAsync(
      candidate.point, engine::Unowned([=](engine::SceneObject* object) {
        engine::Transform& transform = object->GetTransform();
        if (changeScale && !keepPointScale && point) {
          float divisor = point->GetLossyScale().x;
          if (divisor != 0) transform.SetLocalScale(scale / divisor);
        }
        transform.SetPosition(transform.GetPosition() + positionOffset);
        transform.SetEulerAngles(transform.GetEulerAngles() + rotationOffset);
        if (self)
          self->Finish(destroy, activate, object);
        else if (activate)
          object->SetActive(true);
      }));
}

void Spawner::PlaceAt(ObjectToSpawn& entry, const Candidate& candidate) {
  engine::Vector3 position = candidate.position + entry.PositionOffset.GetValue();
  engine::Vector3 euler = candidate.euler + entry.RotationOffset.GetValue();
  engine::Vector3 scale = candidate.scale;
  bool changeScale = entry.ChangeScale;
  if (entry.UsePooling) {
    engine::SceneObject* object = entry.PoolObjectManager ? entry.PoolObjectManager->Get() : nullptr;
    if (!object) return;
    if (changeScale) object->GetTransform().SetLocalScale(scale);
    object->GetTransform().SetPositionAndRotation(position, engine::math::Euler(euler));
    Finish(entry.DestroyOnSpawnerDestroy, entry.ActivateSceneObjectOnSpawn, object);
    return;
  }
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

void Spawner::Finish(bool destroyWithSpawner, bool activate, engine::SceneObject* object) {
  if (destroyWithSpawner) _sceneObjectsToDestroy.emplace_back(object);
  if (activate) object->SetActive(true);
  OnObjectSpawned.Invoke(engine::Ref<engine::SceneObject>(object));
}

void Spawner::DestroySpawnedObjects() {
  for (ObjectToSpawn& entry : _objectsToSpawn)
    if (entry.DestroyOnSpawnerDestroy && entry.UsePooling && entry.PoolObjectManager)
      entry.PoolObjectManager->DestroyPoolObjects();
  std::vector<engine::Ref<engine::SceneObject>> spawned = std::move(_sceneObjectsToDestroy);
  _sceneObjectsToDestroy.clear();
  for (const auto& object : spawned)
    if (object) core::HelpersAndExtensions::Release(object.Get(), false);
}

}  // namespace game
