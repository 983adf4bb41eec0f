/*
 * Tests the start-up of self-creating services and the window that shows their failures.
 * CreateInstances makes or finds an object for each service that wants one and calls Initialize;
 * OnLaunch follows a frame later for those that succeeded. Exceptions are collected as messages,
 * and a log window is opened only if there are some. Three extra services, switched on per world,
 * provide the failures and a trace of the calls. The remaining tests cover singletons, templates
 * and the window's text handling.
 */
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/device/clipboard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "general/auto_references.h"
#include "general/gui_logs.h"
#include "general/object_pool.h"
#include "general/performance_analytics.h"
#include "general/self_instancing_templates.h"
#include "general/version_handler.h"
#include "general_test.h"

namespace general::testing {

// Test services take part only in the worlds that switch them on, so other tests' start-ups
// see the real six alone.
struct TestServices {
  bool enabled = false;
  std::vector<std::string> trace;
};
// The switch and the trace belong to the current world, so each test's new world starts with the
// services off and an empty trace.
TestServices& Switch() {
  return engine::World::Current().Get<TestServices>();
}

// Throws an engine exception. Its OnLaunch leaves a mark that must never appear in the trace,
// since Initialize fails.
class ThrowingServiceA : public SelfInstancingComponent {
 public:
  bool ShouldCreateSelfInstanceAutomatically() const override { return Switch().enabled; }
  void Initialize() override { throw engine::DataError("A broke"); }
  void OnLaunch() override { Switch().trace.push_back("A.OnLaunch"); }
  static void Describe(engine::TypeBuilder<ThrowingServiceA>& type) { type.Base<SelfInstancingComponent>(); }
};

// Throws a standard exception instead, so the collector has to catch more than the engine's own
// errors. It is described with SelfInstancingComponent as its base, although in C++ it derives
// from service A.
class ThrowingServiceB : public ThrowingServiceA {
 public:
  void Initialize() override { throw std::runtime_error("B broke"); }
  static void Describe(engine::TypeBuilder<ThrowingServiceB>& type) { type.Base<SelfInstancingComponent>(); }
};

class TracingService : public ComponentSingleton<TracingService> {
 public:
  bool ShouldCreateSelfInstanceAutomatically() const override { return Switch().enabled; }
  void Initialize() override {
    // The base call makes this object the one that Instance() returns. The trace entry comes after
    // it, so the entry means that registration went through.
    ComponentSingleton::Initialize();
    Switch().trace.push_back("Traced.Initialize");
  }
  void OnLaunch() override {
    // The frame number is part of the entry, which lets a test check when the launch happened and
    // not merely that it did.
    Switch().trace.push_back("Traced.OnLaunch@" + std::to_string(GetWorld().Time().frameCount));
  }
  static void Describe(engine::TypeBuilder<TracingService>& type) { type.Base<SelfInstancingComponent>(); }
};

class StartupTest : public GeneralTest {
 protected:
  StartupTest() {
    engine::Register<ThrowingServiceA>();
    engine::Register<ThrowingServiceB>();
    engine::Register<TracingService>();
  }
  static int CountNamed(const std::string& name) {
    int count = 0;
    // Only root objects are looked at. The comparison adds 1 for a match and 0 otherwise.
    for (engine::SceneObject* root : engine::World::Current().AllRoots()) count += root->GetName() == name;
    return count;
  }
};

TEST_F(StartupTest, TheSixServicesStartInOrderAndNoLogWindowWithoutFailures) {
  SelfInstancingComponent::CreateInstances();
  std::vector<std::string> names;
  for (engine::SceneObject* root : world.AllRoots()) names.push_back(root->GetName());
  std::vector<std::string> expected = {
      "ObjectPool",           "VersionHandler", "TutorialSystemController", "AutoReferencesManager",
      "PerformanceAnalytics", "Tooltips"};
  // The comparison covers the order as well as the names, and any extra root object would break
  // it.
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(ObjectPool::Instance());
  EXPECT_TRUE(VersionHandler::Instance());
  EXPECT_TRUE(PerformanceAnalytics::Instance());
  EXPECT_EQ(CountNamed("GUI Logs Output"), 0);
  EXPECT_TRUE(SelfInstancingComponent::PreloadLogs()->empty());
}

TEST_F(StartupTest, FailingServicesAreCollectedInOrderWhileTheOthersGoOn) {
  Switch().enabled = true;
  SelfInstancingComponent::CreateInstances();
  LogList logs = SelfInstancingComponent::PreloadLogs();
  ASSERT_EQ(logs->size(), 2u);
  EXPECT_NE((*logs)[0].find("engine::DataError: A broke"), std::string::npos) << (*logs)[0];
  // A message names the exception type and also the service and method it came from, so the
  // failing service can be told from the log alone.
  EXPECT_NE((*logs)[0].find("ThrowingServiceA.Initialize"), std::string::npos) << (*logs)[0];
  EXPECT_NE((*logs)[1].find("B broke"), std::string::npos);
  // Straight after CreateInstances only Initialize has run; no launch may have happened yet.
  EXPECT_EQ(Switch().trace, std::vector<std::string>{"Traced.Initialize"});

  ASSERT_EQ(CountNamed("GUI Logs Output"), 1);
  GUILogs* window = nullptr;
  for (engine::SceneObject* root : world.AllRoots())
    if (root->GetName() == "GUI Logs Output") window = root->GetComponent<GUILogs>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetMessages(), logs);        // the window shows the collector's own list
  EXPECT_EQ(CountNamed("ThrowingServiceA"), 1);  // a service that throws keeps its object

