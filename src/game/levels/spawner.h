// Spawner: places objects from a list of entries (ObjectToSpawn): what to make (a template, or
// objects of a pool), how many, with what chance, where (a point, one of several points, a pose,
// or a random point inside a collider), turned and scaled how, and which casts must allow the
// place.
//
// The spawner owns its entries; the templates, pools, points and colliders they name belong to
// the scene or the asset store. Templates are instantiated asynchronously through the entry's
// reference: a copy is placed, activated and announced (OnObjectSpawned) when it arrives, which
// is inside Spawn only when the reference already holds its loaded template. Objects spawned with
// DestroyOnSpawnerDestroy are recorded and released with the spawner (and by DestroySpawnedObjects). An entry
// of random points without any point, or a point-based entry without its point, skips its objects.
#pragma once

#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/pools/pool_object_manager.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

struct ObjectToSpawn {
  enum class PositionTypes { Transform = 0, RandomTransforms = 1, PositionRotation = 2, ColliderVolume = 3 };

  /// One cast that must (OnlyCreateIf) or must not (DontCreateIf) find a passing collider from
  /// the candidate point.
  struct Restriction {
    enum class RestrictionTypes { DontCreateIf = 0, OnlyCreateIf = 1 };
    static void Describe(engine::TypeBuilder<Restriction>& type);

    RestrictionTypes RestrictionType = RestrictionTypes::DontCreateIf;
    core::Raycaster Raycaster;
    core::ColliderChecker ColliderChecker;
  };

  static void Describe(engine::TypeBuilder<ObjectToSpawn>& type);
  ObjectToSpawn() { Scale = core::Vector3Value(engine::Vector3{1, 1, 1}); }
  ObjectToSpawn Clone() const { return *this; }

  std::string ObjectName;
  core::FastTemplateReference AssetReference;
  bool ActivateSceneObjectOnSpawn = true;
  bool UsePooling = false;
  engine::Ref<core::PoolObjectManager> PoolObjectManager;
  core::IntValue PoolSize;
  engine::Ref<engine::Transform> PoolParent;
  core::IntValue SpawnCount{1};
  float SpawnProbability = 1;
  PositionTypes PositionType = PositionTypes::Transform;
  bool ParentToSpawnPoint = false;
  engine::Ref<engine::Transform> SpawnTransform;
  std::vector<engine::Ref<engine::Transform>> RandomSpawnTransforms;
  core::Vector3Value Position;
  engine::Ref<engine::Collider> Volume;
  core::Vector3Value PositionOffset;
  bool TakeTransformRotation = false;
  bool RotateByX = false;
  bool RotateByY = false;
  bool RotateByZ = false;
  core::Vector3Value Rotation;
  core::Vector3Value RotationOffset;
  bool ChangeScale = false;
  bool TakeTransformScale = false;
  core::Vector3Value Scale;
  bool CheckSpawnPlace = false;
  std::vector<Restriction> Restrictions;
  bool DestroyOnSpawnerDestroy = false;
};

class Spawner final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Spawner>& type);

  /// One pass over the entries, in order.
  void Spawn();
  /// Empties the pools of entries that destroy with the spawner, then releases every recorded
  /// object that still exists.
  void DestroySpawnedObjects();
  /// Whether `restriction` allows `point`; it casts from there.
  bool CanSpawn(engine::Vector3 point, ObjectToSpawn::Restriction& restriction);

  std::vector<ObjectToSpawn>& GetObjectsToSpawn() { return _objectsToSpawn; }
  const std::vector<ObjectToSpawn>& GetObjectsToSpawn() const { return _objectsToSpawn; }
  void SetObjectsToSpawn(std::vector<ObjectToSpawn> entries) { _objectsToSpawn = std::move(entries); }
  void SetLimitSpawnCount(bool on) { LimitSpawnCount = on; }
  void SetMaxSpawnCount(int32_t count) { MaxSpawnCount = count; }

  engine::Event<engine::Ref<engine::SceneObject>> OnObjectSpawned;

  static constexpr int _maxIterationsCount = 1000;

 private:
  /// Where one object goes: the spawn point it was found from (if any) and its pose and scale.
  struct Candidate {
    engine::Transform* point = nullptr;
    engine::Vector3 position{0};
    engine::Vector3 euler{0};
    engine::Vector3 scale{1, 1, 1};
  };

  void OnStart() override;
  void OnOnDestroy() override;
  engine::Routine PreparePools();
  /// A place for one object of `entry`, or false when every attempt was refused.
  bool FindPlace(ObjectToSpawn& entry, Candidate& candidate);
  bool PointCandidate(ObjectToSpawn& entry, engine::Transform* point, Candidate& candidate);
  void VolumeCandidate(ObjectToSpawn& entry, Candidate& candidate);
  bool IsPlaceAllowed(ObjectToSpawn& entry, engine::Vector3 point);
  void Place(ObjectToSpawn& entry, const Candidate& candidate);
  void PlaceUnderPoint(ObjectToSpawn& entry, const Candidate& candidate);
  void PlaceAt(ObjectToSpawn& entry, const Candidate& candidate);
  /// Records, activates and announces an object that has been placed.
  void Finish(bool destroyWithSpawner, bool activate, engine::SceneObject* object);

  bool _spawnOnStart = false;
  bool LimitSpawnCount = false;
  int32_t MaxSpawnCount = 1;
  std::vector<ObjectToSpawn> _objectsToSpawn;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToDestroy;
};

}  // namespace game
