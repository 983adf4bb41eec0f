/*
 * Checks how events treat their listeners when one is added twice, removed, loses its owner or
 * changes the list during a raise. Bound delegates and Ref both depend on the current ObjectTable
 * to tell whether an object still lives.
 */
#include <gtest/gtest.h>

#include "engine/base/event.h"
#include "engine/base/ref.h"

namespace engine {
namespace {

struct Counter : Object {
  int calls = 0;
  void Hit(int amount) { calls += amount; }
};

struct DelegateTest : ::testing::Test {
  DelegateTest() { ObjectTable::SetCurrent(&table); }
  // Runs before the table member is destroyed, so the current pointer never outlasts it.
  ~DelegateTest() override { ObjectTable::SetCurrent(nullptr); }
  ObjectTable table;
};

TEST_F(DelegateTest, MemberDelegatesCompareByOwnerAndMethodAndDieWithTheOwner) {
  Counter* counter = table.Add(std::make_unique<Counter>(), nullptr);
  Event<int> event;
  event.AddListener(Bind(counter, &Counter::Hit));
  event.AddListener(Bind(counter, &Counter::Hit));
  event.Invoke(2);
  EXPECT_EQ(counter->calls, 4);

  // Equal bindings are kept separately and one removal takes out one of them: 2 + 2 = 4, then 4 +
  // 1 = 5.
  event.RemoveListener(Bind(counter, &Counter::Hit));
  event.Invoke(1);
  EXPECT_EQ(counter->calls, 5);

  Ref<Counter> ref(counter);
  table.MarkDead(counter);
  EXPECT_FALSE(ref);
  event.Invoke(1);  // skipped: its owner is gone
  table.FreeDead();
  event.Invoke(1);
  EXPECT_THROW(ref->Hit(1), NullReference);
}

TEST_F(DelegateTest, ARaiseKeepsTheListenersItBeganWith) {
  Event<> event;
  std::vector<std::string> calls;
  Delegate<> c = Unowned([&] { calls.push_back("C"); });
  event.AddListener(Unowned([&] {
    calls.push_back("A");
    // Changes made during a raise leave that raise alone: C is still called and D is not.
    event.RemoveListener(c);
    event.AddListener(Unowned([&] { calls.push_back("D"); }));
  }));
  event.AddListener(c);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace engine
