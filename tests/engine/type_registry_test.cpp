/*
 * Checks the registry that describes types at run time: names, bases, fields, operations,
 * enumerators and source locations. Small sample types describe themselves through static Describe
 * functions, and RegisterTestTypes enters them before a test looks them up. The later tests use
 * those descriptions to call an operation, write an object as JSON and read records back,
 * comparing the text of each error. Expected strings depend on the order and wording of the
 * descriptions, so a change to a sample type can alter several tests.
 */
#include "engine/base/type_registry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::testing_types {

enum class Mood { Calm = 0, Angry = 2 };

// Enumerations whose names the registry reads from their enumerators.
enum class Bits : uint32_t { None = 0, Low = 1, High = 1u << 31 };
enum class Byte : uint8_t { Zero = 0, Top = 255 };
// Alias repeats the value of First, and Far lies one below the start of the scan, so neither
// appears in the expected list.
enum class Twin : int32_t { First = 3, Alias = 3, Below = -16, Far = -17 };
enum class Wide : int64_t { Near = 1, Outer = 5000 };
// This overload, chosen by its parameter type, sets the span scanned for Wide. Without it Outer
// would go unnamed, since 5000 is above 127 and is not a single bit.
constexpr EnumSpan NamedValues(Wide) {
  return {0, 5000};
}
// Enumerations nested in a template check that names come out bare, without the enclosing type and
// its argument.
template <class T>
struct Holder {
  enum Plain : int16_t { Minus = -2, Plus = 2 };
  enum class Kind { Off = 1, On = 2 };  // defined only once a name is looked up in it
};

struct Range {
  float min = 0, max = 1;
  static void Describe(TypeBuilder<Range>& type) {
    // An empty string means the value is accepted, and equal bounds pass. A min of 2 with a max of
    // 1 yields "2 is above 1", which the reader reports after the path of the range.
    type.Field("min", &Range::min).Field("max", &Range::max).Check([](const Range& range) {
      return range.min <= range.max ? std::string() : fmt::format("{} is above {}", range.min, range.max);
    });
  }
};

class IShiny {
 public:
  virtual ~IShiny() = default;
  virtual void Shine() = 0;
};

class Lamp : public Component, public IShiny {
 public:
  // The order of fields here is also the order in which they are listed and written. The two Dim
  // operations share a name and are told apart by their parameter types. The limits on Brightness
  // belong to the description and are checked when a record is read; the setter itself takes any
  // number.
  static void Describe(TypeBuilder<Lamp>& type) {
    type.Base<Component>()
        .Interface<IShiny>()
        .Field("_mood", &Lamp::_mood)
        .Field("_range", &Lamp::_range)
        .Property("Brightness", &Lamp::GetBrightness, &Lamp::SetBrightness, engine::Range(0, 1))
        .Operation("Shine", &Lamp::Shine)
        .Operation("Dim", &Lamp::Dim)
        .Operation("Dim", &Lamp::DimBy);
  }
  float GetBrightness() const { return _brightness; }
  void SetBrightness(float value) { _brightness = value; }
  void Shine() override { _brightness = 1; }
  void Dim() { _brightness = 0; }
  void DimBy(float amount) { _brightness -= amount; }

  Mood _mood = Mood::Calm;
  Range _range;
  float _brightness = 0.5f;
};

class BrightLamp : public Lamp {
 public:
  // Each Note belongs to the entry declared just before it. The same member is described twice,
  // once as a field and once as a property, so it is also written twice.
  static void Describe(TypeBuilder<BrightLamp>& type) {
    type.Base<Lamp>()
        .Field("_extra", &BrightLamp::_extra)
        .Note("Extra shine.")
        .Property("Extra", &BrightLamp::_extra)
        .Operation("Flash", &BrightLamp::Flash)
        .Note("Shines at once.");
  }
  void Flash() { Shine(); }
  int _extra = 3;
};

// Types are entered before those that use them: Mood, Range and IShiny before Lamp, and Lamp
// before BrightLamp. Several tests call this in one process, so registering a type again has to be
// accepted.
void RegisterTestTypes() {
  RegisterEngineTypes();
  RegisterEnum<Mood>();
  Register<Range>();
  Register<IShiny>();
  Register<Lamp>();
  Register<BrightLamp>();
}

}  // namespace engine::testing_types

