#include "core/detection/distance_checker.h"

#include <fmt/format.h>

#include <cmath>

#include "core/routines/routine_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {

namespace {
struct PairNumbers {
  int last = 0;
};
}  // namespace

void DistanceCheckerPair::Describe(engine::TypeBuilder<DistanceCheckerPair>& type) {
  using P = DistanceCheckerPair;
  type.Field("_targetAType", &P::_targetAType)
      .Field("_transformTargetA", &P::_transformTargetA)
      .Field("_soTagTargetA", &P::_soTagTargetA)
      .Field("_variableSceneObjectTargetA", &P::_variableSceneObjectTargetA)
      .Field("_vectorTargetA", &P::_vectorTargetA)
      .Field("_useLocalSpaceForTargetA", &P::_useLocalSpaceForTargetA)
      .Field("_localSpaceTargetA", &P::_localSpaceTargetA)
      .Field("_targetBType", &P::_targetBType)
      .Field("_transformTargetB", &P::_transformTargetB)
      .Field("_soTagTargetB", &P::_soTagTargetB)
      .Field("_variableSceneObjectTargetB", &P::_variableSceneObjectTargetB)
      .Field("_vectorTargetB", &P::_vectorTargetB)
      .Field("_useLocalSpaceForTargetB", &P::_useLocalSpaceForTargetB)
      .Field("_localSpaceTargetB", &P::_localSpaceTargetB)
      .Field("_distanceToInvoke", &P::_distanceToInvoke)
      .Field("_tolerance", &P::_tolerance)
      .Field("_invokeEveryFrame", &P::_invokeEveryFrame)
      .Field("OnDistanceGreater", &P::OnDistanceGreater)
      .Field("OnDistanceEqual", &P::OnDistanceEqual)
      .Field("OnDistanceSmaller", &P::OnDistanceSmaller)
      .Field("_showDistance", &P::_showDistance)
      .Property("IsInitialized", &P::IsInitialized)
      .Operation("GetDistance", &P::GetDistance);
}

int DistanceCheckerPair::GetId() {
  if (_id == 0) _id = ++engine::World::Current().Get<PairNumbers>().last;
  return _id;
}

DistanceCheckerPair::Side DistanceCheckerPair::A() {
  return {_targetAType,   _transformTargetA,        _soTagTargetA,      _variableSceneObjectTargetA,
          _vectorTargetA, _useLocalSpaceForTargetA, _localSpaceTargetA, _transformA,
          _positionA};
}

DistanceCheckerPair::Side DistanceCheckerPair::B() {
  return {_targetBType,   _transformTargetB,        _soTagTargetB,      _variableSceneObjectTargetB,
          _vectorTargetB, _useLocalSpaceForTargetB, _localSpaceTargetB, _transformB,
          _positionB};
}

void DistanceCheckerPair::Initialize(engine::Object& owner) {
  _isInitialized = false;
  _owner = engine::WeakOwner::Of(&owner);
  engine::Scheduler& scheduler = engine::World::Current().GetScheduler();
  scheduler.Stop(_resolving);
  _resolving = scheduler.Start(Resolve(this), _owner);
}

engine::Transform* DistanceCheckerPair::Find(const Side& side) {
  switch (side.type) {
    case TargetTypes::Transform:
      return side.target.Get();
    case TargetTypes::SOTag: {
      engine::SceneObject* found = TagExtensions::FindWithTag(side.tag);
      return found ? &found->GetTransform() : nullptr;
    }
    case TargetTypes::VariableSceneObject: {
      engine::SceneObject* held = side.variable ? side.variable->GetValue().Get() : nullptr;
      return held ? &held->GetTransform() : nullptr;
    }
    case TargetTypes::Position:
      return nullptr;
  }
  return nullptr;
}

engine::Routine DistanceCheckerPair::Resolve(DistanceCheckerPair* pair) {
  for (Side side : {pair->A(), pair->B()}) {
    if (side.type == TargetTypes::Position) continue;
    engine::Transform* found = nullptr;
    while (!(found = Find(side))) co_yield nullptr;
    side.resolved = found;
  }
  pair->_isInitialized = true;
}

