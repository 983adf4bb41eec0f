/*
 * Checks the path of a value through the variables: an Attach component writes it into a variable,
 * the variable calls its OnChange listeners, and an Assign component passes it on to its own
 * event. The variable is the only thing the two components share, so neither knows the other. Most
 * listeners here append to one trace, which shows both who was called and in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/variables/variable_components.h"
#include "engine/base/type_registry.h"
#include "engine/render/camera.h"

namespace core::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;

struct VariablesTest : CoreTest {
  template <class V>
  V* Make() {
    // The world takes ownership, so the returned pointer is good for as long as the fixture's
    // world keeps the object.
    return world.Adopt(std::make_unique<V>(), &engine::TypeOf<V>());
  }
  // A component on a fresh inactive object, so that fields can be set before it wakes.
  template <class C>
  C* Add(const std::string& name = "Holder") {
    SceneObject* object = world.CreateSceneObject(name);
    object->SetActive(false);
    return object->AddComponent<C>();
  }
  // Written by the listeners in call order; a test that checks two phases clears it in between.
  std::vector<std::string> trace;
};

TEST_F(VariablesTest, EveryWriteNotifiesInSubscriptionOrderAndAFailureStopsTheRest) {
  auto* variable = Make<VariableFloat>();
  variable->OnChange().AddListener(engine::Unowned([&](float v) { trace.push_back(fmt::format("a{}", v)); }));
  variable->OnChange().AddListener(engine::Unowned([&](float v) {
    trace.push_back(fmt::format("b{}", v));
    // The throw comes after the push, so a refused write leaves "b-1" in the trace while "c-1" is
    // missing.
    if (v < 0) throw std::runtime_error("refused");
  }));
  variable->OnChange().AddListener(engine::Unowned([&](float v) { trace.push_back(fmt::format("c{}", v)); }));
  variable->SetValue(2);
  // Writing an equal value is not filtered out: the listeners run a second time.
  variable->SetValue(2);
  // The exception reaches the writer, but the new value is already stored by then, as the read of
  // -1 below shows.
  EXPECT_THROW(variable->SetValue(-1), std::runtime_error);
  EXPECT_THAT(trace, ElementsAre("a2", "b2", "c2", "a2", "b2", "c2", "a-1", "b-1"));
  EXPECT_EQ(variable->GetValue(), -1);

  variable->SetOnChange({});  // writing the list replaces it whole
  variable->SetValue(3);
  // The count stays at the 3 + 3 + 2 entries of the earlier writes.
  EXPECT_EQ(trace.size(), 8u);
}

TEST_F(VariablesTest, AssignRelaysPresentValuesWhileEnabledInEnableOrder) {
  auto* number = Make<VariableFloat>();
  auto* first = Add<AssignFloatVariable>("First");
  auto* second = Add<AssignFloatVariable>("Second");
  for (auto* assign : {second, first}) {
    assign->_variable = number;
    // Copied into the listener by value, since the listener is called long after this loop
    // variable is gone.
    std::string label = assign->GetSceneObject().GetName();
    assign->_onVariableChange.AddListener(
        engine::Unowned([this, label](float v) { trace.push_back(fmt::format("{}{}", label, v)); }));
  }
  // Second wakes before First although it was created later, so the trace can tell enable order
  // from creation order.
  second->GetSceneObject().SetActive(true);  // 0 is a value: relayed at once
  first->GetSceneObject().SetActive(true);
  number->SetValue(5);
  // While disabled, First misses the write of 6. Enabling it again relays the present value at
  // once, which is why "First6" comes after "Second6".
  first->SetEnabled(false);
  number->SetValue(6);
  first->SetEnabled(true);
  EXPECT_THAT(trace, ElementsAre("Second0", "First0", "Second5", "First5", "Second6", "First6"));

  // The text variable holds no text until written; a written empty text is relayed.
  auto* text = Make<VariableString>();
  auto* assignText = Add<AssignStringVariable>();
  assignText->_variable = text;
  assignText->_onVariableChange.AddListener(
      engine::Unowned([&](std::string v) { trace.push_back("[" + v + "]"); }));
  trace.clear();
  assignText->GetSceneObject().SetActive(true);
  EXPECT_TRUE(trace.empty());
  text->SetValue("");
  EXPECT_THAT(trace, ElementsAre("[]"));
}

TEST_F(VariablesTest, AssignSceneObjectRaisesObjectThenTransformOnlyForLiveObjects) {
  auto* variable = Make<VariableSceneObject>();
  SceneObject* player = world.CreateSceneObject("Player");
  SceneObject* gone = world.CreateSceneObject("Gone");
  variable->SetValue(Ref<SceneObject>(gone));
  // Destroyed at once, so the variable now holds a reference to a dead object. Enabling the
  // component below must raise neither event for it.
  world.Destroy(gone, true);

  auto* assign = Add<AssignSceneObjectVariable>();
  assign->_variable = variable;
  assign->_onVariableChange.AddListener(
      engine::Unowned([&](Ref<SceneObject> o) { trace.push_back("object " + o->GetName()); }));
  assign->_onSceneObjectExistTransform.AddListener(engine::Unowned(
      [&](Ref<engine::Transform> t) { trace.push_back("transform " + t->GetSceneObject().GetName()); }));
  assign->GetSceneObject().SetActive(true);
  EXPECT_TRUE(trace.empty());
  variable->SetValue(Ref<SceneObject>(player));
  EXPECT_THAT(trace, ElementsAre("object Player", "transform Player"));
}

TEST_F(VariablesTest, AttachWritesOnStartAndResetWritesTheEmptyValue) {
  auto* number = Make<VariableFloat>();
  std::vector<float> seen;
  number->OnChange().AddListener(engine::Unowned([&](float v) { seen.push_back(v); }));
  auto* attach = Add<AttachToFloatVariable>();
  attach->_variable = number;
  attach->_valueToAttach = 7;
  auto* idle = Add<AttachToFloatVariable>();
  idle->_variable = number;
  // With this off, the component starts without writing; otherwise its default value would show up
  // as a further entry in seen.
  idle->_setValueOnStart = false;
  auto* unset = Add<AttachToFloatVariable>();  // no variable: nothing happens
  attach->GetSceneObject().SetActive(true);
  idle->GetSceneObject().SetActive(true);
  unset->GetSceneObject().SetActive(true);
  // The value is written when the components start, which needs a running frame and not just
  // activation.
  Frames(2);
  // The reset is an ordinary write of 0, so the listener hears it as well.
  attach->ResetVariableValue();
  EXPECT_THAT(seen, ElementsAre(7, 0));

  auto* object = Make<VariableSceneObject>();
  auto* attachObject = Add<AttachToSceneObjectVariable>();
  attachObject->_variable = object;
  // This object is still inactive: the explicit calls write to the variable without waiting for a
  // start.
  attachObject->SetVariableValue(Ref<SceneObject>(&attachObject->GetSceneObject()));
  EXPECT_EQ(object->GetValue().Get(), &attachObject->GetSceneObject());
  attachObject->ResetVariableValue();
  EXPECT_FALSE(object->HasValue());
}

TEST_F(VariablesTest, EveryVariableAndComponentIsRegisteredUnderItsOwnName) {
  for (const char* name : {"VariableString",
                           "VariableFloat",
                           "VariableInt",
                           "VariableObject",
                           "VariableSceneObject",
                           "NameConstantsDefualtAnalyticsEventName",
                           "NameConstantsShopItemState",
                           "NameConstantsAttributeNames",
                           "AttachComponentToObjectVariable",
                           "AttachToFloatVariable",
                           "AttachToSceneObjectVariable",
                           "AssignFloatVariable",
                           "AssignObjectVariable",
                           "AssignStringVariable",
                           "AssignSceneObjectVariable",
                           "VariableCamera",
                           "VariableAudioClip",
                           "VariableAssetReference",
                           "AttachToCameraVariable",
                           "AssignCameraVariable"}) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(type, nullptr) << name;
    // Being listed is not enough: without a create function the registry could not build the type
    // from its name.
    EXPECT_TRUE(type->create) << name;
  }
  EXPECT_NE(engine::TypeOf<VariableFloat>().FindField("_value"), nullptr);
}

TEST_F(VariablesTest, ACameraTravelsFromItsAttachToItsAssign) {
  auto* variable = Make<VariableCamera>();
  auto* attach = Add<AttachToCameraVariable>("Main Camera");
  attach->_variable = variable;
  // The camera sits on the same object as its attach component, so its name reads "Main Camera" in
  // the trace.
  attach->_valueToAttach = attach->GetSceneObject().AddComponent<engine::Camera>();
  auto* assign = Add<AssignCameraVariable>("Follower");
  assign->_variable = variable;
  assign->_onVariableChange.AddListener(
      engine::Unowned([this](Ref<engine::Camera> camera) { trace.push_back(camera->GetName()); }));
  // The follower is enabled while the variable is still empty, so nothing is relayed yet. The one
  // entry in the trace must come from the write made when the attach component starts.
  assign->GetSceneObject().SetActive(true);
  attach->GetSceneObject().SetActive(true);
  world.RunFrame(0.02);
  EXPECT_THAT(trace, ElementsAre("Main Camera"));
  attach->ResetVariableValue();
  EXPECT_FALSE(variable->GetValue());
  EXPECT_THAT(trace, ElementsAre("Main Camera"));  // an empty camera is not relayed
}

}  // namespace
}  // namespace core::test
