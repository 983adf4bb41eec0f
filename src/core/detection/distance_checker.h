// DistanceChecker: watches pairs of targets every frame and raises greater, equal and smaller
// events against each pair's threshold distance.
//
// A DistanceCheckerPair is a record held by its checker. Its targets are a transform, the first
// object registered with a tag, a scene-object variable's current object, or a fixed position;
// the object kinds resolve asynchronously, checking once per frame until found, on a routine
// owned by the checker (so a pending resolution ends with it). Until resolved the pair measures 0.
// An error while resolving (a tag target without a tag) is logged and leaves the pair unresolved.
// Each checking routine runs on the RoutineController under the checker's instance id and the
// pair's number; it ends once the checker is disabled, and the checker's destruction stops all.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/values/base_value.h"
#include "core/variables/variable.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/scene/component.h"

namespace core {

class RoutineTask;
class Tag;

class DistanceCheckerPair {
 public:
  enum class TargetTypes { Transform = 0, SOTag = 1, VariableSceneObject = 2, Position = 3 };

  static void Describe(engine::TypeBuilder<DistanceCheckerPair>& type);

  /// Forgets the resolved targets and resolves them again on a routine owned by `owner`; the
  /// pair must outlive `owner` or that routine.
  void Initialize(engine::Object& owner);
  /// Metres between PositionA and PositionB.
  float GetDistance();
  /// Zero while unresolved; restarts the resolution when a resolved object is gone.
  engine::Vector3 GetPositionA();
  engine::Vector3 GetPositionB();
  bool IsInitialized() const { return _isInitialized; }
  /// A number that tells this pair from the others of the world (taken on first use).
  int GetId();

  TargetTypes _targetAType = TargetTypes::Transform;
  engine::Ref<engine::Transform> _transformTargetA;
  engine::Ref<Tag> _soTagTargetA;
  engine::Ref<VariableSceneObject> _variableSceneObjectTargetA;
  Vector3Value _vectorTargetA;
  bool _useLocalSpaceForTargetA = false;
  engine::Ref<engine::Transform> _localSpaceTargetA;
  TargetTypes _targetBType = TargetTypes::Transform;
  engine::Ref<engine::Transform> _transformTargetB;
  engine::Ref<Tag> _soTagTargetB;
  engine::Ref<VariableSceneObject> _variableSceneObjectTargetB;
  Vector3Value _vectorTargetB;
  bool _useLocalSpaceForTargetB = false;
  engine::Ref<engine::Transform> _localSpaceTargetB;
  FloatValue _distanceToInvoke;
  FloatValue _tolerance;
  bool _invokeEveryFrame = false;
  engine::Event<> OnDistanceGreater;
  engine::Event<> OnDistanceEqual;
  engine::Event<> OnDistanceSmaller;
  bool _showDistance = false;
  engine::Ref<engine::Transform> _transformA;
  engine::Vector3 _positionA{0};
  engine::Ref<engine::Transform> _transformB;
  engine::Vector3 _positionB{0};

 private:
  // One side's settings and state, seen together.
  struct Side {
    TargetTypes type;
    engine::Ref<engine::Transform>& target;
    engine::Ref<Tag>& tag;
    engine::Ref<VariableSceneObject>& variable;
    Vector3Value& vector;
    bool useLocalSpace;
    engine::Ref<engine::Transform>& localSpace;
    engine::Ref<engine::Transform>& resolved;
    engine::Vector3& position;
  };
  Side A();
  Side B();
  engine::Vector3 PositionOf(Side side);
  static engine::Transform* Find(const Side& side);
  static engine::Routine Resolve(DistanceCheckerPair* pair);

  bool _isInitialized = false;
  engine::WeakOwner _owner;
  engine::RoutineHandle _resolving;
  int _id = 0;
};

class DistanceChecker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DistanceChecker>& type);

  /// (Re)starts checking `pair`, resolving it first when needed; `pair` must be one of this
  /// checker's or outlive it.
  void StartChecking(DistanceCheckerPair& pair);
  /// Stops the pair's checking task, if it has one.
  void StopChecking(DistanceCheckerPair& pair);
  void StartCheckingDefaultPairs();
  void StopCheckingDefaultPairs();
  std::vector<DistanceCheckerPair>& GetDistanceCheckerPairs() { return _distanceCheckerPairs; }

  bool _startCheckingOnStart = false;
  std::vector<DistanceCheckerPair> _distanceCheckerPairs;

 private:
  void OnStart() override;
  void OnOnDestroy() override;
  engine::Routine Check(DistanceCheckerPair* pair);

  // Keyed by the pair's number.
  std::map<int, std::shared_ptr<RoutineTask>> _distanceCheckerRoutines;
};

}  // namespace core
