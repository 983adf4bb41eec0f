// Configurable values: a tunable number in a settings field that is fixed, random between a
// minimum and a maximum (drawn on every read or once), or ramping up or down by a fixed amount
// each physics step between the bounds, optionally snapped to a grid.
//
// BaseValue<T> is a plain record held by value inside its owner; IntValue, FloatValue,
// DoubleValue and Vector3Value are its four types (the per-type rules are in ValueRules<T>).
// A ramp starts on the first read and runs on the RoutineController; it reaches its record
// through a link that the record cuts when it dies or is overwritten, so a ramp never outlives
// its record. A copy keeps the settings and the kept random draw, not the running ramp.
// Reading with snapping on and a factor <= 0 throws engine::ArgumentError.
#pragma once

#include <memory>

#include "core/routines/routine_controller.h"
#include "core/values/value_rules.h"

namespace core {

enum class ValueTypes { Normal = 0, Random = 1, Increasing = 2, Decreasing = 3 };

template <class T>
class BaseValue {
 public:
  BaseValue() = default;
  explicit BaseValue(T normalValue) : _normalValue(normalValue) {}

  /// The current value by mode: may draw, or start the ramp.
  T GetValue();
  /// A Random value becomes Normal; in the ramp modes this sets the ramp's current value.
  void SetValue(T value);
  T GetMinValue() const { return _minValue; }
  T GetMaxValue() const { return _maxValue; }

  // Set-up for owners' defaults.
  ValueTypes GetValueType() const { return _valueType; }
  void SetValueType(ValueTypes type) { _valueType = type; }
  void SetRange(T minValue, T maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
  }
  void SetChangeSpeed(T changeSpeed) { _changeSpeed = changeSpeed; }
  void SetSnap(bool snap, float snapFactor) {
    _snap = snap;
    _snapFactor = snapFactor;
  }
  void SetNewRandomEachTime(bool newRandomEachTime) { _newRandomEachTime = newRandomEachTime; }
  /// The ramp's task while one was started (running or ended), else null.
  const std::shared_ptr<RoutineTask>& GetRoutineTask() const { return _routineTask.task; }

 protected:
  template <class Self>
  static void DescribeFields(engine::TypeBuilder<Self>& type) {
    type.Field("_valueType", &BaseValue::_valueType)
        .Note("How the value is read: fixed, random between the bounds, or ramping up or down between them.")
        .Field("_normalValue", &BaseValue::_normalValue)
        .Note("The value when fixed; the ramp's start, and its current value once it runs.")
        .Field("_minValue", &BaseValue::_minValue)
        .Note("The lowest value: the bottom of a random draw, and where a ramp down stops.")
        .Field("_maxValue", &BaseValue::_maxValue)
        .Note("The highest value: the top of a random draw, and where a ramp up stops.")
        .Field("_snap", &BaseValue::_snap)
        .Note("Rounds each value read to a multiple of `_snapFactor`.")
        .Field("_snapFactor", &BaseValue::_snapFactor)
        .Note("The step values snap to; must be above 0 when `_snap` is on.")
        .Field("_newRandomEachTime", &BaseValue::_newRandomEachTime)
        .Note("Draws a new random value on every read; off, the first draw is kept.")
        .Field("_changeSpeed", &BaseValue::_changeSpeed)
        .Note("How much a ramp changes the value each physics step.");
  }

 private:
  using Rules = ValueRules<T>;

  /// The ramp's way back to its record; copying makes an empty one, dying cuts it.
  struct RampLink {
    RampLink() = default;
    RampLink(const RampLink&) {}
    RampLink& operator=(const RampLink&) {
      Cut();
      return *this;
    }
    ~RampLink() { Cut(); }
    void Cut() {
      if (self) *self = nullptr;
      self.reset();
      task.reset();
    }
    std::shared_ptr<BaseValue*> self;
    std::shared_ptr<RoutineTask> task;
  };

  void EnsureRamp();
  static engine::Routine ChangeRoutine(std::shared_ptr<BaseValue*> link);

  ValueTypes _valueType = ValueTypes::Normal;
  T _normalValue{};
  T _minValue{};
  T _maxValue{};
  bool _snap = false;
  float _snapFactor = 0;
  bool _newRandomEachTime = true;
  T _changeSpeed{};
  bool _randomValueWasCached = false;
  T _cachedRandomValue{};
  RampLink _routineTask;
};

template <class T>
T BaseValue<T>::GetValue() {
  T result;
  switch (_valueType) {
    case ValueTypes::Increasing:
    case ValueTypes::Decreasing:
      EnsureRamp();
      result = Rules::Limit(_normalValue, GetMinValue(), GetMaxValue());
      break;
    case ValueTypes::Random:
      if (_newRandomEachTime) {
        result = Rules::Draw(_minValue, _maxValue);
      } else {
        if (!_randomValueWasCached) {
          _cachedRandomValue = Rules::Draw(_minValue, _maxValue);
          _randomValueWasCached = true;
        }
        result = _cachedRandomValue;
      }
      break;
    default:
      result = _normalValue;
      break;
  }
  return _snap ? Rules::Snap(result, _snapFactor) : result;
}

template <class T>
void BaseValue<T>::SetValue(T value) {
  if (_valueType == ValueTypes::Random) _valueType = ValueTypes::Normal;
  _normalValue = value;
}

template <class T>
void BaseValue<T>::EnsureRamp() {
  if (_routineTask.task && _routineTask.task->State == RoutineState::Running) return;
  RoutineController* controller = RoutineController::Instance();
  if (!controller) return;  // shutting down: the value holds still
  _routineTask.Cut();
  _routineTask.self = std::make_shared<BaseValue*>(this);
  _routineTask.task = controller->RoutineStart(ChangeRoutine(_routineTask.self));
}

template <class T>
engine::Routine BaseValue<T>::ChangeRoutine(std::shared_ptr<BaseValue*> link) {
  while (BaseValue* self = *link) {
    if (self->_valueType == ValueTypes::Increasing) {
      if (Rules::ReachedMax(self->_normalValue, self->_maxValue)) co_return;
      self->_normalValue = self->_normalValue + self->_changeSpeed;
    } else if (self->_valueType == ValueTypes::Decreasing) {
      if (Rules::ReachedMin(self->_normalValue, self->_minValue)) co_return;
      self->_normalValue = self->_normalValue - self->_changeSpeed;
    } else {
      co_return;
    }
    co_yield engine::Wait::FixedStep();
  }
}

struct IntValue : BaseValue<int32_t> {
  using BaseValue::BaseValue;
  static void Describe(engine::TypeBuilder<IntValue>& type);
};
struct FloatValue : BaseValue<float> {
  using BaseValue::BaseValue;
  static void Describe(engine::TypeBuilder<FloatValue>& type);
};
struct DoubleValue : BaseValue<double> {
  using BaseValue::BaseValue;
  static void Describe(engine::TypeBuilder<DoubleValue>& type);
};
struct Vector3Value : BaseValue<engine::Vector3> {
  using BaseValue::BaseValue;
  static void Describe(engine::TypeBuilder<Vector3Value>& type);
};

}  // namespace core
