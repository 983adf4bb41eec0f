/*
 * Tests tag lookup over objects whose TagsComponent is read from JSON, as scene data would supply
 * it. Two sources of truth run through the tests: Find calls use a registry that follows each
 * component's current tag set, while Has calls read set zero. Most tests build tagged objects with
 * Tagged(), change sets, tags or object lifetimes, and then compare both kinds of answer. Tags
 * given as objects are matched by identity and tags given as strings by name. The last test covers
 * tables that map tags to values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "core/register.h"
#include "core/tags/tag_extensions.h"
#include "core/tags/tag_pair_helper.h"
#include "core/tags/tags_component.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"
#include "engine/register.h"
#include "engine/scene/world.h"

namespace core {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

// Resolves tag assets by path ("tags/A"); nothing else is needed to read a TagsComponent.
struct TagAssets : engine::LoadContext {
  // Filled by MakeTag; the keys are whole paths as they appear in the JSON, such as "tags/A".
  std::map<std::string, Tag*> tags;
  void ResolveObject(const engine::DataNode& where, std::function<void(SceneObject*)>) override {
    where.Fail("no objects here");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    auto found = tags.find(where.AsString());
    // This relies on Fail() not returning, since the next line would otherwise dereference the end
    // iterator.
    if (found == tags.end()) where.Fail("no such tag");
    return found->second;
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events here");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }
};

struct TagsTest : ::testing::Test {
  // Types are registered before the first MakeTag call, which already needs TypeOf<Tag>().
  TagsTest() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    A = MakeTag("A");
    B = MakeTag("B");
    C = MakeTag("C");
  }
  // Name and path are separate so that two tags can share a name: MakeTag("A", "elsewhere/A") is
  // stored under "tags/elsewhere/A" and leaves "tags/A" alone. An empty path falls back to the
  // name.
  Tag* MakeTag(const std::string& name, const std::string& path = "") {
    Tag* tag = world.Adopt(std::make_unique<Tag>(), &engine::TypeOf<Tag>());
    tag->SetName(name);
    assets.tags["tags/" + (path.empty() ? name : path)] = tag;
    return tag;
  }
  // An object whose TagsComponent is read from `json`, as a scene file would give it.
  SceneObject* Tagged(const std::string& name, const std::string& json, engine::Transform* parent = nullptr) {
    SceneObject* object = world.CreateSceneObject(name, parent);
    // The record must be read before the component wakes, so that activation registers the
    // starting set and not an empty component.
    object->SetActive(false);
    auto* tags = object->AddComponent<TagsComponent>();
    auto document = engine::DataNode::Parse(json, name + ".json");
    engine::detail::ReadRecord(engine::TypeOf<TagsComponent>(), tags, engine::DataNode::Root(document),
                               assets);
    object->SetActive(true);
    return object;
  }
  // Gives an empty list both for no result and for an empty result. Tests that care about the
  // difference check the optional itself.
  static std::vector<std::string> Names(const std::optional<TaggedObjects>& objects) {
    std::vector<std::string> names;
    if (objects)
      for (const auto& object : *objects) names.push_back(object->GetName());
    return names;
  }

  engine::World world;
  TagAssets assets;
  // The world has adopted these tags, so the raw pointers hold only as long as it does.
  Tag *A, *B, *C;
};

TEST_F(TagsTest, TheRegistryFollowsTheCurrentSetWhileTestsReadSetZero) {
  SceneObject* calm = Tagged("Calm", R"({"_tagsSets": [{"_setName": "calm", "_tags": ["tags/A"]},
                                                       {"_setName": "angry", "_tags": ["tags/B"]}],
                                         "_startTagsSetIndex": 1})");
  Tagged("Both", R"({"_tagsSets": [{"_tags": ["tags/A", "tags/B"]}, {"_tags": ["tags/B"]}],
                                         "_startTagsSetIndex": 1})");
  auto* tags = calm->GetComponent<TagsComponent>();
  EXPECT_EQ(tags->GetCurrentSetIndex(), 1);
  EXPECT_EQ(tags->GetCurrentSetName(), "angry");

  // Both objects have set 1 current and it contains B, so both are listed. A stands only in their
  // sets 0, so the search for it finds nothing.
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("B")), ElementsAre("Calm", "Both"));
  EXPECT_EQ(TagExtensions::FindWithTag(B), calm);
  EXPECT_EQ(TagExtensions::FindWithTag(A), nullptr);
  EXPECT_FALSE(TagExtensions::FindAllWithTag("A"));

  // Here the answer comes from set 0, which holds A, although set 1 with B is the current one.
  EXPECT_TRUE(TagExtensions::HasTag(calm, A));
  EXPECT_FALSE(TagExtensions::HasTag(calm, B));
  EXPECT_FALSE(TagExtensions::HasTag(tags, "B"));
  EXPECT_TRUE(TagExtensions::HasAnyTag(calm, {B, A}));
  EXPECT_FALSE(TagExtensions::HasAllTags(calm, {A, B}));

  // The order of the tags matters. The first one picks candidates by current set, and all of them
  // are then checked against set 0. B yields Calm and Both, of which only Both has A and B in set
  // 0. Starting with A yields no candidates at all, so the next line finds nothing.
  EXPECT_THAT(Names(TagExtensions::FindAllWithAllTags({B, A})), ElementsAre("Both"));
  EXPECT_FALSE(TagExtensions::FindAllWithAllTags({A, B}));
  TaggedObjects found;
  EXPECT_FALSE(TagExtensions::TryFindAllWithAllTags({}, found));

  // Switching moves Calm in the registry from B to A at once, without a frame in between.
  tags->SwitchSet(0);
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("A")), ElementsAre("Calm"));
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("B")), ElementsAre("Both"));
  tags->SwitchSet(2);  // no such set
  // An index past the last set is ignored and the current set stays.
  EXPECT_EQ(tags->GetCurrentSetIndex(), 0);

  // An edit of another set waits until it becomes current.
  tags->AddTag(C, 1);
  EXPECT_FALSE(TagExtensions::FindAllWithTag("C"));
  tags->SwitchSet(1);
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("C")), ElementsAre("Calm"));
}

TEST_F(TagsTest, EditsOfTheCurrentSetReachTheRegistryAtOnce) {
  SceneObject* object = Tagged("Object", R"({"_tagsSets": [{"_tags": []}]})");
  auto* tags = object->GetComponent<TagsComponent>();
  tags->AddTag(A);
  tags->AddTag(A);
  // Adding a tag twice keeps two entries. Each removal takes one away, so the object is still
  // found after the first and lost after the second.
  EXPECT_THAT(*tags->GetTags(), ElementsAre(A, A));
  tags->RemoveTag(A);
  EXPECT_EQ(TagExtensions::FindWithTag(A), object);
  tags->RemoveTag("A");
  // The list starts out filled to show that a failed search empties it instead of leaving old
  // results.
  TaggedObjects found{object};
  EXPECT_FALSE(TagExtensions::TryFindAllWithTag(A, found));
  EXPECT_TRUE(found.empty());

  tags->SetTags({A, B, C, A, B});
  EXPECT_TRUE(TagExtensions::TryFindAllWithTag(B, found));
  tags->RemoveAllTags(0);
  // A cleared set still exists and gives an empty list, while the missing set 1 asked for below
  // gives null.
  EXPECT_TRUE(tags->GetTags()->empty());
  EXPECT_FALSE(TagExtensions::FindAllWithTag("B"));
  EXPECT_EQ(tags->GetTags(1), nullptr);

  // Disabling the component does not take it out of the registry, and tags added meanwhile are
  // still found.
  tags->SetEnabled(false);
  tags->AddTag(C);
  EXPECT_EQ(TagExtensions::FindWithTag("C"), object);
}

TEST_F(TagsTest, HandsOutCopiesInRegistrationOrderOfLiveObjectsOnly) {
  SceneObject* first = Tagged("First", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  Tagged("Second", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  Tagged("Third", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  std::optional<TaggedObjects> all = TagExtensions::FindAllWithTag("A");
  // Clearing the result must leave the registry alone, so the same search still gives three names.
  all->clear();
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("A")), ElementsAre("First", "Second", "Third"));

  world.Destroy(first);
  // Destroy without its second argument is followed by a frame here, after which the registry no
  // longer lists the object.
  world.RunFrame(1.0 / 60);
  EXPECT_THAT(Names(TagExtensions::FindAllWithTag("A")), ElementsAre("Second", "Third"));
  EXPECT_EQ(TagExtensions::FindWithTag(A)->GetName(), "Second");
}

TEST_F(TagsTest, MembershipNeverFailsAndTheCacheNeverOutlivesAComponent) {
  SceneObject* plain = world.CreateSceneObject("Plain");
  EXPECT_FALSE(TagExtensions::HasTag(plain, A));
  // Without a TagsComponent even an empty list of required tags fails. An object that has the
  // component passes the same test further down.
  EXPECT_FALSE(TagExtensions::HasAllTags(plain, {}));
  // The casts pick the overload, since a bare nullptr would fit both the object and the component
  // version.
  EXPECT_FALSE(TagExtensions::HasTag(static_cast<SceneObject*>(nullptr), "A"));
  EXPECT_FALSE(TagExtensions::HasAnyTag(static_cast<engine::Component*>(nullptr), {A}));

  SceneObject* object = Tagged("Object", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  EXPECT_TRUE(TagExtensions::HasAllTags(object, {}));
  EXPECT_FALSE(TagExtensions::HasAnyTag(object, {}));
  EXPECT_TRUE(TagExtensions::HasTag(object, A));  // now cached

  // The answer for A is cached at this point, so the checks below would still succeed if the cache
  // kept using the destroyed component.
  world.Destroy(object->GetComponent<TagsComponent>(), true);
  EXPECT_FALSE(TagExtensions::HasTag(object, A));
  EXPECT_FALSE(TagExtensions::FindAllWithTag("A"));
  auto* replacement = object->AddComponent<TagsComponent>();
  replacement->Initialize();
  replacement->AddTag(B);
  EXPECT_FALSE(TagExtensions::HasTag(object, A));
  EXPECT_TRUE(TagExtensions::HasTag(object, B));
}

TEST_F(TagsTest, TagsNamedAlikeAreOneTagByNameOnly) {
  Tag* otherA = MakeTag("A", "elsewhere/A");
  SceneObject* object = Tagged("Object", R"({"_tagsSets": [{"_tags": ["tags/elsewhere/A"]}]})");
  // Both tags are called "A", but the object carries the other asset. Asking with a tag compares
  // the asset itself, while asking with a string compares names and their case.
  EXPECT_FALSE(TagExtensions::HasTag(object, A));
  EXPECT_TRUE(TagExtensions::HasTag(object, otherA));
  EXPECT_TRUE(TagExtensions::HasTag(object, "A"));
  EXPECT_FALSE(TagExtensions::HasTag(object, "a"));
  EXPECT_EQ(TagExtensions::FindWithTag("A"), object);
  EXPECT_EQ(TagExtensions::FindWithTag(A), nullptr);
}

TEST_F(TagsTest, FindingWithoutATagFails) {
  Tagged("Object", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  SceneObject* found = nullptr;
  // Runs one search and expects a NullReference with exactly this message. A different exception
  // type is not caught here and fails the test through the framework.
  auto expectNoneTag = [](auto find) {
    try {
      find();
      ADD_FAILURE() << "no error";
    } catch (const engine::NullReference& error) {
      EXPECT_STREQ(error.what(), "Trying to find with none tag.");
    }
  };
  expectNoneTag([] { TagExtensions::FindWithTag(engine::Ref<Tag>()); });
  expectNoneTag([] { TagExtensions::FindWithTag(""); });
  expectNoneTag([&] { TagExtensions::TryFindWithTag("", found); });
  expectNoneTag([] { TagExtensions::FindAllWithTag(""); });
  // A missing tag in second place fails too, even though the first one is valid.
  expectNoneTag([this] { TagExtensions::FindAllWithAllTags({A, engine::Ref<Tag>()}); });
  // `found` is still null here, yet the error is the one about the tag, so the tag is checked
  // before the object is used.
  expectNoneTag([&] { TagExtensions::FindChildWithTag(found, engine::Ref<Tag>(), found); });
  expectNoneTag([&] { TagExtensions::FindParentWithTag(found, engine::Ref<Tag>(), found); });
  // A usable name that no object carries is an ordinary miss and returns false.
  EXPECT_FALSE(TagExtensions::TryFindWithTag("B", found));
  EXPECT_TRUE(TagExtensions::TryFindWithTag("A", found));
}

TEST_F(TagsTest, FindsChildrenAndActiveParentsInTheHierarchy) {
  // Root (A) holds Middle (B), which holds the untagged Leaf; Outside (B) stands apart. A search
  // below Root must therefore give Middle and not Outside.
  SceneObject* root = Tagged("Root", R"({"_tagsSets": [{"_tags": ["tags/A"]}]})");
  SceneObject* middle = Tagged("Middle", R"({"_tagsSets": [{"_tags": ["tags/B"]}]})", &root->GetTransform());
  SceneObject* leaf = world.CreateSceneObject("Leaf", &middle->GetTransform());
  SceneObject* outside = Tagged("Outside", R"({"_tagsSets": [{"_tags": ["tags/B"]}]})");

  SceneObject* found = nullptr;
  EXPECT_TRUE(TagExtensions::FindChildWithTag(root, B, found));
  EXPECT_EQ(found, middle);
  // The downward search includes the object it starts from, as Outside has no children.
  EXPECT_TRUE(TagExtensions::FindChildWithTag(outside, B, found));
  EXPECT_EQ(found, outside);
  EXPECT_FALSE(TagExtensions::FindChildWithTag(leaf, B, found));

  EXPECT_TRUE(TagExtensions::FindParentWithTag(leaf, A, found));
  EXPECT_EQ(found, root);
  engine::Transform* parent = nullptr;
  // The type of the last argument selects the overload, here one that hands back a Transform.
  EXPECT_TRUE(TagExtensions::FindParentWithTag(&leaf->GetTransform(), B, parent));
  EXPECT_EQ(parent, &middle->GetTransform());
  EXPECT_FALSE(TagExtensions::FindParentWithTag(leaf, C, found));

  middle->SetActive(false);  // the upward search skips inactive objects
  EXPECT_FALSE(TagExtensions::FindParentWithTag(leaf, B, found));
}

TEST_F(TagsTest, TagPairsGiveTheFirstMatchingRow) {
  SceneObject* object = Tagged("Object", R"({"_tagsSets": [{"_tags": ["tags/B", "tags/A"]}]})");
  std::vector<TagPair<float>> rows{{C, 3.f}, {A, 1.f}, {B, 2.f}};
  float value = 9.f;
  EXPECT_TRUE(TagPairHelper::GetValueFromArray(rows, object, value, 5.f));
  // Row order decides, not the order of the object's tags. Row C does not match, row A does and
  // gives 1, although B comes first on the object.
  EXPECT_EQ(value, 1.f);

  std::vector<TagPair<float>> unmatched{{C, 3.f}};
  value = 9.f;
  EXPECT_FALSE(TagPairHelper::GetValueFromArray(unmatched, object, value, 5.f));
  // On a miss this variant leaves the caller's 9 untouched, whereas GetValueFromArrayOut below
  // overwrites it with the fallback 5.
  EXPECT_EQ(value, 9.f);
  EXPECT_FALSE(TagPairHelper::GetValueFromArrayOut(unmatched, object, value, 5.f));
  EXPECT_EQ(value, 5.f);
  EXPECT_FALSE(TagPairHelper::GetValueFromArray(rows, nullptr, value, 5.f));
}

}  // namespace
}  // namespace core
