/*
 * Tests a dictionary that remembers insertion order. It keeps its pairs in a public list and finds
 * keys through an index, and the two must agree after every change. Many of the tests therefore
 * walk the list and look keys up side by side. Most caller errors go to the log, while a few
 * throw. Loading reads the list and rebuilds the index from it.
 */
#include "general/serializable_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/data_node.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"
#include "engine/scene/world.h"
#include "general/serializable_dictionary_serde.h"
#include "general/serializable_pair.h"

namespace general {
namespace {

using ::testing::ElementsAre;
using Dictionary = SerializableDictionary<std::string, int32_t>;

// Strings and numbers refer to no objects, so any call to this context during a load is a failure.
struct NoReferences : engine::LoadContext {
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("unexpected");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("unexpected");
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("unexpected");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("unexpected"); }
};

// Turns each pair into "key=value" in iteration order, so one comparison checks order, keys and
// values.
std::vector<std::string> Walk(const Dictionary& dictionary) {
  std::vector<std::string> seen;
  for (const auto& pair : dictionary) seen.push_back(pair.Key + "=" + std::to_string(pair.Value));
  return seen;
}

Dictionary Load(const std::string& json) {
  Dictionary dictionary;
  NoReferences context;
  // The parsed document stays in a local for the whole read, since the root node is made from it.
  auto document = engine::DataNode::Parse(json, "dictionary.json");
  engine::Serde<Dictionary>::Read(dictionary, engine::DataNode::Root(document), context);
  return dictionary;
}

struct SerializableDictionaryTest : ::testing::Test {
  SerializableDictionaryTest() {
    engine::RegisterEngineTypes();
    // The keys go in unsorted, so a container that sorts them would give "a" first and fail.
    dictionary.Add("b", 2);
    dictionary.Add("a", 1);
    dictionary.Add("c", 3);
  }
  engine::World world;
  Dictionary dictionary;
};

TEST_F(SerializableDictionaryTest, KeepsInsertionOrderThroughWritesAndRemovals) {
  EXPECT_THAT(Walk(dictionary), ElementsAre("b=2", "a=1", "c=3"));
  EXPECT_THAT(dictionary.Keys(), ElementsAre("b", "a", "c"));
  EXPECT_THAT(dictionary.Values(), ElementsAre(2, 1, 3));

  // Setting a present key changes the value in place, so "a" stays second. An absent key is
  // appended.
  dictionary.Set("a", 10);
  dictionary.Set("d", 4);
  EXPECT_THAT(Walk(dictionary), ElementsAre("b=2", "a=10", "c=3", "d=4"));

  EXPECT_TRUE(dictionary.Remove("a"));
  EXPECT_FALSE(dictionary.Remove("a"));
  EXPECT_THAT(Walk(dictionary), ElementsAre("b=2", "c=3", "d=4"));
  // Removing "a" from position 1 moves "c" and "d" forward by one. The lookups below fail if the
  // index still holds the old positions.
  EXPECT_EQ(dictionary.list[1].Key, "c");
  EXPECT_EQ(dictionary["c"], 3);
  EXPECT_EQ(dictionary["d"], 4);
  EXPECT_EQ(dictionary.Count(), 3);
  // Reading an absent key throws; unlike std::map, it does not insert one.
  EXPECT_THROW(dictionary["a"], std::out_of_range);

  // Given a pair, Contains and Remove look at the key alone: "c" holds 3, yet 99 matches.
  EXPECT_TRUE(dictionary.Contains({"c", 99}));
  EXPECT_TRUE(dictionary.Remove(std::pair<std::string, int32_t>{"c", 99}));
  dictionary.Clear();
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_FALSE(dictionary.ContainsKey("b"));
}

TEST_F(SerializableDictionaryTest, ReportsCallerErrorsInTheLogAndChangesNothing) {
  engine::LogCapture log;
  dictionary.Add("a", 100);
  // Adding a pair follows the same rule as adding key and value: a present key is logged and its
  // old value stays.
  dictionary.Add(std::pair<std::string, int32_t>{"b", 200});
  EXPECT_THAT(Walk(dictionary), ElementsAre("b=2", "a=1", "c=3"));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text,
            "ArgumentException: An element with the same key already exists in the dictionary.");
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

