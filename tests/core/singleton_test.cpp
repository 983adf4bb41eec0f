/*
 * Tests how single instances are found, created, kept across scene changes and reset, for
 * components as well as for data assets. Small types declared first each switch on one behaviour,
 * and the tests then call Instance() before and after placing, destroying or replacing things.
 * Asset lookups go through a loader function that the tests swap to control what the resource
 * folder returns. The instance is remembered between calls, so a test that wants a fresh lookup
 * must call ResetInstance() first. The last tests cover lifecycle calls passed on to assets and
 * lists of assets.
 */
#include "core/singletons/singleton.h"

#include "core/data_assets/notifiable_asset.h"
#include "core/singletons/abstract_singleton.h"
#include "core/singletons/asset_list.h"
#include "core/singletons/singleton_asset.h"
#include "core_fixture.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace core::test {

struct Manager final : Singleton<Manager> {};

struct EagerManager final : Singleton<EagerManager> {
  // Set in the constructor because AddComponent on an active object leaves no later moment to set
  // it before the component wakes.
  EagerManager() { _initializeOnAwake = true; }
};

struct Settings final : SingletonAsset<Settings> {
  bool parentSetAtCreation = false;
  int frames = 0;
  void OnProxyCreated() override {
    BehaviourProxy* proxy = Behaviour();
    // Stored as a flag because it must describe the moment of this call; a check made later in the
    // test could not tell when Parent was set. A null proxy counts as false.
    parentSetAtCreation = proxy && proxy->Parent.Get() == this;
  }
  void OnProxyFrame() override { ++frames; }
};

struct Service final : AbstractSingleton<Service> {
  int initializations = 0;
  void Initialize() override { ++initializations; }
  bool GetDontDestroy() const override { return true; }
};

// Records its lifecycle calls in a vector shared with other journals, so that their relative order
// shows. Each hook dereferences `calls` unchecked, so it must be set before a notifier gets the
// asset.
struct Journal final : NotifiableAsset {
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void OnAwake() override { calls->push_back("awake " + name); }
  void OnStart() override { calls->push_back("start " + name); }
  void OnQuit() override { calls->push_back("quit " + name); }
  void OnResetValues() override { calls->push_back("reset " + name); }
};

struct ShelfList final : AssetList<engine::DataAsset> {
  // Naming the base here is what lets IsA() recognise a ShelfList when the plain list type is
  // asked for.
  static void Describe(engine::TypeBuilder<ShelfList>& type) { type.Base<AssetList<engine::DataAsset>>(); }
};

namespace {

using SingletonTest = CoreTest;

// Being kept is judged by the scene that holds the object: only the persistent scene counts.
bool IsKept(engine::World& world, engine::Component& component) {
  return component.GetSceneObject().GetScene() == &world.PersistentScene();
}

TEST_F(SingletonTest, AMissingManagerIsMadeOnceAndKeptAcrossLoads) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSceneObject().GetName(), "Manager");
  EXPECT_TRUE(IsKept(world, *first));
  EXPECT_EQ(Manager::Instance(), first);
  world.ReplaceActiveScene("Next");
  EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, APlacedManagerIsFoundButDiesWithItsSceneAndIsNotReplaced) {
  Manager* placed = world.CreateSceneObject("Placed")->AddComponent<Manager>();
  Manager* duplicate = world.CreateSceneObject("Duplicate")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_FALSE(IsKept(world, *placed));
  world.Destroy(&duplicate->GetSceneObject(), true);
  EXPECT_EQ(Manager::Instance(), placed);  // still registered and alive
  world.ReplaceActiveScene("Next");
  // The placed manager died with its scene, and Instance() now gives null rather than making a
  // substitute. Only after ResetInstance() does it create one again.
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager::ResetInstance();
  EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, AManagerThatInitializesOnAwakeRegistersAndStaysAcrossLoads) {
  EagerManager* placed = world.CreateSceneObject("Placed")->AddComponent<EagerManager>();
  // No Instance() call has happened yet, so waking alone moved the object to the persistent scene.
  EXPECT_TRUE(IsKept(world, *placed));
  world.ReplaceActiveScene("Next");
  EXPECT_EQ(EagerManager::Instance(), placed);
}

