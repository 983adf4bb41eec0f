/*
 * Runs asset references against a world whose store reads JSON files written by the tests:
 * loading, release, instantiation, failure, and the components that attach a loaded asset. A test
 * builds a reference, starts work on it, advances the world with Frames where the work needs time,
 * and then compares callbacks, handles and the reference's own state. Callbacks capture test
 * locals by reference, so those locals have to live until the work is finished. The order of
 * destruction is gathered in one list at namespace level, which the fixture empties before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/attach_asset_reference.h"
#include "core/assets/attach_audio_clip.h"
#include "core/assets/fast_asset_reference_serde.h"
#include "core/assets/fast_template_reference.h"
#include "core/data_fixture.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/source_path.h"

namespace core::test::references {

// Kept outside the components because they are gone by the time a test looks. The names are stored
// as copies for the same reason.
std::vector<std::string> g_destroyed;

// Records the order in which its objects are destroyed.
struct DestroyRecorder final : engine::Component {
  static void Describe(engine::TypeBuilder<DestroyRecorder>&) {}
  // Reads the name at destruction, so a name given after instantiation is the one that is
  // recorded.
  void OnOnDestroy() override { g_destroyed.push_back(GetSceneObject().GetName()); }
};

// A minimal data asset whose one number shows whether the right file was read.
struct Sprite final : engine::DataAsset {
  static void Describe(engine::TypeBuilder<Sprite>& type) {
    type.Base<engine::DataAsset>().Field("_size", &Sprite::_size);
  }
  int _size = 0;
};

// A component that holds references the way definitions and managers do.
struct Holder final : engine::Component {
  static void Describe(engine::TypeBuilder<Holder>& type) {
    type.Field("_template", &Holder::_template).Field("_sprite", &Holder::_sprite);
  }
  FastTemplateReference _template;
  FastAssetReference<Sprite> _sprite;
};

namespace {

using SceneRef = engine::Ref<engine::SceneObject>;

// Registers the types that the JSON refers to by name before a test reads any of it, then writes
// the two assets that most of the tests build on.
struct ReferencesTest : CoreDataTest {
  ReferencesTest() {
    engine::Register<DestroyRecorder>();
    engine::Register<Sprite>();
    engine::Register<AttachAssetReference<Sprite>>();
    engine::Register<Holder>();
    g_destroyed.clear();
    // Objects made from this template carry a recorder, so they report their own destruction.
    Write("templates/crate", R"({"components": [{"type": "DestroyRecorder"}]})");
    Write("sprites/star", R"({"type": "Sprite", "_size": 7})");
  }
  // Builds a reference that holds nothing but a path, so its asset has to come from the store.
  static FastTemplateReference Template(std::string path) {
    FastAssetReferenceSettings<engine::SceneObject> settings;
    settings._assetReference.path = std::move(path);
    return FastTemplateReference(settings);
  }
  // Used for the number of pending loads, which tells one shared load from several separate ones.
  engine::AssetStore& Store() { return world.Get<engine::AssetStore>(); }
};

// Reports through pointers because it finishes on a later frame than its caller, so both targets
// must outlive the task. The flag is set after the await whatever the result, so it turns true for
// a null result too. The handle is taken by value and therefore lives in the coroutine's own
// frame.
engine::Task<> AwaitInstance(FastTemplateReference::Handle handle, SceneRef* out, bool* resumed) {
  *out = co_await handle;
  *resumed = true;
}

// The routine counterpart of AwaitInstance: it is resumed once the handle completes and does not
// look at the result.
engine::Routine YieldUntilDone(FastTemplateReference::Handle handle, bool* resumed) {
  co_yield handle;
  *resumed = true;
}

// Calls made before the load finishes join it and get equal handles. A call made afterwards runs
// its callback before it returns.
TEST_F(ReferencesTest, WaitingLoadsShareOneStoreLoadAndLaterLoadsAnswerAtOnce) {
  FastTemplateReference reference = Template("templates/crate");
  engine::LogCapture log(false);
  std::vector<int> calls;
  std::vector<engine::SceneObject*> received;
  // Copies n but refers to the vectors, so the recorded numbers give the order in which the
  // callbacks ran.
  auto callback = [&](int n) {
    return engine::Unowned([&, n](engine::SceneObject* asset) {
      calls.push_back(n);
      received.push_back(asset);
    });
  };
  auto first = reference.LoadAsync(callback(1));
  auto second = reference.LoadAsync(callback(2));
  auto third = reference.LoadAsync(callback(3));
  EXPECT_EQ(Store().PendingCount(), 1u);
  EXPECT_TRUE(first == second && second == third);
  EXPECT_TRUE(reference.IsLoading());
  int starts = 0;
  // The comparison yields a bool, so a matching line adds one. Each of the three calls logs a
  // start although the store sees a single load.
  for (const auto& line : log.Lines())
    starts +=
        line.text.find("[FastAssetReference]: Start Load | AssetGUID = templates/crate") != std::string::npos;
  EXPECT_EQ(starts, 3);
  // No frame has passed yet, so the callbacks are merely queued.
  EXPECT_TRUE(calls.empty());

  Frames(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  ASSERT_NE(received[0], nullptr);
  EXPECT_TRUE(received[1] == received[0] && received[2] == received[0]);
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(first.GetResult(), received[0]);
  EXPECT_TRUE(reference.IsLoaded() && !reference.IsLoading());

  // Set only inside the callback. Finding it true with no frame in between proves that the
  // callback ran during the call and got the same asset.
  bool again = false;
  auto later =
      reference.LoadAsync(engine::Unowned([&](engine::SceneObject* asset) { again = asset == received[0]; }));
  EXPECT_TRUE(again);
  EXPECT_TRUE(later.IsDone());
  EXPECT_EQ(Store().PendingCount(), 0u);
  reference.LoadAsync();  // an empty callback is allowed
}

// The file is absent at first, so the first load ends with null. Its callback starts another load
// on the same reference, and that one must survive the completion of the first and keep its own
// callback.
TEST_F(ReferencesTest, FailedLoadLetsWaitersGoAndARetryFromItsCallbackKeepsItsCallback) {
  FastTemplateReference reference = Template("templates/later");
  engine::LogCapture log(false);
  engine::SceneObject* retried = nullptr;
  bool failedWithNull = false;
  auto failing = reference.LoadAsync(engine::Unowned([&](engine::SceneObject* asset) {
    failedWithNull = asset == nullptr;
    // Runs while the reference is still handing out the failure, so this new callback must not be
    // dropped together with the finished ones.
    reference.LoadAsync(engine::Unowned([&](engine::SceneObject* again) { retried = again; }));
  }));
  // Gives the failure up to three frames but stops at the first null. Further frames would let the
  // retry look for its file before it is written below.
  for (int i = 0; i < 3 && !failedWithNull; ++i) Frames(1);
  EXPECT_TRUE(failedWithNull);
  EXPECT_TRUE(failing.IsDone());
  // A failed load still completes its handle, with null as the result, so whoever waits on it can
  // go on.
  EXPECT_EQ(failing.GetResult(), nullptr);
  EXPECT_TRUE(log.Contains("[FastAssetReference]: Load Fail | message", engine::LogLevel::Error));
  EXPECT_TRUE(reference.IsLoading());  // the retry is a new load

  // Written only now, in time for the pending retry to find it.
  Write("templates/later", R"({"name": "Later"})");
  Frames(2);
  ASSERT_NE(retried, nullptr);
  EXPECT_EQ(retried->GetName(), "Later");
  EXPECT_TRUE(reference.IsLoaded());
}

// Both callbacks wait on one load. The first throws, which must neither keep the second from
// running nor leave the reference unloaded.
TEST_F(ReferencesTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  FastAssetReference<Sprite> reference;
  // The values are, in order, the path, whether an asset is held directly, and that asset, which
  // is absent here.
  reference.SetSettings({{"sprites/star"}, false, {}});
  engine::LogCapture log(false);
  int size = 0;
  reference.LoadAsync(engine::Unowned([](Sprite*) { throw std::runtime_error("boom"); }));
  reference.LoadAsync(engine::Unowned([&](Sprite* sprite) { size = sprite->_size; }));
  Frames(2);
  // 7 is the _size in sprites/star, so the second callback received the asset that was read.
  EXPECT_EQ(size, 7);
  EXPECT_TRUE(log.Contains("[FastAssetReference]: Invoke callback error = boom", engine::LogLevel::Error));
  EXPECT_TRUE(reference.IsLoaded());
  // Takes effect at once: the loaded state and the pointer are gone without a frame passing.
  reference.ReleaseAsset();
  EXPECT_FALSE(reference.IsLoaded());
  EXPECT_EQ(reference.GetLoadedAsset(), nullptr);
}

// The settings carry the object itself and an empty path. LoadAsync therefore answers within the
// call and leaves nothing pending in the store.
TEST_F(ReferencesTest, DirectlyHeldAssetIsServedWithoutTheStoreAndSurvivesRelease) {
  engine::SceneObject* held = world.CreateSceneObject("Held");
  FastTemplateReference reference(FastAssetReferenceSettings<engine::SceneObject>{{}, true, held});
  engine::SceneObject* got = nullptr;
  auto handle = reference.LoadAsync(engine::Unowned([&](engine::SceneObject* asset) { got = asset; }));
  EXPECT_EQ(got, held);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.GetResult(), held);
  EXPECT_TRUE(reference.IsLoaded());
  EXPECT_EQ(Store().PendingCount(), 0u);
  reference.ReleaseAsset();
  // The asset came with the settings and not from a load, so release leaves it readable.
  EXPECT_EQ(reference.GetLoadedAsset(), held);
}

// A load and two instantiations overlap on one reference. Repeated loads share a handle, but each
// instantiation needs its own because each makes a different object.
TEST_F(ReferencesTest, OverlappingInstantiationsEachCompleteTheirOwnHandle) {
  FastTemplateReference reference = Template("templates/crate");
  auto load = reference.LoadAsync();
  engine::SceneObject* firstMade = nullptr;
  engine::SceneObject* secondMade = nullptr;
  auto first = reference.InstantiateAsync(engine::Unowned([&](engine::SceneObject* o) { firstMade = o; }));
  // The position belongs to this request alone; if the two requests were mixed up, the position
  // check below would show it.
  auto second = reference.InstantiateAsync(engine::Vector3(1, 2, 3), engine::math::Identity(),
                                           engine::Unowned([&](engine::SceneObject* o) { secondMade = o; }));
  EXPECT_FALSE(first == second || first == load);
  Frames(2);
  ASSERT_TRUE(firstMade && secondMade);
  EXPECT_NE(firstMade, secondMade);
  EXPECT_EQ(first.GetResult(), firstMade);
  EXPECT_EQ(second.GetResult(), secondMade);
  EXPECT_EQ(second.GetResult()->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(load.GetResult(), reference.GetLoadedAsset());  // the prototype, not an instance
  // Counts the two instances; the loaded prototype is not among them.
  EXPECT_EQ(reference.GetAllInstantiated().size(), 2u);
}

// An instantiation callback is not called on failure, unlike a load callback, which receives null.
// The handle completes with null instead, and that is what lets the waiting task and routine go
// on.
TEST_F(ReferencesTest, FailedInstantiationCompletesItsHandleEmptyForTasksAndRoutines) {
  FastTemplateReference reference = Template("templates/none");
  engine::LogCapture log(false);
  bool called = false;
  auto handle = reference.InstantiateAsync(engine::Unowned([&](engine::SceneObject*) { called = true; }));
  // Starts out set, so finding it empty later shows that the await overwrote it.
  SceneRef awaited = world.CreateSceneObject("Placeholder");
  bool taskResumed = false;
  bool routineResumed = false;
  engine::Task<> task = AwaitInstance(handle, &awaited, &taskResumed);
  world.GetScheduler().Start(YieldUntilDone(handle, &routineResumed));
  Frames(3);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.GetResult(), nullptr);
  EXPECT_TRUE(taskResumed && routineResumed);
  EXPECT_TRUE(awaited.IsUnset() || !awaited);
  EXPECT_FALSE(called);
  // A failed asynchronous attempt leaves no entry, whereas a failed synchronous Instantiate does,
  // as a later test shows.
  EXPECT_TRUE(reference.GetAllInstantiated().empty());
  EXPECT_TRUE(
      log.Contains("[FastAssetReferenceGameObject]: Finish Instantiate | AssetGUID = templates/none | "
                   "Status = Failed"));
}

// Nothing is loaded beforehand, so the await has to span the load as well as the copying.
TEST_F(ReferencesTest, AwaitedInstantiationResumesWithItsInstance) {
  FastTemplateReference reference = Template("templates/crate");
  SceneRef awaited;
  bool resumed = false;
  engine::Task<> task = AwaitInstance(reference.InstantiateAsync(), &awaited, &resumed);
  EXPECT_FALSE(resumed);
  Frames(3);
  EXPECT_TRUE(resumed);
  ASSERT_TRUE(awaited);
  EXPECT_EQ(awaited.Get(), reference.GetLastInstantiated());
}

// With the template loaded, InstantiateAsync finishes before it returns. ReleaseAsset then
// destroys the tracked instances in reverse order of creation.
TEST_F(ReferencesTest, LoadedTemplateCopiesAtOnceAndReleaseTakesOnlyTrackedOnesLastFirst) {
  FastTemplateReference reference = Template("templates/crate");
  reference.LoadAsync();
  Frames(2);
  engine::SceneObject* parent = world.CreateSceneObject("Parent");
  std::vector<SceneRef> made;
  for (const char* name : {"A", "B", "C"}) {
    bool called = false;
    auto handle = reference.InstantiateAsync(&parent->GetTransform(),
                                             engine::Unowned([&](engine::SceneObject*) { called = true; }));
    ASSERT_TRUE(handle.IsDone() && called);
    // DestroyRecorder reads the name when the object dies, so this is what produces the C, B, A
    // below.
    handle.GetResult()->SetName(name);
    made.push_back(handle.GetResult());
    EXPECT_EQ(handle.GetResult()->GetTransform().GetParent(), &parent->GetTransform());
    EXPECT_TRUE(handle.GetResult()->IsActiveInHierarchy());
  }
  // With the template loaded, the synchronous Instantiate returns a copy that is not tracked: the
  // count stays at 3 and release spares the object.
  SceneRef untracked = reference.Instantiate(&parent->GetTransform());
  EXPECT_EQ(reference.GetAllInstantiated().size(), 3u);

  reference.ReleaseAsset();
  // Gives the destruction a frame to take effect before the record is read.
  Frames(1);
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_TRUE(untracked);
  EXPECT_FALSE(reference.IsLoaded());
  EXPECT_EQ(reference.GetAllInstantiated().size(), 3u);  // entries stay, reading as empty
  // The last entry was C, which is destroyed, so it reads as null and not as a dangling pointer.
  EXPECT_EQ(reference.GetLastInstantiated(), nullptr);
}

// With no load beforehand the synchronous call does track its instance, so ReleaseAsset destroys
// it.
TEST_F(ReferencesTest, SynchronousInstantiationTracksStoreInstancesAndFailures) {
  FastTemplateReference reference = Template("templates/crate");
  SceneRef made = reference.Instantiate();
  ASSERT_TRUE(made);
  EXPECT_EQ(reference.GetLastInstantiated(), made.Get());
  reference.ReleaseAsset();
  Frames(1);
  EXPECT_FALSE(made);

  engine::LogCapture log(false);
  FastTemplateReference missing = Template("templates/none");
  EXPECT_EQ(missing.Instantiate(), nullptr);
  // The failed attempt counts as an entry, so this size is not the number of living instances.
  EXPECT_EQ(missing.GetAllInstantiated().size(), 1u);
}

// A reference read from JSON knows its path but loads nothing until asked. Copying the component
// carries over the path and not the loaded state, so the copy has to load for itself.
TEST_F(ReferencesTest, ReferencesReadFromDataStartIdleAndCopiesKeepTheirSettings) {
  Write("templates/holder", R"({"components": [{"type": "Holder",
      "_template": {"_assetReference": "templates/crate"},
      "_sprite": {"_assetReference": "sprites/star"}}]})");
  engine::LogCapture log(false);
  engine::SceneObject* object = engine::InstantiateTemplate(world, "templates/holder");
  auto* holder = object->GetComponent<Holder>();
  EXPECT_TRUE(holder->_template.IsExist() && holder->_sprite.IsExist());
  EXPECT_FALSE(holder->_template.IsLoaded() || holder->_template.IsLoading());
  int size = 0;
  // -1 would mean that the callback got null, and 0 that it has not run, so a failing check tells
  // the two apart.
  holder->_sprite.LoadAsync(engine::Unowned([&](Sprite* sprite) { size = sprite ? sprite->_size : -1; }));
  Frames(2);
  EXPECT_EQ(size, 7);

  auto* copy = engine::Instantiate(*object)->GetComponent<Holder>();
  EXPECT_EQ(copy->_sprite.GetAssetReference().path, "sprites/star");
  EXPECT_FALSE(copy->_sprite.IsLoaded());

  FastTemplateReference unset;
  EXPECT_FALSE(unset.IsExist());
  unset.ReleaseAsset();  // not configured: nothing happens
}

// With _attachOnStart set, the component loads the sprite without being called. ReleaseAsset
// leaves its operation invalid.
TEST_F(ReferencesTest, AttachAssetReferenceLoadsAtStartAndGivesItBack) {
  // The registered name of a class template's instance is asked for and spliced into the JSON, so
  // the test does not depend on how it is spelled.
  const std::string& type = engine::TypeOf<AttachAssetReference<Sprite>>().fullName;
  Write("templates/attach", R"({"components": [{"type": ")" + type +
                                R"(", "_assetToAttach": "sprites/star", "_attachOnStart": true}]})");
  engine::SceneObject* object = engine::InstantiateTemplate(world, "templates/attach");
  Frames(3);
  auto* attach = object->GetComponent<AttachAssetReference<Sprite>>();
  ASSERT_NE(attach->GetAsyncOperation().GetResult<Sprite>(), nullptr);
  EXPECT_EQ(attach->GetAsyncOperation().GetResult<Sprite>()->_size, 7);
  attach->ReleaseAsset();
  EXPECT_FALSE(attach->GetAsyncOperation().IsValid());
}

// The clip has to be on the source after a single frame, and release has to take it off again. The
// path "." makes the component use the AudioSource on its own object.
TEST_F(ReferencesTest, TheSoundMemberPutsTheLoadedClipOnItsSourceAndTakesItBack) {
  // The _file of a clip is relative to this folder, so it has to be set before the clip is loaded.
  world.Get<engine::AudioDataFolder>().root = root;
  // copy_file does not create directories, so the target folder must exist first.
  std::filesystem::create_directories(root / "audio");
  std::filesystem::copy_file(test_support::SourcePath("data/audio/click.wav"), root / "audio/click.wav");
  Write("audio/click", R"({"type": "AudioClip", "_file": "audio/click.wav"})");
  Write("templates/speaker", R"({"components": [{"type": "AudioSource"},
    {"type": "AttachAssetReferenceAudioClipToAudioSource", "_assetToAttach": "audio/click", "_attachOnStart": true,
     "_audioSource": "."}]})");
  engine::SceneObject* speaker = engine::InstantiateTemplate(world, "templates/speaker");
  Frames(1);
  auto* source = speaker->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(source->GetClip());  // waited for at start, not a frame later
  EXPECT_GT(source->GetClip()->GetSamples().size(), 0u);
  speaker->GetComponent<AttachAssetReferenceAudioClipToAudioSource>()->ReleaseAsset();
  EXPECT_FALSE(source->GetClip());
}

}  // namespace
}  // namespace core::test::references
