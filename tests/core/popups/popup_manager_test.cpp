/*
 * Drives the popup manager through bus events and direct calls, and checks what it reports, what
 * it tracks by name and what is left in the scene. An ordinary show is asynchronous: the popup is
 * first opening, then opened, and the tests run frames until the state they need is reached.
 * Closing unregisters a popup at once, but its object can live on while a close tween plays. Most
 * checks therefore look at the manager's registry, its open and close events and the object's
 * lifetime separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/popups/popup_fixture.h"
#include "core/tweens/tweener.h"
#include "engine/base/log.h"

namespace core::test {
namespace {

// What the manager reported; the lists outlive the test body, as the world does.
struct Recorder {
  // The listeners hold their own shared pointers to these lists, so an event raised after the
  // Recorder is gone still writes to live memory.
  std::shared_ptr<std::vector<std::string>> openedList = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> closedList = std::make_shared<std::vector<std::string>>();
  // These references are bound from the pointers above, so the pointers must be declared first.
  std::vector<std::string>& opened = *openedList;
  std::vector<std::string>& closed = *closedList;
  // Has to be called before the popups of interest are shown, since earlier events are not
  // replayed.
  void Follow(PopupUIManager& manager) {
    manager.OnPopupOpened.AddListener(
        engine::Unowned([list = openedList](engine::Ref<PopupUI> p) { list->push_back(p->GetPopupName()); }));
    manager.OnPopupClosed.AddListener(
        engine::Unowned([list = closedList](engine::Ref<PopupUI> p) { list->push_back(p->GetPopupName()); }));
  }
};

TEST_F(PopupTest, NamesComeFromTheEnumerationMembers) {
  PopupInfo info;
  info._popupType = PopupInfo::PopupTypes::CustomPopup;
  info._customPopupName = CustomPopupNames::WardrobePopup;
  EXPECT_EQ(info.GetPopupName(), "WardrobePopup");
  info._popupType = PopupInfo::PopupTypes::DefaultPopup;
  info._defaultPopupName = DefaultPopupNames::PlayerLosePopup;
  EXPECT_EQ(info.GetPopupName(), "PlayerLosePopup");
  // A type value that matches neither kind of popup yields an empty name instead of one of the
  // names set above.
  info._popupType = static_cast<PopupInfo::PopupTypes>(7);
  EXPECT_EQ(info.GetPopupName(), "");

  engine::LogCapture log;
  EXPECT_EQ(PopupInfoList::Get()->GetPopupInfoByName("NoSuchPopup"), nullptr);
  EXPECT_TRUE(log.Contains("[PopupInfoList]: No such popup in popups list | Popup name = NoSuchPopup"));
}

TEST_F(PopupTest, AsyncShowOpensOnceAndReinitializesTheOpenPopup) {
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  Show("SettingsPopup");
  // The event returns before the popup exists, so the name is in the opening state and not yet in
  // the opened one.
  EXPECT_TRUE(manager.IsPopupOpening("SettingsPopup"));
  EXPECT_FALSE(manager.IsPopupOpened("SettingsPopup"));
  ASSERT_TRUE(FramesUntil([&] { return manager.IsPopupOpened("SettingsPopup"); }));
  EXPECT_FALSE(manager.IsPopupOpening("SettingsPopup"));
  PopupUI* popup = manager.GetPopup("SettingsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetTransform().GetParent(), &manager.GetOverlayCanvas()->GetTransform());

  int initialized = 0;
  popup->OnPopupInitialized.AddListener(engine::Unowned([&](engine::Ref<PopupUI>) { ++initialized; }));
  // Showing an open popup asynchronously initializes the same instance again but adds no second
  // opened event. The instant show further down does add one, which takes the list from one entry
  // to two.
  Show("SettingsPopup");
  Frames(3);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(manager.GetPopup("SettingsPopup"), popup);
  EXPECT_EQ(events.opened, std::vector<std::string>{"SettingsPopup"});

  // An instant show of the open popup re-initializes it and reports it opened again.
  EventController::Invoke(DefaultEventMessage::ShowPopupByNameInstantly, std::string("SettingsPopup"),
                          BusArguments{});
  EXPECT_EQ(initialized, 2);
  EXPECT_EQ(events.opened.size(), 2u);

  Close("SettingsPopup");
  // The second close finds nothing open, so a single closed event is expected.
  Close("SettingsPopup");
  EXPECT_FALSE(manager.IsPopupOpened("SettingsPopup"));
  EXPECT_EQ(events.closed, std::vector<std::string>{"SettingsPopup"});
}

// A close that arrives during loading is neither lost nor treated as a cancel: the popup is first
// reported opened, then closed.
TEST_F(PopupTest, CloseWhileOpeningClosesOnceOpened) {
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  Show("SettingsPopup");
  Close("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return !events.closed.empty(); }));
  EXPECT_EQ(events.opened, std::vector<std::string>{"SettingsPopup"});
  EXPECT_FALSE(manager.IsPopupOpened("SettingsPopup"));
}

TEST_F(PopupTest, TwoAsyncRequestsLeaveOnePopup) {
  PopupUIManager& manager = LoadManager();
  Show("SettingsPopup");
  Show("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return !manager.IsPopupOpening("SettingsPopup"); }));
  // Extra frames give a late second instance time to appear under the canvas before the children
  // are counted.
  Frames(2);
  EXPECT_EQ(manager.GetOverlayCanvas()->GetTransform().GetChildCount(), 1);
}

// Stackable popups can exist several times under one name, so the manager keeps no entry for them.
// A close by name leaves all three in place, and each has to be closed through its own component.
TEST_F(PopupTest, StackablePopupsAreNotTracked) {
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  for (int i = 0; i < 3; ++i) Show("MessagePopup");
  ASSERT_TRUE(FramesUntil([&] { return events.opened.size() == 3; }));
  EXPECT_FALSE(manager.IsPopupOpened("MessagePopup"));
  EXPECT_FALSE(manager.IsPopupOpening("MessagePopup"));
  Close("MessagePopup");
  Frames(2);
  engine::Transform& overlay = manager.GetOverlayCanvas()->GetTransform();
  ASSERT_EQ(overlay.GetChildCount(), 3);
  std::vector<PopupUI*> popups;
  // The popups are gathered before any is closed, so the child indices cannot shift while the loop
  // is running.
  for (int i = 0; i < 3; ++i) popups.push_back(overlay.GetChild(i)->GetSceneObject().GetComponent<PopupUI>());
  for (PopupUI* popup : popups) popup->ClosePopup();
  EXPECT_EQ(events.closed.size(), 3u);
  Frames(1);
  EXPECT_EQ(overlay.GetChildCount(), 0);
}

// The first entry fails to open and must not block the queue. The second then opens, and the third
// stays queued until the second closes.
TEST_F(PopupTest, QueueOpensOneAtATimeAndSkipsAMissingTemplate) {
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  engine::LogCapture log;
  Queue("ShopCurrencyPopup");  // its template does not exist
  Queue("SettingsPopup");
  Queue("PausePopup");
  EXPECT_TRUE(manager.IsPopupInQueue("PausePopup"));
  bool waited = false;
  // The manager and the flag are passed as parameters because the lambda object is a temporary:
  // the coroutine outlives it, so captures would dangle, while the parameters are kept in the
  // coroutine frame. The task is held in a local so that it stays alive while frames run.
  engine::Task<> wait = [](PopupUIManager& m, bool& done) -> engine::Task<> {
    co_await m.WaitForPopupClose("ShopCurrencyPopup");
    done = true;
  }(manager, waited);
  ASSERT_TRUE(FramesUntil(
      [&] { return manager.IsPopupOpened("SettingsPopup") && manager.GetPopup("SettingsPopup"); }));
  // Waiting for the close of a popup that never managed to open completes as well.
  EXPECT_TRUE(waited);
  EXPECT_TRUE(log.Contains("[PopupUIManager]: Failed to open popup | Popup name = ShopCurrencyPopup"));
  // Ten idle frames show that time alone does not advance the queue while a popup is open.
  Frames(10);
  EXPECT_EQ(events.opened, std::vector<std::string>{"SettingsPopup"});
  EXPECT_TRUE(manager.IsPopupInQueue("PausePopup"));

  Close("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("PausePopup") != nullptr; }));
  EXPECT_EQ(events.opened, (std::vector<std::string>{"SettingsPopup", "PausePopup"}));
  EXPECT_FALSE(manager.IsPopupInQueue("PausePopup"));
}

TEST_F(PopupTest, CloseTweenPlaysBeforeTheRelease) {
  PopupUIManager& manager = LoadManager();
  Show("PausePopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("PausePopup") != nullptr; }));
  PopupUI* popup = manager.GetPopup("PausePopup");
  // The reference becomes false once the object is destroyed, which the raw popup pointer could
  // not tell.
  engine::Ref<engine::SceneObject> object(&popup->GetSceneObject());
  EXPECT_LT(popup->GetTransform().GetLocalScale().x, 1.0f);  // still scaling in
  Frames(10);
  EXPECT_FLOAT_EQ(popup->GetTransform().GetLocalScale().x, 1.0f);

  int closes = 0;
  popup->OnPopupClose.AddListener(engine::Unowned([&](engine::Ref<PopupUI>) { ++closes; }));
  popup->ClosePopup();
  // A second close during the tween is ignored, so the close event is raised once. The manager
  // already reports the popup as not opened, although its object is still there.
  popup->ClosePopup();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager.IsPopupOpened("PausePopup"));
  Frames(2);
  EXPECT_TRUE(object);  // the close tween is still playing
  ASSERT_TRUE(FramesUntil([&] { return !object; }, 20));
}

// Release must not depend on the close tween finishing normally. The first half stops the tween
// while it plays, and the second leaves it with nothing to animate. Both allow only five frames
// for the object to go.
TEST_F(PopupTest, KilledOrTargetlessCloseTweenStillReleases) {
  PopupUIManager& manager = LoadManager();
  Show("PausePopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("PausePopup") != nullptr; }));
  PopupUI* popup = manager.GetPopup("PausePopup");
  engine::Ref<engine::SceneObject> object(&popup->GetSceneObject());
  Tweener* tweener = popup->GetSceneObject().GetComponent<Tweener>();
  popup->ClosePopup();
  tweener->StopTweens(false);
  ASSERT_TRUE(FramesUntil([&] { return !object; }, 5));

  Show("PausePopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("PausePopup") != nullptr; }));
  popup = manager.GetPopup("PausePopup");
  // The reference now follows the second instance; the first has already been destroyed.
  object = &popup->GetSceneObject();
  // Index 1 is the tween that the pause template lists under _tweenIndexesOnClose.
  TweenInfo& close = popup->GetSceneObject().GetComponent<Tweener>()->GetTweenInfos()[1];
  close._useSelfTransform = false;
  close._transformObjects.clear();
  popup->ClosePopup();
  ASSERT_TRUE(FramesUntil([&] { return !object; }, 5));
}

// The LevelsListPopup descriptor asks for the overlay canvas to be disabled and names
// CurrencyPopup for deactivation. Closing the popup must undo both.
TEST_F(PopupTest, ScreenSpacePopupHidesTheOverlayAndListedPopups) {
  PopupUIManager& manager = LoadManager();
  Show("CurrencyPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("CurrencyPopup") != nullptr; }));
  PopupUI* currency = manager.GetPopup("CurrencyPopup");
  EventController::Invoke(DefaultEventMessage::ShowPopupByNameInstantly, std::string("LevelsListPopup"),
                          BusArguments{});
  // An instant show makes the popup available as soon as the event returns, so no frames are run
  // here.
  PopupUI* shop = manager.GetPopup("LevelsListPopup");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetTransform().GetParent(), &manager.GetScreenSpaceCanvas()->GetTransform());
  EXPECT_FALSE(manager.GetOverlayCanvas()->IsEnabled());
  EXPECT_FALSE(currency->GetSceneObject().IsActiveSelf());
  shop->ClosePopup();
  EXPECT_TRUE(manager.GetOverlayCanvas()->IsEnabled());
  EXPECT_TRUE(currency->GetSceneObject().IsActiveSelf());
}

// A popup that closes itself when it is hidden leaves the manager's registry while the rules
// walk it.
TEST_F(PopupTest, APopupClosingItselfWhenHiddenLeavesTheRulesSound) {
  Write("templates/shy", R"({"components": [{"type": "PopupUI"},
    {"type": "LifecycleEventCallbacks", "_onDisabled": [{"target": ".", "type": "PopupUI", "call": "ClosePopup"}]}]})");
  // Replaces the fixture's currency descriptor, and so must come before LoadManager.
  Info("currency", "CurrencyPopup", "templates/shy");
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  Show("CurrencyPopup");
  // SettingsPopup is not on the list of popups to deactivate. It serves as a second registered
  // popup that must stay active after the first one drops out.
  Show("SettingsPopup");
  ASSERT_TRUE(
      FramesUntil([&] { return manager.GetPopup("CurrencyPopup") && manager.GetPopup("SettingsPopup"); }));
  EventController::Invoke(DefaultEventMessage::ShowPopupByNameInstantly, std::string("LevelsListPopup"),
                          BusArguments{});
  EXPECT_FALSE(manager.IsPopupOpened("CurrencyPopup"));
  EXPECT_TRUE(manager.IsPopupOpened("LevelsListPopup"));
  EXPECT_TRUE(manager.GetPopup("SettingsPopup")->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(events.closed, std::vector<std::string>{"CurrencyPopup"});
}

TEST_F(PopupTest, DestroyedPopupIsForgotten) {
  PopupUIManager& manager = LoadManager();
  Recorder events;
  events.Follow(manager);
  Show("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("SettingsPopup") != nullptr; }));
  // The object is destroyed without going through ClosePopup, yet the manager must still report
  // the close and drop the name.
  world.Destroy(&manager.GetPopup("SettingsPopup")->GetSceneObject());
  Frames(1);
  EXPECT_EQ(events.closed, std::vector<std::string>{"SettingsPopup"});
  EXPECT_FALSE(manager.IsPopupOpened("SettingsPopup"));
}

TEST_F(PopupTest, ListenersCallBackOnceClosed) {
  PopupUIManager& manager = LoadManager();
  int calls = 0;
  // Nothing by this name is open, but the callback still comes a frame later and not from inside
  // the call.
  manager.ListenToPopupClose("PausePopup", engine::Unowned([&] { ++calls; }));
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Show("PausePopup");
  Show("SettingsPopup");
  // Registered while both popups are still opening. The callback fires once for the whole list,
  // after the last of them closes: closing PausePopup alone leaves the count at 1, and closing
  // SettingsPopup raises it to 2.
  manager.ListenToPopupsClose({"PausePopup", "SettingsPopup"}, engine::Unowned([&] { ++calls; }));
  ASSERT_TRUE(
      FramesUntil([&] { return manager.GetPopup("SettingsPopup") && manager.GetPopup("PausePopup"); }));
  Close("PausePopup");
  Frames(3);
  EXPECT_EQ(calls, 1);
  Close("SettingsPopup");
  Frames(2);
  EXPECT_EQ(calls, 2);
}

TEST_F(PopupTest, ReloadWhilePopupsLoadTweenAndWaitLeavesNothing) {
  PopupUIManager& manager = LoadManager();
  Show("PausePopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("PausePopup") != nullptr; }));
  Queue("SettingsPopup");
  Queue("CurrencyPopup");
  Show("MessagePopup");  // still instantiating when the scene goes
  engine::LogCapture log;
  // Counted with the old scene loaded. The same scene is loaded again, so an equal count
  // afterwards means that no stray root objects were left behind.
  size_t before = world.AllRoots().size();
  engine::Scenes::Load(world, "popups");
  PopupUIManager& fresh = *PopupUIManager::Instance();
  // Only the address of the old manager is used from here on, because its scene has been replaced.
  EXPECT_NE(&fresh, &manager);
  Frames(20);
  EXPECT_EQ(fresh.GetOverlayCanvas()->GetTransform().GetChildCount(), 0);
  EXPECT_FALSE(fresh.IsPopupOpened("PausePopup"));
  EXPECT_FALSE(fresh.IsPopupInQueue("CurrencyPopup"));
  EXPECT_EQ(world.AllRoots().size(), before);
  // Logged by the instantiation that was still under way when its parent canvas went away.
  EXPECT_TRUE(log.Contains("the parent was destroyed"));
  // The fresh manager works.
  Queue("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return fresh.GetPopup("SettingsPopup") != nullptr; }));
}

}  // namespace
}  // namespace core::test
