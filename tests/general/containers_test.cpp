/*
 * Tests the containers and the update service of the general module: a ring buffer of fixed
 * capacity, a service that calls registered objects once a frame, and a pool that hands out clones
 * of a prototype. The buffer tests need no world. The service tests record the order of calls in a
 * shared trace and compare it frame by frame, because additions and removals wait for the end of a
 * frame. The pool tests follow clones as they are taken, returned and taken again.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "general/circular_buffer.h"
#include "general/object_pool.h"
#include "general/scene_update_service.h"
#include "general_test.h"

namespace general::testing {

TEST(CircularBufferTest, PushesOverwriteTheOldestOnceFull) {
  CircularBuffer<int> buffer(3);
  for (int i = 1; i <= 3; ++i) buffer.PushBack(i);
  EXPECT_EQ(buffer.Back(), 3);  // the end wrapped to 0
  EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.end()), (std::vector<int>{1, 2, 3}));
  // The pushes of 4 and 5 drop 1 and 2, so index 0 now means 3. Indexing and iteration both run
  // from the oldest item to the newest, wherever the items lie in storage.
  buffer.PushBack(4);
  buffer.PushBack(5);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(buffer.Back(), 5);
  EXPECT_EQ(buffer.Count(), 3);
  EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.end()), (std::vector<int>{3, 4, 5}));
  // Indexing gives access to the stored item itself, so the write shows up in the iteration.
  buffer[1] = 40;
  EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.end()), (std::vector<int>{3, 40, 5}));

  // Starting with as many items as the capacity is allowed and leaves the buffer full, so the next
  // push already drops the 7.
  CircularBuffer<int> given(3, {7, 8, 9});
  EXPECT_TRUE(given.IsFull());
  given.PushBack(10);
  EXPECT_EQ(std::vector<int>(given.begin(), given.end()), (std::vector<int>{8, 9, 10}));
}

TEST(CircularBufferTest, BadUseFailsWithItsMessage) {
  // Runs a call and returns the text of its exception. A call that does not throw gives "no
  // error", which then fails the comparison and not the whole test run.
  auto message = [](auto call) -> std::string {
    try {
      call();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([] { CircularBuffer<int>(0); }),
            "Circular buffer cannot have negative or zero capacity.");
  EXPECT_EQ(message([] { CircularBuffer<int>(-1); }),
            "Circular buffer cannot have negative or zero capacity.");
  EXPECT_EQ(message([] { CircularBuffer<int>(2, {1, 2, 3}); }), "Too many items to fit circular buffer");
  CircularBuffer<int> buffer(4);
  // On an empty buffer the emptiness is reported, not the range, even for index 0.
  EXPECT_EQ(message([&] { (void)buffer[0]; }), "Cannot access index 0. Buffer is empty");
  EXPECT_EQ(message([&] { (void)buffer.Back(); }), "Cannot access an empty buffer.");
  buffer.PushBack(1);
  buffer.PushBack(2);
  // The limit is the number of items, 2, and not the capacity of 4, so index 3 is refused although
  // the buffer has room for it.
  EXPECT_EQ(message([&] { (void)buffer[3]; }), "Cannot access index 3. Buffer size is 2");
  EXPECT_EQ(message([&] { (void)buffer[-1]; }), "Cannot access index -1. Buffer size is 2");
}

// Writes its object's name to the trace at each call. The trace pointer must be set before the
// first update, since OnServiceUpdate uses it unchecked; Make does this.
class Ticker : public UpdatableObject {
 public:
  std::vector<std::string>* trace = nullptr;
  void OnServiceUpdate() override { trace->push_back(GetSceneObject().GetName()); }
  static void Describe(engine::TypeBuilder<Ticker>& type) { type.Base<UpdatableObject>(); }
};

class UpdateServiceTest : public GeneralTest {
 protected:
  UpdateServiceTest() {
    // The type is registered before Make adds the first Ticker to an object.
    engine::Register<Ticker>();
    service = world.CreateSceneObject("Service")->AddComponent<SceneUpdateService>();
  }
  Ticker* Make(const char* name) {
    auto* ticker = world.CreateSceneObject(name)->AddComponent<Ticker>();
    ticker->trace = &trace;
    return ticker;
  }
  // Clears the trace, runs a single frame and returns a copy, so each result holds the calls of
  // that frame alone, in order.
  std::vector<std::string> Frame() {
    trace.clear();
    Frames(1);
    return trace;
  }
  SceneUpdateService* service;
  std::vector<std::string> trace;
};

TEST_F(UpdateServiceTest, ChangesTakeEffectAfterTheFrame) {
  Ticker* a = Make("A");
  Ticker* b = Make("B");
  service->AddUpdatableObject(a);
  // A repeated registration has no effect: A appears once, not twice, in the frames below.
  service->AddUpdatableObject(a);
  service->AddUpdatableObject(b);
  EXPECT_TRUE(Frame().empty());  // registered during the frame: first call in the next
  EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));
  // Unlike adding and removing, the active flag counts from the very next frame, and B keeps its
  // place in the order while it is off.
  b->SetIsActive(false);
  EXPECT_EQ(Frame(), std::vector<std::string>{"A"});
  b->SetIsActive(true);
  service->RemoveUpdatableObject(a);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));  // still called in the frame of its removal
  EXPECT_EQ(Frame(), std::vector<std::string>{"B"});
  service->AddUpdatableObject(a);
  EXPECT_EQ(Frame(), std::vector<std::string>{"B"});
  // An object that is added again goes to the end, so A now comes after B.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(UpdateServiceTest, AddAndRemoveInOneFrameFollowTheLastRequest) {
  Ticker* a = Make("A");
  Ticker* b = Make("B");
  service->AddUpdatableObject(a);
  service->RemoveUpdatableObject(a);  // cancels the registration
  service->AddUpdatableObject(b);
  // This frame only applies the pending requests; the next one shows who is really registered.
  Frame();
  EXPECT_EQ(Frame(), std::vector<std::string>{"B"});
  service->RemoveUpdatableObject(b);
  service->AddUpdatableObject(b);  // the add cancels the removal: b is not lost
  Frame();
  EXPECT_EQ(Frame(), std::vector<std::string>{"B"});
  int events = 0;
  service->OnUpdateEvent.AddListener(engine::Unowned([&events] { ++events; }));
  Frame();
  EXPECT_EQ(events, 1);
}

// The prototype gets a position and a scale that differ from the defaults, so the tests can tell
// whether a clone took them over or was reset.
class PoolTest : public GeneralTest {
 protected:
  PoolTest() {
    pool = world.CreateSceneObject("ObjectPool")->AddComponent<ObjectPool>();
    pool->Initialize();
    prototype = world.CreateSceneObject("Ball");
    prototype->GetTransform().SetPosition({1, 2, 3});
    prototype->GetTransform().SetLocalScale(engine::Vector3(2.0f));
    prototype->AddComponent<UpdatableObject>();
  }
  ObjectPool* pool;
  engine::SceneObject* prototype;
};

TEST_F(PoolTest, ClonesAreReusedOldestReturnFirstUnderTheirPrototypesContainer) {
  engine::SceneObject* other = world.CreateSceneObject("Crate");
  engine::SceneObject* first = pool->GetFromPool(*prototype);
  engine::SceneObject* second = pool->GetFromPool(*prototype);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetName(), "Ball");
  EXPECT_TRUE(first->IsActiveSelf());
  // A newly made clone takes the prototype's pose.
  EXPECT_EQ(first->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));
  EXPECT_NE(first->GetComponent<UpdatableObject>(), nullptr);  // components are copied
  engine::SceneObject* crate = pool->GetFromPool(*other);

  pool->ReturnToPool(*first);
  pool->ReturnToPool(*second);
  pool->ReturnToPool(*crate);
  EXPECT_FALSE(first->IsActiveSelf());
  // Each prototype has its own container below the pool's object. The ball was asked for before
  // the crate, so its container is number 0.
  EXPECT_EQ(first->GetTransform().GetParent()->GetSceneObject().GetName(), "Container 0");
  EXPECT_EQ(crate->GetTransform().GetParent()->GetSceneObject().GetName(), "Container 1");
  EXPECT_EQ(&first->GetTransform().GetParent()->GetParent()->GetSceneObject(), &pool->GetSceneObject());

  first->GetTransform().SetPosition({5, 5, 5});
  // The clones come back in the order of their return: first was returned before second, so it is
  // handed out before it.
  EXPECT_EQ(pool->GetFromPool(*prototype), first);
  EXPECT_EQ(first->GetTransform().GetPosition(), engine::Vector3(5, 5, 5));  // a reused clone keeps its pose
  // Taking a clone out of the pool also detaches it from its container.
  EXPECT_EQ(first->GetTransform().GetParent(), nullptr);
  EXPECT_EQ(pool->GetFromPool(*prototype), second);
}

TEST_F(PoolTest, TheComponentFormPlacesTheCloneAtTheOriginWithUnitScale) {
  auto* component = prototype->GetComponent<UpdatableObject>();
  UpdatableObject* clone = pool->GetFromPool(*component);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, component);
  // The prototype stands at (1, 2, 3) with scale 2, so these values show that this form resets the
  // pose instead of copying it.
  EXPECT_EQ(clone->GetTransform().GetPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(clone->GetTransform().GetLocalScale(), engine::Vector3(1.0f));
  pool->ReturnToPool(clone);
  pool->ReturnToPool(clone);  // a second return only deactivates
  // Were the clone listed twice, two later requests would get the same object.
  EXPECT_EQ(pool->GetCollection(0).PassiveList.size(), 1u);
  EXPECT_EQ(pool->GetFromPool(*component), clone);
}

}  // namespace general::testing
