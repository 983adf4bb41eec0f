/*
 * Measures the distance between the two points of each pair and raises events as it passes a
 * threshold. DistanceChecker starts one Check routine per pair through RoutineController, and that
 * routine asks the pair for its distance every frame. The pair finds its points in a separate
 * Resolve routine run by the scheduler, and until that finishes both points read as zero. Both
 * routines hold a plain pointer to the pair, so it must stay at its address while either runs.
 */
#include "core/detection/distance_checker.h"

#include <fmt/format.h>

#include <cmath>

#include "core/routines/routine_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {

namespace {
// The last number given out, held by the world. GetId adds one before using it, so the first pair
// gets 1 and 0 stays free to mean "not numbered yet".
struct PairNumbers {
  int last = 0;
};
}  // namespace

void DistanceCheckerPair::Describe(engine::TypeBuilder<DistanceCheckerPair>& type) {
  using P = DistanceCheckerPair;
  type.Field("_targetAType", &P::_targetAType)
      .Note(
          "How point A is found: a transform, the first object with a tag asset, the object a variable "
          "holds, or a fixed position.")
      .Field("_transformTargetA", &P::_transformTargetA)
      .Note("Point A's transform, for the Transform kind.")
      .Field("_soTagTargetA", &P::_soTagTargetA)
      .Note(
          "The tag asset of the object that gives point A, for the SOTag kind; the pair waits until such an "
          "object exists.")
      .Field("_variableSceneObjectTargetA", &P::_variableSceneObjectTargetA)
      .Note(
          "The variable holding point A's object, for the VariableSceneObject kind; the pair waits until it "
          "holds one.")
      .Field("_vectorTargetA", &P::_vectorTargetA)
      .Note("Point A in world space, in metres, for the Position kind.")
      .Field("_useLocalSpaceForTargetA", &P::_useLocalSpaceForTargetA)
      .Note("Measures point A in the space of `_localSpaceTargetA` rather than the world's.")
      .Field("_localSpaceTargetA", &P::_localSpaceTargetA)
      .Note(
          "The transform whose space point A is measured in, with `_useLocalSpaceForTargetA`; none: world "
          "space.")
      .Field("_targetBType", &P::_targetBType)
      .Note(
          "How point B is found: a transform, the first object with a tag asset, the object a variable "
          "holds, or a fixed position.")
      .Field("_transformTargetB", &P::_transformTargetB)
      .Note("Point B's transform, for the Transform kind.")
      .Field("_soTagTargetB", &P::_soTagTargetB)
      .Note(
          "The tag asset of the object that gives point B, for the SOTag kind; the pair waits until such an "
          "object exists.")
      .Field("_variableSceneObjectTargetB", &P::_variableSceneObjectTargetB)
      .Note(
          "The variable holding point B's object, for the VariableSceneObject kind; the pair waits until it "
          "holds one.")
      .Field("_vectorTargetB", &P::_vectorTargetB)
      .Note("Point B in world space, in metres, for the Position kind.")
      .Field("_useLocalSpaceForTargetB", &P::_useLocalSpaceForTargetB)
      .Note("Measures point B in the space of `_localSpaceTargetB` rather than the world's.")
      .Field("_localSpaceTargetB", &P::_localSpaceTargetB)
      .Note(
          "The transform whose space point B is measured in, with `_useLocalSpaceForTargetB`; none: world "
          "space.")
      .Field("_distanceToInvoke", &P::_distanceToInvoke)
      .Note("The distance, in metres, that the events compare with.")
      .Field("_tolerance", &P::_tolerance)
      .Note("How far, in metres, the distance may be from `_distanceToInvoke` and still count as equal.")
      .Field("_invokeEveryFrame", &P::_invokeEveryFrame)
      .Note(
          "Raises the events every frame; off, only when the distance crosses the threshold or becomes "
          "equal.")
      .Field("OnDistanceGreater", &P::OnDistanceGreater)
      .Note("Raised when the distance goes above `_distanceToInvoke`.")
      .Field("OnDistanceEqual", &P::OnDistanceEqual)
      .Note(
          "Raised when the distance comes within the tolerance of `_distanceToInvoke` (with "
          "`OnDistanceSmaller` or `OnDistanceGreater`).")
      .Field("OnDistanceSmaller", &P::OnDistanceSmaller)
      .Note("Raised when the distance goes back to `_distanceToInvoke` or below.")
      .Field("_showDistance", &P::_showDistance)
      .Note("Logs both points and the distance each time the distance is measured.")
      .Property("IsInitialized", &P::IsInitialized)
      .Note("Whether both points have been found; until then the distance reads 0. Read-only.")
      .Operation("GetDistance", &P::GetDistance)
      .Note("Measures the distance between the two points, in metres.");
}