  // Taken before any frame runs, so it is the number of the next frame.
  int launchFrame = world.Time().frameCount + 1;
  // The second frame would add another entry if a launch were repeated.
  Frames(2);
  // A failed Initialize gets no launch; the others launch once, one frame later.
  EXPECT_EQ(Switch().trace, (std::vector<std::string>{"Traced.Initialize",
                                                      "Traced.OnLaunch@" + std::to_string(launchFrame)}));
  EXPECT_TRUE(PerformanceAnalytics::Instance());
}

TEST_F(StartupTest, AServiceAlreadyInTheSceneIsInitializedNotDuplicated) {
  Switch().enabled = true;
  engine::SceneObject* placed = world.CreateSceneObject("Placed");
  TracingService* existing = placed->AddComponent<TracingService>();
  SelfInstancingComponent::CreateInstances();
  // The component placed beforehand becomes the instance. Its object keeps the name "Placed", so
  // finding no "TracingService" root shows that no second object was made.
  EXPECT_EQ(TracingService::Instance(), existing);
  EXPECT_EQ(CountNamed("TracingService"), 0);
}

TEST_F(StartupTest, ASecondSingletonIsRefusedAndDestroyed) {
  engine::LogCapture log;
  SelfInstancingComponent::CreateInstances();
  ObjectPool* first = ObjectPool::Instance();
  // Held as a Ref because that turns false once the object is destroyed, which a plain pointer
  // could not show.
  engine::Ref<engine::SceneObject> other = world.CreateSceneObject("Second");
  other->AddComponent<ObjectPool>()->Initialize();
  // The check for destruction comes after a frame, while the first pool has to remain the instance
  // throughout.
  Frames(1);
  EXPECT_EQ(ObjectPool::Instance(), first);
  EXPECT_FALSE(other);
  EXPECT_TRUE(log.Contains("Singleton general::ObjectPool already exists!", engine::LogLevel::Error));
}

TEST_F(StartupTest, TemplatesAreCopiedOnlyForServicesThatAskForThem) {
  EXPECT_EQ(ObjectPool::Instance(), nullptr);  // nothing before start-up
  SelfInstancingTemplates& templates = SelfInstancingTemplates::Instance();
  EXPECT_EQ(&templates, &SelfInstancingTemplates::Instance());  // one default instance
  int copies = 0;
  // The key is a dotted name, not a C++ one, and the single copy counted below shows that the
  // manager is looked up under it.
  templates.Set("Module.General.AutoReferences.AutoReferencesManager", [&copies] {
    ++copies;
    engine::SceneObject* root = engine::World::Current().CreateSceneObject("ManagerFromTemplate");
    root->AddComponent<AutoReferencesManager>();
    return root;
  });
  // This factory would yield no object at all. An "ObjectPool" root after start-up therefore
  // proves that the template was not used.
  templates.Set("general::ObjectPool", [] { return static_cast<engine::SceneObject*>(nullptr); });
  {
    engine::LogCapture log;
    // Add refuses a key that exists, whereas Set is the call used above to put templates in.
    templates.Add("general::ObjectPool", {});  // already there: reported, nothing replaced
    EXPECT_TRUE(log.Contains("An element with the same key already exists", engine::LogLevel::Error));
  }
  SelfInstancingComponent::CreateInstances();
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(CountNamed("ManagerFromTemplate"), 1);
  EXPECT_EQ(CountNamed("AutoReferencesManager"), 0);  // the plain object is gone
  EXPECT_EQ(CountNamed("ObjectPool"), 1);             // the pool asks for no template
}

TEST(GUILogsTest, SizesFollowTheScreenAndStayPositive) {
  struct Case {
    int w, h, size, maxLenght;
  } cases[] = {{1080, 1920, 39, 54}, {1920, 1080, 37, 102}, {1, 1, 1, 1}, {0, 0, 1, 1}, {10, 10, 1, 19}};
  for (const Case& c : cases) {
    GUILogs::Sizes sizes = GUILogs::ComputeSizes(c.w, c.h);
    EXPECT_EQ(sizes.size, c.size) << c.w << "x" << c.h;
    EXPECT_EQ(sizes.maxLenght, c.maxLenght) << c.w << "x" << c.h;
  }
}

TEST(GUILogsTest, WrapBreaksLinesAndRestartsAtLineFeeds) {
  // A break is inserted only when another character follows a full line, so "abc" stays whole. The
  // character that causes the break is not counted, which lets the second line hold four. A line
  // feed counts as one, so only "cd" fits after it in the second example.
  EXPECT_EQ(GUILogs::Wrap("abcdefgh", 3), "abc \ndefg \nh");
  EXPECT_EQ(GUILogs::Wrap("ab\ncdefg", 3), "ab\ncd \nefg");
  EXPECT_EQ(GUILogs::Wrap("abc", 3), "abc");
}

TEST_F(StartupTest, CopyAllPutsEveryMessageWithAnEmptyLineOnTheClipboard) {
  engine::Ref<engine::SceneObject> object = world.CreateSceneObject("Logs");
  GUILogs* logs = object->AddComponent<GUILogs>();
  logs->AddMessage("a");
  logs->AddMessage("b");
  logs->CopyAll();
  // Each message is followed by two line feeds, the last one included.
  EXPECT_EQ(engine::Clipboard::GetText(), "a\n\nb\n\n");
  logs->Close();
  Frames(1);
  // The window's whole object is gone one frame after Close, not just the component.
  EXPECT_FALSE(object);
}

}  // namespace general::testing