TEST_F(SingletonTest, SingletonAssetsTakeTheFirstOfSeveralOrMakeOne) {
  engine::Register<BehaviourAsset>();
  engine::Register<SingletonAsset<Settings>>();
  engine::Register<Settings>();
  Settings* a = world.Adopt(std::make_unique<Settings>(), &engine::TypeOf<Settings>());
  Settings* b = world.Adopt(std::make_unique<Settings>(), &engine::TypeOf<Settings>());
  std::vector<std::string> folders;
  // The order of the returned list matters: `a` comes first and is therefore the instance expected
  // below. Each lookup also records its folder.
  world.Get<engine::ResourceFolders>().loader = [&](const std::string& folder, const engine::TypeInfo&) {
    folders.push_back(folder);
    return std::vector<engine::Ref<engine::DataAsset>>{a, b};
  };
  engine::LogCapture log;
  EXPECT_EQ(Settings::Instance(), a);
  EXPECT_EQ(Settings::Instance(), a);
  // Two Instance() calls led to a single folder lookup, so the second was answered from the
  // remembered instance. The error about duplicates is likewise logged once.
  EXPECT_EQ(folders, std::vector<std::string>{"Vellmark"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // The doubled s is right: the message adds an s to the type name Settings.
  EXPECT_TRUE(log.Contains("Found multiple Settingss on the resources folder."));
  EXPECT_TRUE(a->parentSetAtCreation);
  Frames(2);
  EXPECT_EQ(a->frames, 2);

  world.Get<engine::ResourceFolders>().loader = [](const std::string&, const engine::TypeInfo&) {
    return std::vector<engine::Ref<engine::DataAsset>>{};
  };
  // Without this reset, Instance() would go on returning `a` and the empty loader would not be
  // consulted.
  Settings::ResetInstance();
  log.Clear();
  Settings* made = Settings::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, a);
  EXPECT_TRUE(log.Contains("Could not find a Settings on the resources folder. It was created at runtime",
                           engine::LogLevel::Error));
}

TEST_F(SingletonTest, AbstractSingletonsInitializeOnceAndRemoveLaterDuplicates) {
  Service* service = Service::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->initializations, 1);
  EXPECT_EQ(Service::Instance(), service);
  EXPECT_EQ(service->initializations, 1);
  EXPECT_TRUE(IsKept(world, *service));

  engine::SceneObject* other = world.CreateSceneObject("Other");
  // A Ref turns false once its object is destroyed, which a raw pointer could not report.
  engine::Ref<engine::SceneObject> otherRef(other);
  other->AddComponent<Service>();
  Frames(1);
  // The duplicate takes its whole scene object with it, unlike the second AssetNotifier further
  // down, which leaves its object in place.
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(Service::Instance(), service);
}

TEST_F(SingletonTest, TheFirstNotifierResetsAndWakesEachAssetInTurn) {
  std::vector<std::string> calls;
  Journal* one = world.Adopt(std::make_unique<Journal>(), nullptr);
  Journal* two = world.Adopt(std::make_unique<Journal>(), nullptr);
  one->calls = two->calls = &calls;
  one->name = "1";
  two->name = "2";
  engine::SceneObject* object = world.CreateSceneObject("Notifier");
  // The asset list and the reset flag must be filled in before the notifier wakes, so the object
  // stays inactive until then.
  object->SetActive(false);
  AssetNotifier* notifier = object->AddComponent<AssetNotifier>();
  notifier->_assets = {one, two};
  notifier->_resetValuesOnAwake = true;
  object->SetActive(true);
  // Each asset is reset and woken before the next one is touched; the resets do not all come
  // first. This happens within SetActive, before any frame has run.
  EXPECT_EQ(calls, (std::vector<std::string>{"reset 1", "awake 1", "reset 2", "awake 2"}));

  engine::SceneObject* later = world.CreateSceneObject("Later");
  engine::Ref<AssetNotifier> second(later->AddComponent<AssetNotifier>());
  engine::Ref<engine::SceneObject> laterRef(later);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(laterRef);
  EXPECT_EQ(AssetNotifier::Instance(), notifier);
  world.Quit();
  // The frame run above added both starts and Quit() added both quits, again in list order.
  EXPECT_EQ(calls, (std::vector<std::string>{"reset 1", "awake 1", "reset 2", "awake 2", "start 1", "start 2",
                                             "quit 1", "quit 2"}));
}

TEST_F(SingletonTest, AnAssetListFindsTheStoredListOfItsSubclass) {
  using List = AssetList<engine::DataAsset>;
  engine::Register<SingletonAsset<List>>();
  engine::Register<List>();
  const engine::TypeInfo& shelfType = engine::Register<ShelfList>();
  ASSERT_NE(engine::TypeOf<List>().FindField("_objects"), nullptr);
  ShelfList* shelf = world.Adopt(std::make_unique<ShelfList>(), &shelfType);
  // Answers by requested type: the shelf is returned whenever ShelfList is or derives from that
  // type. A request for the base list therefore yields the subclass asset.
  world.Get<engine::ResourceFolders>().loader = [&](const std::string&, const engine::TypeInfo& type) {
    return shelfType.IsA(type) ? std::vector<engine::Ref<engine::DataAsset>>{shelf}
                               : std::vector<engine::Ref<engine::DataAsset>>{};
  };
  EXPECT_EQ(List::Instance(), shelf);
  EXPECT_TRUE(List::Instance()->GetObjects().empty());
}

TEST(AssetListTest, ContainsAnyStringChecksOrdinalSubstrings) {
  using List = AssetList<engine::DataAsset>;
  // One matching entry is enough: "Win" is absent but "Shop" is found. Case counts, and an empty
  // list of strings matches nothing.
  EXPECT_TRUE(List::ContainsAnyString("PopupShop", {"Win", "Shop"}));
  EXPECT_FALSE(List::ContainsAnyString("PopupShop", {"shop"}));
  EXPECT_FALSE(List::ContainsAnyString("PopupShop", {}));
}

}  // namespace
}  // namespace core::test