int DistanceCheckerPair::GetId() {
  if (_id == 0) _id = ++engine::World::Current().Get<PairNumbers>().last;
  return _id;
}

// Gathers one end's fields so that Find, Resolve and PositionOf need a single version for both
// ends. The last two entries are written to by Resolve and PositionOf, so they must refer to the
// pair's own fields, not to copies.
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

// May be called while an earlier search is still waiting; stopping that one first keeps a single
// Resolve per pair. The owner is remembered so that PositionOf can start the search again.
void DistanceCheckerPair::Initialize(engine::Object& owner) {
  _isInitialized = false;
  _owner = engine::WeakOwner::Of(&owner);
  engine::Scheduler& scheduler = engine::World::Current().GetScheduler();
  scheduler.Stop(_resolving);
  _resolving = scheduler.Start(Resolve(this), _owner);
}

// Null makes Resolve try again in the next frame. The Position kind gives null too, so Resolve has
// to skip it before calling, or it would wait for ever.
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
  // The ends are taken in turn: B is not looked for until A is found.
  for (Side side : {pair->A(), pair->B()}) {
    if (side.type == TargetTypes::Position) continue;
    engine::Transform* found = nullptr;
    while (!(found = Find(side))) co_yield nullptr;
    // Kept from here on: if the tag or variable later leads to another object, the pair stays with
    // this transform until it is gone or Initialize runs again.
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
    // The transform found earlier is gone. Initialize clears _isInitialized and searches for both
    // ends anew, provided the owner still exists.
    side.position = engine::Vector3(0);
    if (engine::Object* owner = _owner.GetObject()) Initialize(*owner);
  }
  // Applies to fixed positions as well. With a local space at (10, 0, 0), neither rotated nor
  // scaled, the world point (12, 0, 0) becomes (2, 0, 0). A scale on that transform changes the
  // measured distance too.
  if (side.useLocalSpace && side.localSpace) position = side.localSpace->InverseTransformPoint(position);
  return position;
}

engine::Vector3 DistanceCheckerPair::GetPositionA() {
  return PositionOf(A());
}
engine::Vector3 DistanceCheckerPair::GetPositionB() {
  return PositionOf(B());
}

// More than a plain read: through PositionOf it can start a new search for the points.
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
      .Note("Starts checking every pair when the object starts.")
      .Field("_distanceCheckerPairs", &DistanceChecker::_distanceCheckerPairs)
      .Note("The pairs of points whose distance is checked every frame.")
      .Operation("StartCheckingDefaultPairs", &DistanceChecker::StartCheckingDefaultPairs)
      .Note("Starts checking every pair, finding their points first; a pair already checked starts over.")
      .Operation("StopCheckingDefaultPairs", &DistanceChecker::StopCheckingDefaultPairs)
      .Note("Stops checking every pair.");
}

void DistanceChecker::OnStart() {
  if (_startCheckingOnStart) StartCheckingDefaultPairs();
}

// RoutineController runs these routines, not this component, and Check uses both the component and
// its pairs, so they must be stopped before those go away.
void DistanceChecker::OnOnDestroy() {
  for (auto& [id, task] : _distanceCheckerRoutines)
    if (task) task->Stop();
}

void DistanceChecker::StartChecking(DistanceCheckerPair& pair) {
  // Points already found are kept. Check does not wait for the search, so its first measurements
  // may be 0.
  if (!pair.IsInitialized()) pair.Initialize(*this);
  RoutineController* routines = RoutineController::Instance();
  if (!routines) return;
  _distanceCheckerRoutines[pair.GetId()] =
      routines->RoutineStart(Check(&pair), fmt::format("{0}{1}", GetInstanceID(), pair.GetId()));
}

// Ends the measuring only; a search for the points that is still under way goes on. The entry
// stays in the map until the next StartChecking replaces it, and a pair that was never started has
// none, so nothing happens.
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

// Disabling the component ends the loop rather than pausing it; checking again takes another
// StartChecking.
engine::Routine DistanceChecker::Check(DistanceCheckerPair* pair) {
  // Starting from false, a pair that begins beyond the threshold raises OnDistanceGreater at once,
  // while one that begins nearer and outside the tolerance waits for a change, unless
  // _invokeEveryFrame is on.
  bool wasEqual = false, wasGreater = false;
  while (IsEnabled()) {
    float distance = pair->GetDistance();
    float threshold = pair->_distanceToInvoke.GetValue();
    bool equal = std::abs(distance - threshold) <= pair->_tolerance.GetValue();
    bool greater = distance > threshold;
    // With a threshold of 5, a tolerance of 0.5 and _invokeEveryFrame off, the distances 6, 5.3,
    // 4.8 and 4 raise in turn: greater; equal and greater; equal and smaller; nothing. Leaving the
    // tolerance band is no reason to raise an event by itself.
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
