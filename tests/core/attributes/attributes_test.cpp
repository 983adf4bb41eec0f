/*
 * Checks attribute values and their limits, supports that absorb losses for another attribute,
 * threshold events, automatic change over time, and reading all of this from data. The fixture's
 * Add and Link fill the component's lists directly while the object is inactive, so nothing starts
 * in the middle of the set-up. Only the auto-change test activates the object and advances frames;
 * the others call the component's methods straight away.
 */
#include "core/attributes/attributes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "core/core_fixture.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"

namespace core::test {
namespace {

using Condition = MathHelpers::ConditionTypes;
using ::testing::ElementsAre;

// Hands out name assets by path; the configuration needs nothing else.
struct NameAssets : engine::LoadContext {
  // Raw pointers to assets that the fixture's Name hands over to the world, so this map does not
  // own them.
  std::map<std::string, engine::Object*> assets;
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("no objects here");
  }
  // Ignores the requested type, so the map must hold an asset of the kind the field expects.
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    auto found = assets.find(where.AsString());
    // Relies on Fail not returning; otherwise the next line would dereference the end iterator.
    if (found == assets.end()) where.Fail("no such asset");
    return found->second;
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events here");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }
};

struct AttributesTest : CoreTest {
  // Makes a new asset on each call, even for a text used before. Attributes are matched by asset
  // identity, so two results with the same text are not interchangeable.
  VariableString* Name(const std::string& text) {
    auto* name = world.Adopt(std::make_unique<VariableString>(), &engine::TypeOf<VariableString>());
    name->SetValue(text);
    return name;
  }
  // The result refers to an element inside _attributes, so use it before the next Add, which may
  // move the elements.
  Attribute& Add(const std::string& text, float value, float min, float max) {
    Attribute attribute;
    attribute._name = Name(text);
    attribute._value = value;
    attribute._minValue = min;
    attribute._maxValue = max;
    attributes->_attributes.push_back(std::move(attribute));
    return attributes->_attributes.back();
  }
  // Both attributes must have been added already, as the lookups are dereferenced unchecked. The
  // link takes over their own name assets because a fresh Name with the same text would not match.
  void Link(const std::string& main, const std::string& support) {
    SupportAttribute link;
    link._mainAttributeName = attributes->GetAttribute(main)->Name();
    link._supportAttributeName = attributes->GetAttribute(support)->Name();
    attributes->_supportAttributes.push_back(link);
  }
  float Value(const char* name) { return attributes->GetAttributeValue(name); }

