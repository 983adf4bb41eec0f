/*
 * Tests saved records on top of the preferences store, along with a few helper functions.
 * ExampleData loads its record from "TestKey" when constructed, falls back to the older separate
 * entries if there is none, and writes changes straight back. The "$type" name in the stored text
 * picks the class to create, within limits that one of the tests spells out.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "general/example.h"
#include "general/extensions.h"
#include "general/self_instancing.h"
#include "general_test.h"

namespace general::testing {

// A record the test may name in "$type": derived from the declared one.
struct KnightRecord : ExampleRecord {
  int32_t armour = 3;
  static void Describe(engine::TypeBuilder<KnightRecord>& type) {
    type.Base<ExampleRecord>().Field("armour", &KnightRecord::armour);
  }
};

class PrefsTest : public GeneralTest {
 protected:
  // Without registration the "$type" name of this record could not be resolved.
  PrefsTest() { engine::Register<KnightRecord>(); }
  engine::Preferences& prefs = engine::Storage::Prefs();
};

TEST_F(PrefsTest, ANewRecordTakesOverTheOldEntriesAndIsStoredAtOnce) {
  prefs.Set("Health", 5);
  prefs.Set("Name", "Knight");
  // The constructor does all the work: it finds no "TestKey", builds a record from "Health" and
  // "Name", and stores it before any setter is called.
  ExampleData data;
  EXPECT_EQ(data.GetData().health, 5);
  EXPECT_EQ(data.GetName(), "Knight");
  // The whole text is compared, which also pins the field order and the type name in front.
  EXPECT_EQ(prefs.Get("TestKey", ""),
            R"({"$type":"general::ExampleRecord","health":5,"name":"Knight","listStrings":[]})");
  EXPECT_EQ(prefs.Get("Health", 0), 5);  // old entries stay
}

TEST_F(PrefsTest, AStoredRecordWinsOverTheOldEntries) {
  prefs.Set("Health", 5);
  // The stored text has no name, and its health of 7 must win over the old entry's 5.
  prefs.Set("TestKey", R"({"$type":"general::ExampleRecord","health":7,"listStrings":["a"]})");
  ExampleData data;
  EXPECT_EQ(data.GetData().health, 7);
  EXPECT_EQ(data.GetData().listStrings, std::vector<std::string>{"a"});
  data.SetName("Renamed");
  EXPECT_NE(prefs.Get("TestKey", "").find(R"("name":"Renamed")"), std::string::npos);
}

TEST_F(PrefsTest, TypeNamesAreHonouredOnlyForFittingRegisteredRecords) {
  prefs.Set("TestKey", R"({"$type":"general::testing::KnightRecord","health":2,"armour":9})");
  auto knight = CustomPlayerPrefs::GetObjectValue<ExampleRecord>("TestKey");
  ASSERT_TRUE(knight);
  EXPECT_EQ(knight->health, 2);
  // The cast is valid because "$type" made the object a KnightRecord, although the caller asked
  // for the base type.
  EXPECT_EQ(static_cast<KnightRecord*>(knight.get())->armour, 9);

  // Covers a registered type that is no record, an unregistered one, a field of the wrong kind,
  // text that is not JSON, and JSON that is not an object. All end in the same DataError.
  for (const char* text : {R"({"$type":"general::ObjectPool","health":1})",  // registered, does not fit
                           R"({"$type":"std::vector","health":1})", R"({"$type":"engine::DataAsset"})",
                           R"({"health":"many"})", R"(not json)", R"([1,2])"}) {
    prefs.Set("TestKey", text);
    EXPECT_THROW(ExampleData{}, engine::DataError) << text;
    EXPECT_EQ(prefs.Get("TestKey", ""), text);  // a failed load loses nothing
  }
}

TEST_F(PrefsTest, ExampleRenamesItsRecordAtItsFirstFrame) {
  world.CreateSceneObject("Example")->AddComponent<Example>();
  // Adding the component must not rename anything yet; that happens in the first frame.
  EXPECT_EQ(prefs.Get("TestKey", "").find("New Name"), std::string::npos);
  Frames(1);
  EXPECT_NE(prefs.Get("TestKey", "").find(R"("name":"New Name")"), std::string::npos);
}

// Four values sort to 1, 2, 4, 5 and index 4 / 2 = 2 gives 4. The caller's vector stays sorted
// afterwards, and an empty one gives 0.
TEST(ExtensionsTest, MedianSortsInPlaceAndTakesTheUpperMiddle) {
  std::vector<int> values = {5, 1, 4, 2};
  EXPECT_EQ(Extensions::GetMedian(values), 4);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 5}));
  std::vector<int> one = {3}, none;
  EXPECT_EQ(Extensions::GetMedian(one), 3);
  EXPECT_EQ(Extensions::GetMedian(none), 0);
}

TEST(ExtensionsTest, CollectionTextListsEveryElement) {
  EXPECT_EQ(Extensions::CollectionToString(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
  EXPECT_EQ(Extensions::CollectionToString(std::vector<int>{}), "[]");
  std::vector<std::optional<std::string>> withMissing = {"a", std::nullopt};
  // A missing element prints as nothing but keeps its separator, so the number of elements can
  // still be read.
  EXPECT_EQ(Extensions::CollectionToString(withMissing), "[a, ]");
}

TEST_F(PrefsTest, ImplementationsAreTheConcreteTypesBelowABase) {
  std::vector<std::string> names;
  for (const engine::TypeInfo* type : Extensions::GetImplementations(engine::TypeOf<DataSaveHolderData>()))
    names.push_back(type->fullName);
  // The base itself is not listed. KnightRecord appears because the fixture registered it.
  EXPECT_EQ(names, (std::vector<std::string>{"general::ExampleRecord", "general::testing::KnightRecord"}));
  for (const engine::TypeInfo* type :
       Extensions::GetImplementations(engine::TypeOf<SelfInstancingComponent>()))
    EXPECT_FALSE(type->isAbstract) << type->fullName;
}

}  // namespace general::testing
