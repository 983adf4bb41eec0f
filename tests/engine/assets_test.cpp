/*
 * Loads templates, scenes and data assets from JSON files that the tests write into a temporary
 * data folder, and checks the objects that come out. A few small component and asset types stand
 * for game code: they describe their fields and operations to the type registry, which lets the
 * files name them. The later tests follow requests to the AssetStore through frames, from the call
 * to completion, release and unloading.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/resources.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::assets_test {

// Counts how many Counter components woke. It lives outside the component because a refused file
// leaves no component to ask; the fixture sets it back to 0 for each test.
int g_awakes = 0;

enum class Mode { Off, On };

// Has one field for each kind of value the loader must handle: number, enum, reference to a
// component, reference to an object, and event. total, pings and aimed are not described as
// fields, so files cannot set them and they show only what the operations did.
struct Counter final : Component {
  static void Describe(TypeBuilder<Counter>& type) {
    type.Field("_step", &Counter::_step)
        .Field("_mode", &Counter::_mode)
        .Field("_other", &Counter::_other)
        .Field("_peer", &Counter::_peer)
        .Field("OnFire", &Counter::OnFire)
        .Operation("Add", &Counter::Add)
        .Operation("Ping", &Counter::Ping)
        .Operation("Aim", &Counter::Aim);
  }
  void Aim(Ref<SceneObject> target) { aimed = target; }
  void Add(int amount) { total += amount; }
  void Ping() { ++pings; }
  void OnAwake() override { ++g_awakes; }

  int _step = 0;
  Mode _mode = Mode::Off;
  Ref<Counter> _other;
  Ref<SceneObject> _peer;
  Event<int> OnFire;
  int total = 0;
  int pings = 0;
  Ref<SceneObject> aimed;
};

// Its hinge is marked as required, so a door that ends up without one is refused.
struct Door final : Component {
  static void Describe(TypeBuilder<Door>& type) {
    type.Field("_hinge", &Door::_hinge, Required).Field("_swingTime", &Door::_swingTime);
  }
  // Remembers whether the reference was already resolved when the hook ran, which could not be
  // told afterwards.
  void OnAwake() override { hingeAtAwake = static_cast<bool>(_hinge); }
  Ref<Transform> _hinge;
  float _swingTime = 0.5f;
  bool hingeAtAwake = false;
};

// An asset that can name another of its kind, which gives the tests a chain of references between
// assets.
struct Label final : DataAsset {
  static void Describe(TypeBuilder<Label>& type) {
    type.Base<DataAsset>().Field("_text", &Label::_text).Field("_parent", &Label::_parent);
  }
  void OnAssetCreated() override { created = true; }
  std::string _text;
  Ref<Label> _parent;
  bool created = false;
};

// Lets an object in the scene name an asset, and so keep it in use.
struct Sign final : Component {
  static void Describe(TypeBuilder<Sign>& type) { type.Field("_label", &Sign::_label); }
  Ref<Label> _label;
};

namespace {

struct AssetsTest : ::testing::Test {
  AssetsTest() {
    RegisterEngineTypes();
    // The types and the enum have to be registered before a file that names them is read;
    // otherwise the loader refuses the name as unknown.
    RegisterEnum<Mode>();
    Register<Counter>();
    Register<Door>();
    Register<Label>();
    Register<Sign>();
    // Process id and test name together give each test a folder of its own, even when several run
    // at once.
    root = std::filesystem::temp_directory_path() /
           ("assets_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An interrupted run with the same process id could have left files behind.
    std::filesystem::remove_all(root);
    world.Get<DataFolder>().SetRoot(root);
    g_awakes = 0;
  }
  ~AssetsTest() override { std::filesystem::remove_all(root); }

  // Takes the path as the loader does, without the extension. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before anything loads it.
  void Write(const std::string& dataPath, const std::string& text) {
    std::filesystem::path file = root / (dataPath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  template <class T>
  T* On(std::string_view path) {
    // Gives null both for a missing object and for a missing component, so callers check the
    // result before using it.
    SceneObject* object = world.ActiveScene().Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  std::filesystem::path root;
  World world;
};

TEST_F(AssetsTest, BrokenFilesAreRefusedWithTheirPlaceAndLeaveNothingBuilt) {
  struct Case {
    const char* what;
    const char* text;
    const char* where;
  };
  // Each text is broken in one way only. The last member is the start of the expected message,
  // made of the file and the place inside it, and is searched for as a part of the whole.
  const Case cases[] = {
      {"unknown type", R"({"components": [{"type": "Nope"}]})", "templates/bad.json: /components/0/type:"},
      {"unknown field", R"({"components": [{"type": "Counter", "_nope": 1}]})",
       "templates/bad.json: /components/0/_nope:"},
      {"unknown member", R"({"nmae": "x"})", "templates/bad.json: /nmae:"},
      {"wrong kind", R"({"children": [{"components": [{"type": "Counter", "_step": "three"}]}]})",
       "templates/bad.json: /children/0/components/0/_step:"},
      {"unknown enum member", R"({"components": [{"type": "Counter", "_mode": "Maybe"}]})",
       "templates/bad.json: /components/0/_mode:"},
      {"missing required", R"({"components": [{"type": "Door"}]})",
       "templates/bad.json: /components/0: Door needs"},
      {"template containing itself", R"({"children": [{"template": "templates/loop"}]})",
       "templates/loop.json: /children/0/children/0/template: the template \"templates/loop\" contains "
       "itself"},
      {"path leaving the folder", R"({"children": [{"template": "../outside"}]})",
       "templates/bad.json: /children/0/template: the path \"../outside\" leaves"},
      {"absolute path", R"({"children": [{"template": "/etc/passwd"}]})",
       "templates/bad.json: /children/0/template:"},
      {"unknown operation",
       R"({"components": [{"type": "Counter", "OnFire": [{"target": ".", "type": "Counter", "call": "Nope"}]}]})",
       "templates/bad.json: /components/0/OnFire/0/call:"},
      {"unknown target type",
       R"({"components": [{"type": "Counter", "OnFire": [{"target": ".", "type": "Door", "call": "Add"}]}]})",
       "templates/bad.json: /components/0/OnFire/0/target:"},
      {"dangling reference",
       R"({"children": [{"name": "A", "components": [{"type": "Counter"}]}],
           "components": [{"type": "Counter", "_other": "Missing"}]})",
       "templates/bad.json: /components/0/_other: no object \"Missing\""},
      {"copied reference in a file", R"({"components": [{"type": "Counter", "_other": {"$ref": [1, 1]}}]})",
       "templates/bad.json: /components/0/_other:"},
  };
  // Written once, because the self-containing case loads this file and not the one rewritten for
  // each case. The template is met again inside its own child, so the error names the inner place.
  Write("templates/loop",
        R"({"children": [{"name": "Inner", "children": [{"template": "templates/loop"}]}]})");
  SceneObject* holder = world.CreateSceneObject("Holder");
  // Taken after the holder exists, so an equal count later means that a failed build removed all
  // it had made.
  size_t liveBefore = world.Objects().LiveCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("templates/bad", c.text);
    // The cases reuse one path, and a cached file would bring back the text of the case before.
    world.Get<DataFolder>().ClearCache();
    std::string path =
        std::string(c.what) == "template containing itself" ? "templates/loop" : "templates/bad";
    try {
      InstantiateTemplate(world, path, &holder->GetTransform());
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    // The three checks cover different remains: children left under the holder, objects alive
    // outside the hierarchy, and components that woke before the error was found.
    EXPECT_EQ(holder->GetTransform().GetChildCount(), 0);
    EXPECT_EQ(world.Objects().LiveCount(), liveBefore);
    EXPECT_EQ(g_awakes, 0);
  }
}

TEST_F(AssetsTest, ABrokenSceneLeavesAnEmptySceneAndAPlacedTemplateTakesItsOverrides) {
  Write("templates/door", R"({
    "name": "Door", "position": [1, 0, 0], "tag": "Gate",
    "components": [{"type": "Door", "_hinge": "Hinge", "_swingTime": 2}],
    "children": [{"name": "Hinge", "components": [{"type": "Counter", "_step": 1, "_mode": "On"}]}]})");
  Write("templates/bare", R"({"components": [{"type": "Door"}]})");  // its placer gives the hinge
  // Level comes before the faulty object and is valid by itself, yet it must not stay in the scene
  // either.
  Write("scenes/broken", R"({"objects": [{"name": "Level"}, {"name": "Bad", "layer": 40}]})");
  EXPECT_THROW(Scenes::Load(world, "broken"), DataError);
  EXPECT_TRUE(world.ActiveScene().Roots().empty());

  // Exit and its Hinge are in the template already, so what stands here is laid over them; Extra
  // is not, so it is added. The tag, the hinge reference and the mode are not mentioned and keep
  // the values from the template.
  Write("scenes/level", R"({"objects": [
    {"name": "Level", "children": [
      {"template": "templates/door", "name": "Exit", "position": [4, 0, 0], "layer": 3,
       "components": [{"type": "Door", "_swingTime": 3}],
       "children": [{"name": "Hinge", "scale": [2, 2, 2], "components": [{"type": "Counter", "_step": 5}]},
                    {"name": "Extra", "active": false, "components": [{"type": "Counter", "_mode": 7}]}]},
      {"template": "templates/bare", "components": [{"type": "Door", "_hinge": "../Exit/Hinge"}]}]}]})");
  Scenes::Load(world, "level");
  ASSERT_EQ(world.ActiveScene().Roots().size(), 1u);
  SceneObject* exit = world.ActiveScene().Find("Level/Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->GetTransform().GetLocalPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(exit->GetLayer(), 3);
  EXPECT_EQ(exit->GetTag(), "Gate");
  std::vector<Door*> doors;
  exit->GetComponents(doors);
  // The second mention of Door changed the component of the template and did not add another.
  ASSERT_EQ(doors.size(), 1u);
  EXPECT_EQ(doors[0]->_swingTime, 3.0f);
  EXPECT_TRUE(doors[0]->hingeAtAwake);  // references resolve before the hooks run
  SceneObject* hinge = world.ActiveScene().Find("Level/Exit/Hinge");
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(doors[0]->_hinge.Get(), &hinge->GetTransform());
  std::vector<Counter*> counters;
  hinge->GetComponents(counters);
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0]->_step, 5);
  EXPECT_EQ(counters[0]->_mode, Mode::On);  // kept from the template
  EXPECT_EQ(hinge->GetTransform().GetLocalScale(), Vector3(2));
  SceneObject* extra = world.ActiveScene().Find("Level/Exit/Extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(extra->IsActiveSelf());
  EXPECT_EQ(extra->GetComponent<Counter>()->_mode, static_cast<Mode>(7));  // any number is legal
  EXPECT_EQ(g_awakes, 1);  // the inactive object's counter has not woken
  // No name is given in the file or by its placer, so the object is called after the last part of
  // the template path.
  SceneObject* bare = world.ActiveScene().Find("Level/bare");
  ASSERT_NE(bare, nullptr);
  // The placer's path starts at the placed object: up to Level, then down to Exit/Hinge.
  EXPECT_EQ(bare->GetComponent<Door>()->_hinge.Get(), &hinge->GetTransform());
}

TEST_F(AssetsTest, AWiredEventPassesItsArgumentOrAConstantAndSkipsADeadTarget) {
  // A leading slash starts at the scene's roots, ".." goes up from the object that holds the
  // event, and "." is that object itself. Without an "argument" the call receives what was passed
  // to Invoke.
  Write("scenes/wired", R"({"objects": [
    {"name": "Source", "components": [{"type": "Counter", "OnFire": [
      {"target": "/Sink", "type": "Counter", "call": "Add"},
      {"target": "/Sink", "type": "Counter", "call": "Add", "argument": 10},
      {"target": "../Sink", "type": "Counter", "call": "Ping"},
      {"target": "/Sink", "type": "Counter", "call": "Aim", "argument": "."}]}]},
    {"name": "Sink", "components": [{"type": "Counter"}]}]})");
  Scenes::Load(world, "wired");
  Counter* source = On<Counter>("Source");
  Counter* sink = On<Counter>("Sink");
  ASSERT_TRUE(source && sink);
  EXPECT_EQ(source->OnFire.WiredCount(), 4u);
  source->OnFire.Invoke(3);
  // One call adds the 3 that was passed, the other its constant 10.
  EXPECT_EQ(sink->total, 13);
  EXPECT_EQ(sink->pings, 1);
  EXPECT_EQ(sink->aimed.Get(), &source->GetSceneObject());  // an object constant, from the source

  // A copy of the source keeps its wiring, and its constant that names itself names the copy.
  SceneObject* copy = Instantiate(source->GetSceneObject());
  copy->GetComponent<Counter>()->OnFire.Invoke(1);
  // The copy adds 1 and 10 to the 13 from before.
  EXPECT_EQ(sink->total, 24);
  EXPECT_EQ(sink->aimed.Get(), copy);
  world.Destroy(&sink->GetSceneObject(), true);
  source->OnFire.Invoke(3);  // skipped, no crash
}

TEST_F(AssetsTest, ACopyRemapsReferencesInsideItsHierarchyAndKeepsOthers) {
  // One reference and the event lead to the child inside the template, the other to an object
  // outside it; copying has to treat the two differently.
  Write("templates/pair", R"({"name": "Pair",
    "components": [{"type": "Counter", "_other": "Child", "_peer": "/Outside",
                    "OnFire": [{"target": "Child", "type": "Counter", "call": "Add"}]}],
    "children": [{"name": "Child", "active": false, "components": [{"type": "Counter", "_step": 4}]}]})");
  // Has to exist before the template is built, because a reference to a missing object is refused.
  SceneObject* outside = world.CreateSceneObject("Outside");
  SceneObject* original = InstantiateTemplate(world, "templates/pair");
  SceneObject* copy = Instantiate(*original, Vector3(0, 2, 0), math::Identity());
  ASSERT_NE(copy, original);
  auto* counter = copy->GetComponent<Counter>();
  SceneObject* child = &copy->GetTransform().Find("Child")->GetSceneObject();
  EXPECT_EQ(counter->_other.Get(), child->GetComponent<Counter>());
  EXPECT_EQ(counter->_peer.Get(), outside);
  EXPECT_EQ(child->GetComponent<Counter>()->_step, 4);
  EXPECT_FALSE(child->IsActiveSelf());
  EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(0, 2, 0));
  // The child is inactive, but an operation still reaches it.
  counter->OnFire.Invoke(5);
  EXPECT_EQ(child->GetComponent<Counter>()->total, 5);
  // Had the copied event kept its old target, the 5 would have arrived here.
  EXPECT_EQ(original->GetTransform().Find("Child")->GetSceneObject().GetComponent<Counter>()->total, 0);
}

TEST_F(AssetsTest, DataAssetsAreSharedByPathAndResourcesFindThemByFolder) {
  Write("resources/Vellmark/Labels/Base", R"({"type": "Label", "_text": "base"})");
  Write("resources/Vellmark/Labels/Child", R"({"type": "Label", "_text": "child",
    "_parent": "resources/Vellmark/Labels/Base"})");
  // The misspelled field makes this one file unreadable, which the two calls to LoadAll depend on.
  Write("resources/Vellmark/Labels/Broken", R"({"type": "Label", "_txet": "x"})");
  auto* child = Resources::Load<Label>(world, "Vellmark/Labels/Child");
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->created);
  // Same pointer: the reference uses the full path and Resources a path below its own folder, but
  // both lead to one shared asset.
  EXPECT_EQ(child->_parent.Get(), Resources::Load<Label>(world, "Vellmark/Labels/Base"));
  EXPECT_EQ(child->_parent->GetAssetPath(), "resources/Vellmark/Labels/Base");
  // A missing asset gives null, whereas a path that leaves the folder throws.
  EXPECT_EQ(Resources::Load<Label>(world, "Vellmark/Labels/None"), nullptr);
  EXPECT_THROW(Resources::Load<Label>(world, "../x"), DataError);
  // The search goes down into subfolders, and a single bad file fails the whole call instead of
  // being left out.
  EXPECT_THROW(Resources::LoadAll<Label>(world, "Vellmark"), DataError);  // the broken one
  std::filesystem::remove(root / "resources/Vellmark/Labels/Broken.json");
  EXPECT_EQ(Resources::LoadAll<Label>(world, "Vellmark").size(), 2u);
}

TEST_F(AssetsTest, AsyncRequestsCompleteInALaterFrame) {
  Write("tags/Target", R"({"type": "Label", "_text": "target"})");
  Write("templates/crate",
        R"({"name": "Crate", "position": [1, 2, 3], "components": [{"type": "Counter"}]})");
  AssetStore& store = world.Get<AssetStore>();
  SceneObject* parent = world.CreateSceneObject("Parent");
  parent->GetTransform().SetPosition(Vector3(10, 0, 0));
  world.RunFrame(1.0 / 60);

  int completions = 0;
  SceneObject* listener = world.CreateSceneObject("Listener");
  AssetOperation load = store.LoadAsync({"tags/Target"}, &TypeOf<Label>());
  load.OnCompleted(Bind(listener, [&](AssetOperation) { ++completions; }));
  // Only a request so far: the parent has no child until the next frame.
  AssetOperation placed = store.InstantiateAsync({"templates/crate"}, &parent->GetTransform());
  EXPECT_TRUE(load.IsValid());
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(load.GetStatus(), AsyncOperationStatus::None);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(parent->GetTransform().GetChildCount(), 0);

  world.RunFrame(1.0 / 60);
  EXPECT_TRUE(load.IsDone());
  EXPECT_EQ(load.GetStatus(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(load.GetResult<Label>()->_text, "target");
  EXPECT_EQ(completions, 1);
  auto* crate = placed.GetResult<SceneObject>();
  ASSERT_NE(crate, nullptr);
  // The position in the file is local: (10, 0, 0) + (1, 2, 3).
  EXPECT_EQ(crate->GetTransform().GetPosition(), Vector3(11, 2, 3));
  EXPECT_EQ(g_awakes, 1);

  // Subscribing to a finished request is answered next frame, not inside the call.
  load.OnCompleted(Bind(listener, [&](AssetOperation) { ++completions; }));
  EXPECT_EQ(completions, 1);
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(completions, 2);

  // The parent was not created through the store, so the store refuses to release it.
  EXPECT_FALSE(store.ReleaseInstance(parent));
  EXPECT_TRUE(store.ReleaseInstance(crate));
  // The instance disappears with the frame, and the operation's result then reads as empty.
  world.RunFrame(1.0 / 60);
  EXPECT_FALSE(placed.GetResult());
  store.Release(load);
  EXPECT_FALSE(load.IsValid());

  LogCapture log;
  AssetOperation missing = store.LoadAsync({"tags/None"});
  // The path that leaves the folder does not throw here, unlike in Resources::Load: an
  // asynchronous request reports its failure through its status and one logged error.
  AssetOperation escaping = store.LoadAsync({"../x"});
  // Completes this request without running a frame; the other one is left to the frame below.
  missing.WaitForCompletion();
  EXPECT_EQ(missing.GetStatus(), AsyncOperationStatus::Failed);
  EXPECT_NE(missing.GetException().find("tags/None"), std::string::npos);
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(escaping.GetStatus(), AsyncOperationStatus::Failed);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AssetsTest, ALoadedTemplateIsAnInactivePrototypeThatSurvivesSceneLoads) {
  Write("templates/crate", R"({"name": "Crate", "components": [{"type": "Counter", "_step": 2}]})");
  AssetStore& store = world.Get<AssetStore>();
  AssetOperation load = store.LoadAsync({"templates/crate"});
  load.WaitForCompletion();
  auto* prototype = load.GetResult<SceneObject>();
  ASSERT_NE(prototype, nullptr);
  // An active prototype would wake its components and take part in the world. The copy is active
  // although its source is not, so it is the copy that wakes the counter.
  EXPECT_FALSE(prototype->IsActiveInHierarchy());
  EXPECT_EQ(g_awakes, 0);
  SceneObject* copy = Instantiate(*prototype);
  EXPECT_TRUE(copy->IsActiveInHierarchy());
  EXPECT_EQ(copy->GetComponent<Counter>()->_step, 2);
  EXPECT_EQ(g_awakes, 1);
  Write("scenes/empty", "{}");
  // References turn empty when their object is destroyed, so they can be tested after the load,
  // where plain pointers would dangle.
  Ref<SceneObject> copyRef = copy, prototypeRef = prototype;
  Scenes::Load(world, "empty");
  // The copy belongs to the scene and goes with it; the prototype belongs to the request and stays
  // until that is released.
  EXPECT_FALSE(copyRef);
  EXPECT_TRUE(prototypeRef);
  store.Release(load);
  world.RunFrame(1.0 / 60);
  EXPECT_FALSE(prototypeRef);
}

TEST_F(AssetsTest, UnloadingUnusedAssetsTakesOnlyReleasedOnesThatNothingNamesOrMarksToStay) {
  for (const char* name : {"loose", "shown", "stay", "held", "orphan_parent", "base"})
    Write(std::string("labels/") + name, R"({"type": "Label"})");
  Write("labels/orphan", R"({"type": "Label", "_parent": "labels/orphan_parent"})");
  Write("labels/child", R"({"type": "Label", "_parent": "labels/base"})");
  AssetStore& store = world.Get<AssetStore>();
  std::map<std::string, Ref<Label>> labels;
  std::vector<AssetOperation> loads;
  // Each name stands for one reason to go or stay: loose has no user, shown and child are named by
  // signs, stay is marked, held is never released, orphan is unused but names its parent, and base
  // is named only by child.
  for (const char* name : {"loose", "shown", "stay", "held", "orphan", "orphan_parent", "child", "base"}) {
    AssetOperation load = store.LoadAsync({std::string("labels/") + name});
    load.WaitForCompletion();
    labels[name] = load.GetResult<Label>();
    ASSERT_TRUE(labels[name]) << name;
    // Held is left out of the list, so its request stays open. The handle going out of scope here
    // does not release it.
    if (std::string(name) != "held") loads.push_back(load);
  }
  world.Get<Assets>().KeepLoaded(*labels["stay"]);
  Write("templates/signs", R"({"name": "Signs", "children": [
    {"name": "Shown", "components": [{"type": "Sign", "_label": "labels/shown"}]},
    {"name": "Child", "components": [{"type": "Sign", "_label": "labels/child"}]}]})");
  InstantiateTemplate(world, "templates/signs");

  // The requests are all still open, and that alone keeps every asset.
  EXPECT_EQ(store.UnloadUnusedAssets(), 0u);  // all still loaded
  for (AssetOperation& load : loads) store.Release(load);
  // loose, orphan and orphan_parent. The orphan does name its parent, but a reference from an
  // asset that is itself unused does not count.
  EXPECT_EQ(store.UnloadUnusedAssets(), 3u);
  world.RunFrame(1.0 / 60);
  // The base stays through the child that a sign names; the orphan's parent goes with it.
  for (const auto& [name, label] : labels)
    EXPECT_EQ(static_cast<bool>(label), name != "loose" && name != "orphan" && name != "orphan_parent")
        << name;
  EXPECT_EQ(world.Get<Assets>().Find("labels/loose"), nullptr);
  // Loaded directly and not by a request to the store, so neither of the totals below includes it.
  Ref<Label> again = world.Get<Assets>().Load<Label>("labels/loose");
  EXPECT_TRUE(again);
  EXPECT_NE(again, labels["loose"]);          // a new asset
  EXPECT_EQ(store.UnloadUnusedAssets(), 0u);  // the signs still name the rest

  // Removes the last objects that name shown and child. The destruction is not immediate, so a
  // frame has to pass before the assets count as unused.
  world.Destroy(world.ActiveScene().Find("Signs"));
  world.RunFrame(1.0 / 60);
  EXPECT_EQ(store.UnloadUnusedAssets(), 3u);  // shown, child and base
  world.RunFrame(1.0 / 60);
  EXPECT_TRUE(labels["stay"]);
  EXPECT_TRUE(labels["held"]);
  EXPECT_FALSE(labels["base"]);
}

}  // namespace
}  // namespace engine::assets_test