namespace engine {
namespace {
using namespace testing_types;

TEST(TypeRegistry, DescribesNamesBasesInterfacesFieldsAndOperations) {
  RegisterTestTypes();
  TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* bright = registry.Find("BrightLamp");
  ASSERT_NE(bright, nullptr);
  EXPECT_EQ(bright, registry.Find("engine::testing_types::BrightLamp"));
  EXPECT_EQ(bright->name, "BrightLamp");
  EXPECT_TRUE(bright->IsA(TypeOf<Lamp>()));
  EXPECT_TRUE(bright->IsA(TypeOf<IShiny>()));
  EXPECT_TRUE(bright->IsA(TypeOf<Component>()));
  // The relation runs one way: a derived type is its base, but not the reverse.
  EXPECT_FALSE(TypeOf<Lamp>().IsA(*bright));

  std::vector<std::string> names;
  for (const FieldInfo* field : bright->AllFields()) names.push_back(field->name);
  // Inherited fields come first, then the type's own, each in the order described.
  EXPECT_EQ(names, (std::vector<std::string>{"_mood", "_range", "Brightness", "_extra", "Extra"}));
  const FieldInfo* extra = bright->FindField("Extra");
  EXPECT_TRUE(extra->isProperty);
  EXPECT_EQ(extra->field, "_extra");  // a property over a described field is that field
  EXPECT_EQ(bright->FindField("_extra")->note, "Extra shine.");
  EXPECT_EQ(bright->FindOperation("Flash", {})->note, "Shines at once.");

  const TypeInfo& floatType = Serde<float>::Type();
  EXPECT_NE(bright->FindOperation("Dim", {}), nullptr);
  EXPECT_NE(bright->FindOperation("Dim", {&floatType}), nullptr);
  // Operations are matched on exact parameter types: an int32_t does not find the float overload,
  // although C++ would convert it in a call.
  EXPECT_EQ(bright->FindOperation("Dim", {&Serde<int32_t>::Type()}), nullptr);
  EXPECT_NE(bright->FindOperation("Shine", {}), nullptr);

  EXPECT_EQ(EnumToString(Mood::Angry), "Angry");
  // A value without an enumerator is shown as its number.
  EXPECT_EQ(EnumToString(static_cast<Mood>(1)), "1");
}

template <class E>
std::string Members() {
  std::string text;
  // Members come out by value, not by declaration: Twin declares First before Below, yet the text
  // reads "Below=-16 First=3".
  for (const EnumMember& member : RegisterEnum<E>().members)
    text += fmt::format("{}{}={}", text.empty() ? "" : " ", member.name, member.value);
  return text;
}

TEST(TypeRegistry, EnumerationsAreNamedByTheirEnumerators) {
  // Gaps and flags keep their values; one value has one name, the first; a value beyond the scan
  // (-16 to 127, each bit above, or the span the enumeration declares) has none.
  const std::pair<std::string, std::string> cases[] = {
      {Members<Mood>(), "Calm=0 Angry=2"},
      {Members<Bits>(), "None=0 Low=1 High=2147483648"},
      {Members<Byte>(), "Zero=0 Top=255"},
      {Members<Twin>(), "Below=-16 First=3"},
      {Members<Wide>(), "Near=1 Outer=5000"},
      {Members<Holder<float>::Plain>(), "Minus=-2 Plus=2"},
      {Members<Holder<float>::Kind>(), "Off=1 On=2"},
  };
  for (const auto& [members, expected] : cases) EXPECT_EQ(members, expected);
}

TEST(TypeRegistry, ATypeKnowsWhereItIsDescribed) {
  // Only the ends of the paths are compared, because what comes before them depends on where the
  // sources are built. Moving a description to another file changes the expected text.
  RegisterTestTypes();
  // Transform describes itself in its own file; Object, with nothing to describe, is placed
  // where it is registered.
  EXPECT_TRUE(
      std::string_view(TypeOf<Transform>().source.file_name()).ends_with("src/engine/scene/transform.cpp"));
  EXPECT_TRUE(std::string_view(TypeOf<Object>().source.file_name()).ends_with("src/engine/register.cpp"));
  EXPECT_TRUE(
      std::string_view(TypeOf<Mood>().source.file_name()).ends_with("tests/engine/type_registry_test.cpp"));
}

TEST(TypeRegistry, OperationsAndFieldsWorkOnAnObjectThroughItsDescription) {
  RegisterTestTypes();
  World world;
  SceneObject* object = world.CreateSceneObject("Lamp");
  Component* component = object->AddComponent(TypeOf<BrightLamp>());
  ASSERT_NE(component, nullptr);
  auto* lamp = dynamic_cast<BrightLamp*>(component);
  ASSERT_NE(lamp, nullptr);
  // The component can be found through an interface it implements, not just through its class.
  EXPECT_EQ(object->GetComponent<IShiny>(), lamp);

  const TypeInfo& type = *component->GetTypeInfo();
  const OperationInfo* dimBy = type.FindOperation("Dim", {&Serde<float>::Type()});
  float amount = 0.25f;
  // Arguments are passed as an array of pointers to the values, in parameter order.
  void* arguments[] = {&amount};
  // The operation belongs to Lamp, while the component was found as a BrightLamp. Since invoke
  // takes an untyped pointer, the address must first be converted to the owner's type; with
  // several bases, the addresses of one object's parts can differ.
  void* self = type.CastTo(type.fromObject(component), *dimBy->owner);
  dimBy->invoke(self, arguments);
  // The starting brightness of 0.5 less 0.25 leaves 0.25.
  EXPECT_FLOAT_EQ(lamp->GetBrightness(), 0.25f);

  DataWriter out;
  detail::WriteRecord(type, type.fromObject(component), out);
  EXPECT_EQ(out.Dump(),
            R"({"_mood":"Calm","_range":{"min":0.0,"max":1.0},"Brightness":0.25,"_extra":3,"Extra":3})");
}

// Reading a record requires a context for object, asset and event references. BrightLamp describes
// no such fields, so empty answers are enough here.
struct NoContext : LoadContext {
  void ResolveObject(const DataNode&, std::function<void(SceneObject*)>) override {}
  Object* LoadAsset(const DataNode&, const TypeInfo*) override { return nullptr; }
  void WireEvent(const DataNode&, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {}
  Object* ResolveCopiedRef(const DataNode&) override { return nullptr; }
};

TEST(TypeRegistry, ReadingRecordsNamesTheFileAndPlaceOfEveryMistake) {
  RegisterTestTypes();
  struct Case {
    const char* json;
    const char* error;
  };
  // Expected text is searched for within the message, so a row may leave out the file name. Syntax
  // errors and numbers too large for a double, such as 2e308, are reported by line and column; the
  // other rows give the path to the field. 1e39 fits a double but exceeds a float's maximum of
  // about 3.4e38, so it is reported by path.
  const Case cases[] = {
      {R"({"_mood": "Sad"})", "lamp.json: /_mood: Mood has no member \"Sad\""},
      {R"({"_range": {"min": "low"}})", "lamp.json: /_range/min: expected a number, found a text"},
      {R"({"_colour": 1})", "lamp.json: /_colour: BrightLamp has no field \"_colour\""},
      {R"({"_extra": 1.5})", "lamp.json: /_extra: expected a whole number, found 1.5"},
      {R"({"_extra": 1,})", "lamp.json:1:15: syntax error"},
      {R"({"_extra": 1, "_mood": 0, "_extra": 2})", "lamp.json: /_extra: the key \"_extra\" is given twice"},
      // Numbers are quoted as the file wrote them.
      {R"({"_extra": 3e9})", "lamp.json: /_extra: 3e9 does not fit a 32-bit integer"},
      {R"({"_extra": 18446744073709551615})",
       "/_extra: 18446744073709551615 does not fit a 64-bit whole number"},
      {R"({"_extra": -1e19})", "/_extra: -1e19 does not fit a 64-bit whole number"},
      {R"({"_range": {"max": 1e39}})", "lamp.json: /_range/max: 1e39 does not fit a 32-bit number"},
      {R"({"_range": {"max": 2e308}})", "lamp.json:1:20: the number 2e308 is out of range"},
      {R"({"_mood": 1e10})", "lamp.json: /_mood: 1e10 does not fit Mood"},
      {R"({"Brightness": 1.50})", "lamp.json: /Brightness: 1.50 is outside 0 to 1"},
      {R"({"_range": {"min": 2, "max": 1}})", "lamp.json: /_range: 2 is above 1"},
  };
  World world;
  auto* lamp = world.CreateSceneObject("Lamp")->AddComponent<BrightLamp>();
  for (const Case& c : cases) {
    try {
      // Parsing and reading share one try block because a mistake can surface in either.
      auto document = DataNode::Parse(c.json, "lamp.json");
      NoContext context;
      detail::ReadRecord(TypeOf<BrightLamp>(), lamp, DataNode::Root(document), context);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // Nesting is limited before anything recurses over it.
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(DataNode::Parse(nested(DataNode::kMaxDepth), "deep.json"));
  EXPECT_THROW(DataNode::Parse(nested(DataNode::kMaxDepth + 1), "deep.json"), DataError);
  // Any number is a legal enumeration value; a declared range stays in the registry.
  EXPECT_EQ(TypeOf<Lamp>().FindField("Brightness")->range->max, 1.0);
  EXPECT_FALSE(TypeOf<Lamp>().FindField("_mood")->range);
  auto document = DataNode::Parse(R"({"_mood": 7, "Brightness": 0.75})", "lamp.json");
  NoContext context;
  detail::ReadRecord(TypeOf<BrightLamp>(), lamp, DataNode::Root(document), context);
  // Mood names only 0 and 2, yet 7 is stored as it is. The 1e10 above fails for its size, not for
  // lacking a name.
  EXPECT_EQ(static_cast<int>(lamp->_mood), 7);
  EXPECT_FLOAT_EQ(lamp->GetBrightness(), 0.75f);
}

}  // namespace
}  // namespace engine