engine::Vector3 DistanceCheckerPair::PositionOf(Side side) {
  if (!_isInitialized) return engine::Vector3(0);
  engine::Vector3 position(0);
  if (side.type == TargetTypes::Position) {
    position = side.vector.GetValue();
  } else if (side.resolved) {
    side.position = side.resolved->GetPosition();
    position = side.position;
  } else {
    side.position = engine::Vector3(0);
    if (engine::Object* owner = _owner.GetObject()) Initialize(*owner);
  }
  if (side.useLocalSpace && side.localSpace) position = side.localSpace->InverseTransformPoint(position);
  return position;
}

engine::Vector3 DistanceCheckerPair::GetPositionA() {
  return PositionOf(A());
}
engine::Vector3 DistanceCheckerPair::GetPositionB() {
  return PositionOf(B());
}

float DistanceCheckerPair::GetDistance() {
  engine::Vector3 a = GetPositionA(), b = GetPositionB();
  float distance = glm::distance(a, b);
  if (_showDistance)
    engine::Log::Info("{}{}{}",
                      fmt::format("[DistanceChecker]: PositionA = {0} ", engine::math::VectorText(a)),
                      fmt::format("| PositionB = {0} ", engine::math::VectorText(b)),
                      fmt::format("| Distance = {0}", distance));
  return distance;
}

void DistanceChecker::Describe(engine::TypeBuilder<DistanceChecker>& type) {
  type.Base<engine::Component>()
      .Field("_startCheckingOnStart", &DistanceChecker::_startCheckingOnStart)
      .Field("_distanceCheckerPairs", &DistanceChecker::_distanceCheckerPairs)
      .Operation("StartCheckingDefaultPairs", &DistanceChecker::StartCheckingDefaultPairs)
      .Operation("StopCheckingDefaultPairs", &DistanceChecker::StopCheckingDefaultPairs);
}

void DistanceChecker::OnStart() {
  if (_startCheckingOnStart) StartCheckingDefaultPairs();
}

void DistanceChecker::OnOnDestroy() {
  for (auto& [id, task] : _distanceCheckerRoutines)
    if (task) task->Stop();
}

void DistanceChecker::StartChecking(DistanceCheckerPair& pair) {
  if (!pair.IsInitialized()) pair.Initialize(*this);
  RoutineController* routines = RoutineController::Instance();
  if (!routines) return;
  _distanceCheckerRoutines[pair.GetId()] =
      routines->RoutineStart(Check(&pair), fmt::format("{0}{1}", GetInstanceID(), pair.GetId()));
}

void DistanceChecker::StopChecking(DistanceCheckerPair& pair) {
  auto entry = _distanceCheckerRoutines.find(pair.GetId());
  if (entry != _distanceCheckerRoutines.end() && entry->second) entry->second->Stop();
}

void DistanceChecker::StartCheckingDefaultPairs() {
  for (DistanceCheckerPair& pair : _distanceCheckerPairs) StartChecking(pair);
}

void DistanceChecker::StopCheckingDefaultPairs() {
  for (DistanceCheckerPair& pair : _distanceCheckerPairs) StopChecking(pair);
}

engine::Routine DistanceChecker::Check(DistanceCheckerPair* pair) {
  bool wasEqual = false, wasGreater = false;
  while (IsEnabled()) {
    float distance = pair->GetDistance();
    float threshold = pair->_distanceToInvoke.GetValue();
    bool equal = std::abs(distance - threshold) <= pair->_tolerance.GetValue();
    bool greater = distance > threshold;
    if (pair->_invokeEveryFrame || (equal && !wasEqual) || greater != wasGreater) {
      if (equal) pair->OnDistanceEqual.Invoke();
      if (greater)
        pair->OnDistanceGreater.Invoke();
      else
        pair->OnDistanceSmaller.Invoke();
    }
    wasEqual = equal;
    wasGreater = greater;
    co_yield nullptr;
  }
}

}  // namespace core