  // Members are initialized in the order of declaration, so the object is already switched off
  // when the component below is added to it.
  engine::SceneObject* object = [this] {
    engine::SceneObject* o = world.CreateSceneObject("Hero");
    o->SetActive(false);
    return o;
  }();
  Attributes* attributes = object->AddComponent<Attributes>();
};

// A write raises its events in a fixed order: difference, value, ratio, then value with maximum.
TEST_F(AttributesTest, WritesClampRaiseTheDifferenceFirstAndSkipTheCurrentValue) {
  // Stays valid through the test because no further attribute is added.
  Attribute& health = Add("Health", 100, 0, 100);
  std::vector<std::string> trace;
  auto& events = health.GroupOfEvents();
  events.OnAttributeChangeDifference.AddListener(
      engine::Unowned([&](float d) { trace.push_back(fmt::format("d{}", d)); }));
  events.OnAttributeChange.AddListener(
      engine::Unowned([&](float v) { trace.push_back(fmt::format("v{}", v)); }));
  events.OnAttributeChange01.AddListener(
      engine::Unowned([&](float r) { trace.push_back(fmt::format("r{}", r)); }));
  events.OnAttributeChangeCurrentMax.AddListener(
      engine::Unowned([&](float v, float m) { trace.push_back(fmt::format("c{}/{}", v, m)); }));
  // 100 - 150 is clamped to 0, which is returned, yet the difference event reports the requested
  // -150 and not the -100 that took effect.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -150), 0);
  // The value is 0 already, so this adds nothing to the trace.
  attributes->SetAttributeValue("Health", 0);
  // 25 percent of 100 is added to 0, giving the value 25 and the ratio 0.25.
  EXPECT_EQ(attributes->ChangeAttributeInPercentage(health.Name(), 25), 25);
  EXPECT_THAT(trace, ElementsAre("d-150", "v0", "r0", "c0/100", "d25", "v25", "r0.25", "c25/100"));

  // An unknown name is not an error: the change returns 0 and the event lookup gives null.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Stamina", 5), 0);
  EXPECT_FALSE(attributes->IsAttributeExist("Stamina"));
  EXPECT_FALSE(attributes->IsAttributeExist(Name("Health")));  // another asset of the same text
  EXPECT_EQ(attributes->GetOnAttributeChange("Stamina"), nullptr);
}

// A decrease is charged to the support first. What remains for the main attribute is worked out
// from the support's whole value, not from the amount it can actually give up.
TEST_F(AttributesTest, ASupportAbsorbsDecreasesMeasuredAgainstItsWholeValue) {
  Add("Health", 100, 0, 100);
  Add("Shield", 30, 0, 50);
  Link("Health", "Shield");
  // Shield takes the full 20 and falls from 30 to 10, so Health is untouched.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -20), 100);
  EXPECT_EQ(Value("Shield"), 10);
  // Shield covers 10 of the 50, and the other 40 take Health from 100 to 60.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -50), 60);
  EXPECT_EQ(Value("Shield"), 0);
  // An increase goes to Health alone and does not refill the support.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", 10), 70);
  EXPECT_EQ(Value("Shield"), 0);

  // A shield of 10 with minimum 5 swallows a hit of 8 although it gives only 5.
  attributes->_attributes[1]._minValue = 5;
  attributes->SetAttributeValue("Shield", 10);
  // A whole value of 10 covers the 8, so Health keeps its 70. Shield would fall to 2, but its
  // minimum stops it at 5.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -8), 70);
  EXPECT_EQ(Value("Shield"), 5);
}

// A support can have a support of its own, so a hit travels down the chain, and what one link
// absorbs must not be charged again at another.
TEST_F(AttributesTest, AChainOfSupportsCountsAHitOnceAndACycleEnds) {
  Add("Health", 100, 0, 100);
  Add("Shield", 30, 0, 30);
  Add("Armour", 20, 0, 20);
  Link("Health", "Shield");
  Link("Shield", "Armour");
  // Armour gives its 20 and Shield the other 20, falling from 30 to 10, so nothing reaches Health.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -40), 100);
  EXPECT_EQ(Value("Armour"), 0);
  EXPECT_EQ(Value("Shield"), 10);
  // Armour is empty by now, Shield gives its last 10, and the remaining 15 bring Health to 85.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -25), 85);
  EXPECT_EQ(Value("Shield"), 0);

  Link("Armour", "Health");  // Health -> Shield -> Armour -> Health
  attributes->SetAttributeValue("Shield", 30);
  attributes->SetAttributeValue("Armour", 20);
  // Shield and Armour absorb 50 of the 60, and 10 reach Health: 85 - 10 = 75. The link back to
  // Health must neither charge the hit a second time nor go round for ever.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -60), 75);
  EXPECT_EQ(Value("Armour"), 0);
  EXPECT_EQ(Value("Shield"), 0);
}

// Of the two flags, the first limits an event to once per crossing and the second to once in its
// lifetime.
TEST_F(AttributesTest, ThresholdsFireByTheirFlags) {
  Add("Health", 100, 0, 100);
  int once = 0, every = 0, lifetime = 0;
  // Fires at 20, stays quiet at 10 because the condition still holds, is armed again by 50 and
  // fires at the second 20: 2 in total.
  attributes->ListenToCertainPercent("Health", 0.25f, Condition::Smaller, true, false,
                                     engine::Unowned([&] { ++once; }));
  // With both flags off, each write below a quarter counts: 20, 10 and 20 give 3.
  attributes->ListenToCertainPercent("Health", 0.25f, Condition::Smaller, false, false,
                                     engine::Unowned([&] { ++every; }));
  // Fires at the first 20 and not again. It is held by shared_ptr because the same event is passed
  // in again later to remove it.
  auto onlyOnce = std::make_shared<MathHelpers::CertainPercentEvent>(0.25f, Condition::Smaller, false, true);
  onlyOnce->OnCertainPercent.AddListener(engine::Unowned([&] { ++lifetime; }));
  attributes->ListenToCertainPercent(attributes->GetAttribute("Health")->Name(), onlyOnce);
  for (float value : {20.f, 10.f, 50.f, 20.f}) attributes->SetAttributeValue("Health", value);
  EXPECT_EQ(once, 2);
  EXPECT_EQ(every, 3);
  EXPECT_EQ(lifetime, 1);

  // The other two events have the same percentage and condition and yet must stay.
  attributes->RemoveCertainPercentEvent(attributes->GetAttribute("Health")->Name(), onlyOnce);
  EXPECT_EQ(attributes->GetAttribute("Health")->AttributeEvents().size(), 2u);

  MathHelpers::CertainPercentEvent half(0.5f, Condition::Equals, false, false);
  // Equals allows 0.05 to either side: 0.46 and 0.54 are 0.04 away from 0.5 and pass, while 0.56
  // is 0.06 away and fails.
  EXPECT_TRUE(half.IsConditionsPassed(0.46f));
  EXPECT_TRUE(half.IsConditionsPassed(0.54f));
  EXPECT_FALSE(half.IsConditionsPassed(0.56f));
  // Bigger is strict, so a ratio equal to the limit does not count.
  EXPECT_FALSE(MathHelpers::CertainPercentEvent(0.5f, Condition::Bigger, false, false).CheckAndInvoke(0.5f));
}

// Activation sends out the current values once. After that the component steps its automatic
// attributes in list order, at most one in a frame.
TEST_F(AttributesTest, StartBroadcastsThenStepsOneAutoChangingAttributePerFrame) {
  Add("Stamina", 0, 0, 100).AutoChange = true;
  Add("Health", 50, 0, 100);
  Add("Mana", 0, 0, 100).AutoChange = true;
  for (Attribute& attribute : attributes->_attributes)
    attribute.ChangePerSecondValue = 50;  // 1 per 0.02 s frame
  std::vector<float> broadcast;
  // Has to be added before activation, or the opening broadcast would be missed.
  attributes->_attributes[1].GroupOfEvents().OnAttributeChange.AddListener(
      engine::Unowned([&](float v) { broadcast.push_back(v); }));
  object->SetActive(true);
  std::vector<std::pair<float, float>> steps;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    steps.emplace_back(Value("Stamina"), Value("Mana"));
  }
  // Health has a rate as well but no AutoChange, so the opening 50 is the only value it reports.
  EXPECT_THAT(broadcast, ElementsAre(50));
  // A round takes three frames: Stamina steps, Mana steps, and the third changes nothing. Health
  // takes up no frame between them. Six frames are two rounds, so both end at 2.
  EXPECT_THAT(steps, ElementsAre(std::pair(1.f, 0.f), std::pair(1.f, 1.f), std::pair(1.f, 1.f),
                                 std::pair(2.f, 1.f), std::pair(2.f, 2.f), std::pair(2.f, 2.f)));