  int32_t value = 7;
  EXPECT_FALSE(dictionary.TryGetValue("missing", value));
  // A failed lookup overwrites the caller's variable with 0 rather than leaving the 7.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(dictionary.TryGetValue("c", value));
  EXPECT_EQ(value, 3);

  log.Clear();
  using Pair = Dictionary::Pair;
  std::vector<Pair> three(3, Pair{"-", -1});
  // Three pairs from index 1 need four slots and only three exist. The copy is refused before the
  // first write, so the target keeps all its placeholders.
  dictionary.CopyTo(three, 1);
  EXPECT_THAT(log.Lines(), ::testing::SizeIs(1));
  EXPECT_EQ(log.Lines()[0].text, "ArgumentException: arrayIndex");
  EXPECT_THAT(three, ElementsAre(Pair{"-", -1}, Pair{"-", -1}, Pair{"-", -1}));
  dictionary.CopyTo(three, 0);
  EXPECT_THAT(three, ElementsAre(Pair{"b", 2}, Pair{"a", 1}, Pair{"c", 3}));
  std::vector<Pair> four(4);
  dictionary.CopyTo(four, 1);
  // With four slots the pairs fill indices 1 to 3.
  EXPECT_EQ(four[3], (Pair{"c", 3}));
  dictionary.CopyTo(four, 5);
  EXPECT_THROW(dictionary.CopyTo(four, -1), std::out_of_range);
  // The two errors since Clear are the copy that did not fit and the start index 5 beyond four
  // slots. The negative index throws and logs nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SerializableDictionaryTest, LoadsItsPairListAndRebuildsTheIndex) {
  Dictionary loaded = Load(R"({"list": [{"Key": "x", "Value": 1}, {"Key": "y", "Value": 2},
                                       {"Key": "x", "Value": 3}], "IsSingleLineView": true})");
  EXPECT_TRUE(loaded.IsSingleLineView);
  // A repeated key in the data is kept in the list, so Count is 3 for two different keys. The
  // index points to the last occurrence, and that is the one that lookup, Set and Remove act on.
  EXPECT_EQ(loaded.Count(), 3);
  EXPECT_THAT(Walk(loaded), ElementsAre("x=1", "y=2", "x=3"));
  EXPECT_EQ(loaded["x"], 3);
  loaded.Set("x", 30);
  EXPECT_THAT(Walk(loaded), ElementsAre("x=1", "y=2", "x=30"));
  EXPECT_TRUE(loaded.Remove("x"));
  EXPECT_THAT(Walk(loaded), ElementsAre("x=1", "y=2"));
  // Once the last "x" is removed, the index must fall back to the remaining one at the front.
  EXPECT_EQ(loaded["x"], 1);

  engine::DataWriter out;
  engine::Serde<Dictionary>::Write(loaded, out);
  EXPECT_EQ(out.Dump(), R"({"list":[{"Key":"x","Value":1},{"Key":"y","Value":2}],"IsSingleLineView":true})");

  // A member name the dictionary does not have is an error, even beside a valid list, and so is a
  // value of the wrong type.
  EXPECT_THROW(Load(R"({"list": [], "entries": []})"), engine::DataError);
  EXPECT_THROW(Load(R"({"list": [{"Key": "x", "Value": "one"}]})"), engine::DataError);
}

TEST(SerializablePairTest, ReadsItsKeyAndValue) {
  engine::World world;
  engine::RegisterEngineTypes();
  using Pair = SerializablePair<std::string, float>;
  engine::Register<Pair>();
  Pair pair;
  NoReferences context;
  // The member names are lower case here, unlike "Key" and "Value" in the dictionary's list.
  auto document = engine::DataNode::Parse(R"({"key": "speed", "value": 2.5})", "pair.json");
  engine::Serde<Pair>::Read(pair, engine::DataNode::Root(document), context);
  EXPECT_EQ(pair.key, "speed");
  // 2.5 has an exact float representation, so a plain comparison is enough.
  EXPECT_EQ(pair.value, 2.5f);
}

}  // namespace
}  // namespace general
