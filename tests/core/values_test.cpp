/*
 * Checks which number a value record hands back from GetValue, given its type, range, change speed
 * and snap factor. The tests set up a record, read it and compare. For the ramping types the read
 * itself matters, because it takes the first step and starts a routine that Frames then carries
 * on.
 */
#include <set>

#include "core/values/base_value.h"
#include "core_fixture.h"
#include "engine/base/errors.h"

namespace core::test {
namespace {

using ValuesTest = CoreTest;

TEST_F(ValuesTest, SnapRoundsHalvesToEvenAndRefusesABadFactor) {
  // The quotient is rounded, not the value: 7 / 2 = 3.5 goes to the even 4 and gives 8, 5 / 2 =
  // 2.5 goes to 2 and gives 4, and -3 / 2 = -1.5 goes to -2 and gives -4.
  EXPECT_EQ(MathHelpers::Snap(7, 2), 8);
  EXPECT_EQ(MathHelpers::Snap(5, 2), 4);
  EXPECT_EQ(MathHelpers::Snap(-3, 2), -4);
  EXPECT_FLOAT_EQ(MathHelpers::Snap(0.74f, 0.5f), 0.5f);
  EXPECT_EQ(MathHelpers::Snap(engine::Vector3(1.5f, 2.5f, -0.2f), 1), engine::Vector3(2, 2, 0));
  for (float factor : {0.0f, -1.0f}) {
    try {
      MathHelpers::Snap(1.0f, factor);
      ADD_FAILURE() << "no error for factor " << factor;
    } catch (const engine::ArgumentError& error) {
      EXPECT_STREQ(error.what(), "factor argument must be above 0");
    }
  }
  FloatValue value(1);
  // The zero factor is accepted here; the error comes only when a read has to snap.
  value.SetSnap(true, 0);
  EXPECT_THROW(value.GetValue(), engine::ArgumentError);
}

TEST_F(ValuesTest, RandomIntegersExcludeTheMaximum) {
  IntValue value;
  value.SetValueType(ValueTypes::Random);
  value.SetRange(1, 3);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(value.GetValue());
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));
  // With equal bounds there is no integer below the maximum to draw, so the read returns the bound
  // itself.
  value.SetRange(4, 4);
  EXPECT_EQ(value.GetValue(), 4);
}

TEST_F(ValuesTest, ARandomValueDrawnOnceKeepsItsDraw) {
  FloatValue once;
  once.SetValueType(ValueTypes::Random);
  once.SetRange(0, 1000);
  once.SetNewRandomEachTime(false);
  float first = once.GetValue();
  EXPECT_EQ(once.GetValue(), first);
  FloatValue each = once;
  each.SetNewRandomEachTime(true);
  EXPECT_NE(each.GetValue(), each.GetValue());
}

TEST_F(ValuesTest, WritingIntoARandomValueMakesItFixed) {
  DoubleValue value;
  value.SetValueType(ValueTypes::Random);
  value.SetRange(10, 20);
  // The 2 lies outside 10 to 20 and is still returned, because the write switches the type and the
  // range no longer applies.
  value.SetValue(2);
  EXPECT_EQ(value.GetValueType(), ValueTypes::Normal);
  EXPECT_EQ(value.GetValue(), 2);
  // 2 / 1.5 = 1.33 rounds to 1, which makes 1.5.
  value.SetSnap(true, 1.5f);
  EXPECT_DOUBLE_EQ(value.GetValue(), 1.5);
}

TEST_F(ValuesTest, AnIncreasingValueRampsOncePerPhysicsStepUntilItsMaximum) {
  FloatValue value(0);
  value.SetValueType(ValueTypes::Increasing);
  value.SetRange(0, 1);
  value.SetChangeSpeed(0.3f);
  EXPECT_FLOAT_EQ(value.GetValue(), 0.3f);
  // 0.3 from the read and three more steps would make 1.2, so the read stops at 1. The routine
  // still counts as running and needs one further frame to finish.
  Frames(3);
  EXPECT_FLOAT_EQ(value.GetValue(), 1);
  ASSERT_TRUE(value.GetRoutineTask());
  EXPECT_EQ(value.GetRoutineTask()->State, RoutineState::Running);
  Frames(1);
  EXPECT_EQ(value.GetRoutineTask()->State, RoutineState::Finished);

  value.SetValue(0.5f);  // back inside the bounds: the next read ramps again
  EXPECT_FLOAT_EQ(value.GetValue(), 0.8f);
}

TEST_F(ValuesTest, ADecreasingIntegerStopsAtItsMinimum) {
  IntValue value(10);
  value.SetValueType(ValueTypes::Decreasing);
  value.SetRange(3, 10);
  value.SetChangeSpeed(4);
  EXPECT_EQ(value.GetValue(), 6);
  Frames(5);
  EXPECT_EQ(value.GetValue(), 3);  // stored -2, read clamped
}

TEST_F(ValuesTest, AVectorLongerThanItsMaximumReadsAtTheMaximumLength) {
  Vector3Value value(engine::Vector3(3, 4, 0));
  // Only the length of the maximum counts, not its direction: (3, 4, 0) has length 5, so it is
  // scaled by 2 / 5 to (1.2, 1.6, 0).
  value.SetValueType(ValueTypes::Decreasing);
  value.SetRange(engine::Vector3(0), engine::Vector3(0, 0, 2));
  engine::Vector3 read = value.GetValue();
  EXPECT_FLOAT_EQ(read.x, 1.2f);
  EXPECT_FLOAT_EQ(read.y, 1.6f);
  EXPECT_FLOAT_EQ(read.z, 0);
}

TEST_F(ValuesTest, ARampEndsWithItsRecord) {
  auto value = std::make_unique<FloatValue>(0);
  value->SetValueType(ValueTypes::Increasing);
  value->SetRange(0, 100);
  value->SetChangeSpeed(1);
  value->GetValue();
  // Sharing the task keeps its state readable after the record is gone.
  std::shared_ptr<RoutineTask> task = value->GetRoutineTask();
  // The copy takes the value 1 reached so far but not the running task, so its own first read
  // steps to 2.
  FloatValue copy = *value;
  value.reset();
  Frames(2);  // the ramp must not touch the freed record
  EXPECT_EQ(task->State, RoutineState::Finished);
  EXPECT_FALSE(copy.GetRoutineTask());
  EXPECT_FLOAT_EQ(copy.GetValue(), 2);
}

}  // namespace
}  // namespace core::test