  attributes->SetAutoChange("Stamina", false);
  attributes->SetAutoChange("Mana", false);
  Frames(3);
  EXPECT_EQ(Value("Stamina"), 2);
  world.Destroy(object, true);
  Frames(2);  // the routine of a destroyed component is stopped
}

// Fills the component through ReadRecord, with NameAssets resolving the name paths, and then uses
// it like one built in code.
TEST_F(AttributesTest, AttributesAndLinksAreReadFromData) {
  NameAssets names;
  // The attribute and the link refer to the same path and so receive the same asset, which is what
  // makes them match.
  names.assets["names/Health"] = Name("Health");
  names.assets["names/Shield"] = Name("Shield");
  auto document = engine::DataNode::Parse(R"({
    "_attributes": [
      {"_name": "names/Health", "_value": 100, "_maxValue": 100,
       "_attributeEvents": [{"_percentToInvoke": 0.5, "_conditionType": "Smaller", "_invokeOnlyOnce": true}]},
      {"_name": "names/Shield", "_value": 10, "_maxValue": 10, "AutoChange": true, "ChangePerSecondValue": 2}],
    "_supportAttributes": [{"_mainAttributeName": "names/Health", "_supportAttributeName": "names/Shield"}]})",
                                          "hero.json");
  engine::detail::ReadRecord(engine::TypeOf<Attributes>(), attributes, engine::DataNode::Root(document),
                             names);
  // Shield absorbs 10 of the 70 and Health drops by 60 to 40. The ratio 0.4 is below 0.5, so the
  // event fires as well.
  EXPECT_EQ(attributes->ChangeAttributeByValue("Health", -70), 40);
  Attribute* health = attributes->GetAttribute("Health");
  ASSERT_EQ(health->AttributeEvents().size(), 1u);
  EXPECT_TRUE(health->AttributeEvents()[0]->_alreadyInvoked);
  // The data gives no tolerance, so this is the default.
  EXPECT_EQ(health->AttributeEvents()[0]->_tolerance, 0.05f);
  EXPECT_TRUE(attributes->GetAttribute("Shield")->AutoChange);
}

}  // namespace
}  // namespace core::test
