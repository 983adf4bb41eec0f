/*
 * Opens the small popups of the popups scene one by one and checks what each does to time, sound,
 * saves and bus messages while open and after closing. Requests go through the Open helper or
 * straight over EventController, and closing takes some frames, so tests poll for it instead of
 * checking at once. Several popups share the world's time scale and audio volume, and must give
 * back what they found. The later tests write small component templates to an overlay and place
 * them in the same scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/timers/timer_info.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_device.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "support/data_overlay.h"
#include "ui/popups/gui_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/notifications.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/rate_app_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/unfocus_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

struct SmallPopups : UiTest {
  SmallPopups() { LoadScene(); }
  // Runs frames until the manager no longer lists the popup. The result is false if it is still
  // open when the frames run out, so callers have to check it.
  bool Closed(const std::string& name) {
    return FramesUntil([&] { return !Manager().IsPopupOpened(name); });
  }
  // Reads the scale in force, not the one last requested; a request may need a frame to show here.
  float TimeScale() { return world.Time().timeScale; }
};

TEST_F(SmallPopups, PauseHoldsTimeUntilResumedAndWaitsForItsSettings) {
  auto stopped = Count("OnGameplayStop");
  auto started = Count("OnGameplayStart");
  auto* pause = Open<PausePopup>("PausePopup");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(*stopped, 1);
  EXPECT_EQ(TimeScale(), 0);

  pause->OpenSettings();
  ASSERT_NE(Open<SettingsPopup>("SettingsPopup"), nullptr);
  pause->ResumeGame();  // refused while the settings are open
  Frames(2);
  EXPECT_TRUE(Manager().IsPopupOpened("PausePopup"));
  core::EventController::Invoke(core::DefaultEventMessage::ClosePopupByName, std::string("SettingsPopup"));
  ASSERT_TRUE(Closed("SettingsPopup"));
  Frames(2);
  pause->ResumeGame();
  // The start message is sent within ResumeGame itself, while the popup still needs frames to
  // close and time is checked only after that.
  EXPECT_EQ(*started, 1);
  ASSERT_TRUE(Closed("PausePopup"));
  Frames(2);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(SmallPopups, PauseDuringSlowMotionClosesAtOnceTouchingNothing) {
  world.Get<engine::TimeScaleRequests>().Set(0.5f);
  Frames(2);
  auto started = Count("OnGameplayStart");
  auto stopped = Count("OnGameplayStop");
  core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, std::string("PausePopup"),
                                core::BusArguments{});
  // Long enough for the popup to have come and gone, so an early check cannot pass merely because
  // it has not appeared yet.
  Frames(20);
  EXPECT_FALSE(Manager().IsPopupOpened("PausePopup"));
  // The popup neither stopped nor started the game. A lone start message would be as wrong as a
  // pair, and the sum catches both.
  EXPECT_EQ(*started + *stopped, 0);
  // Still the slow motion's own scale: neither the 0 of a pause nor the 1 of a resume.
  EXPECT_EQ(TimeScale(), 0.5f);
}

TEST_F(SmallPopups, TheSensitivitySliderDrivesBothAxesAndIsSaved) {
  // Only the horizontal value is saved beforehand, and the slider is expected to start from it.
  engine::Storage::Saves().Set<float>("CameraHorizontalSensitivity", 1.5f);
  auto* settings = Open<SettingsPopup>("SettingsPopup");
  ASSERT_NE(settings, nullptr);
  auto* slider = Child(*settings, "Panel/Sensitivity/Slider")->GetComponent<engine::Slider>();
  EXPECT_EQ(slider->GetMaxValue(), 4);
  EXPECT_EQ(slider->GetValue(), 1.5f);
  // Held by a shared pointer because the listeners are not removed here and may outlive this
  // function.
  auto sent = std::make_shared<std::vector<float>>();
  for (const char* message : {"OnCameraHorizontalSensitiveSet", "OnCameraVerticalSensitiveSet"})
    core::EventController::AddListener(
        message, engine::Delegate<float>(engine::Unowned([sent](float s) { sent->push_back(s); })));
  slider->SetValue(2.5f);
  // One value from each axis message: a single change sends both, once each.
  EXPECT_EQ(*sent, (std::vector<float>{2.5f, 2.5f}));
  EXPECT_EQ(engine::Storage::Saves().Get<float>("CameraHorizontalSensitivity", 0), 2.5f);
  EXPECT_EQ(engine::Storage::Saves().Get<float>("CameraVerticalSensitivity", 0), 2.5f);
}

TEST_F(SmallPopups, TheFocusLossPopupStopsTimeAndSoundAndGivesThemBack) {
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  auto& requests = world.Get<engine::TimeScaleRequests>();
  // What time was asked to be when the focus went: it is given back even if an easing toward it
  // (a throw's return from slow motion) had only begun.
  const struct {
    // The requested scale, the speed of easing toward it (0 applies it directly) and the scale
    // expected after closing.
    float scale, lerpSpeed, givenBack;
  } cases[] = {{1, 0, 1}, {0.4f, 0, 0.4f}, {1, 8, 1}};
  for (const auto& c : cases) {
    // Gives the easing case a low starting point. With {1, 8, 1} the scale is still climbing from
    // 0.15 when the popup opens, and restoring the momentary value would leave the game slow; the
    // target 1 must come back.
    requests.Set(0.15f);
    requests.Set(c.scale, c.lerpSpeed);
    audio.SetVolume(0.7f);
    auto* unfocus = Open<UnfocusPopup>("UnfocusPopup");
    ASSERT_NE(unfocus, nullptr);
    Frames(1);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(audio.GetVolume(), 0);
    unfocus->ClosePopup();
    // Time and sound return within two frames of the close request, before the popup is known to
    // be gone.
    Frames(2);
    EXPECT_FLOAT_EQ(TimeScale(), c.givenBack) << c.scale << " eased at " << c.lerpSpeed;
    EXPECT_FLOAT_EQ(audio.GetVolume(), 0.7f);
    // The popup has to be gone before the next case, or the next Open would meet the old one.
    ASSERT_TRUE(Closed("UnfocusPopup"));
  }
}

TEST_F(SmallPopups, AMessageClosesAfterItsTimeAndNotificationsStackUntilTheLastFades) {
  core::TimerInfo shortTimer;
  shortTimer.Time.SetValue(0.5);
  // The arguments are positional: text, colour, then an optional timer that sets how long the
  // message stays.
  auto* message = Open<MessagePopup>(
      "MessagePopup", {Box<std::string>("Saved"), Box(engine::Color{1, 0, 0, 1}), Box(shortTimer)});
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(Child(*message, "Panel/Text")->GetComponent<engine::Text>()->GetText(), "Saved");
  // 0.3 s of the 0.5 s have passed, so the message must still be up; after that it closes with no
  // request from here.
  Seconds(0.3);
  EXPECT_TRUE(Manager().IsPopupOpened("MessagePopup"));
  EXPECT_TRUE(Closed("MessagePopup"));

  auto* list = Open<NotificationsListPopup>("NotificationsListPopup", {Box<std::string>("One")});
  ASSERT_NE(list, nullptr);
  // Showing the list again while it is open adds a line to the same popup, so the pointer taken
  // above stays valid and counts 1 + 2 = 3 items.
  for (const char* line : {"Two", "Three"})
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName,
                                  std::string("NotificationsListPopup"),
                                  core::BusArguments{Box<std::string>(line)});
  Frames(2);
  EXPECT_EQ(list->GetItemCount(), 3);
  Seconds(2);
  EXPECT_TRUE(Manager().IsPopupOpened("NotificationsListPopup"));
  EXPECT_TRUE(Closed("NotificationsListPopup"));
}

TEST_F(SmallPopups, TheRatePopupShowsThreeTimesAndALowRatingNeedsNoReview) {
  auto rated = std::make_shared<int>(0);
  for (int show = 1; show <= 4; ++show) {
    SCOPED_TRACE(show);
    core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, std::string("RateAppPopup"),
                                  core::BusArguments{});
    Frames(3);
    // The count goes up on every show, including the fourth, which the popup then ends by itself.
    EXPECT_EQ(engine::Storage::Saves().Get<int32_t>("RateAppShowCount", 0), show);
    if (show == 4) {
      EXPECT_TRUE(Closed("RateAppPopup"));
      break;
    }
    auto* rate = dynamic_cast<RateAppPopup*>(Manager().GetPopup("RateAppPopup"));
    ASSERT_NE(rate, nullptr);
    Frames(1);
    Press(Child(*rate, "Panel/Stars/Star 3"));
    EXPECT_EQ(rate->GetCurrentStarsCount(), 3);
    // Stars fill up to the pressed one. The two stars on either side of the boundary are enough to
    // tell 3 from 2 or 4.
    EXPECT_TRUE(Child(*rate, "Panel/Stars/Star 3/Fill")->IsActiveInHierarchy());
    EXPECT_FALSE(Child(*rate, "Panel/Stars/Star 4/Fill")->IsActiveInHierarchy());
    EXPECT_TRUE(Child(*rate, "Panel/Rate")->IsActiveInHierarchy());
    // Later closes without marking the app as rated, which keeps the popup eligible for the next
    // pass.
    Press(Child(*rate, "Panel/Later"));
    EXPECT_TRUE(Closed("RateAppPopup"));
  }
  // Without this reset the count of 4 would close the popup before it could be rated.
  engine::Storage::Saves().Set<int32_t>("RateAppShowCount", 0);
  auto* rate = Open<RateAppPopup>("RateAppPopup");
  ASSERT_NE(rate, nullptr);
  rate->OnWasRated.AddListener(engine::Unowned([rated] { ++*rated; }));
  Press(Child(*rate, "Panel/Stars/Star 2"));
  Press(Child(*rate, "Panel/Rate"));
  EXPECT_EQ(*rated, 1);
  EXPECT_TRUE(engine::Storage::Saves().Get<bool>("AppWasRated", false));
  EXPECT_TRUE(Closed("RateAppPopup"));  // the template closes it on OnWasRated
  // Rated: it never shows again.
  core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByName, std::string("RateAppPopup"),
                                core::BusArguments{});
  // The count is only at 2 here, below the limit of three, so it must be the saved rating that
  // turns the popup away.
  Frames(3);
  EXPECT_TRUE(Closed("RateAppPopup"));
}

// Popup parts placed from data beside the popups scene, as a level or a popup template holds them.
struct PlacedPopupParts : SmallPopups {
  // Writes the text as a template under fixtures/ and instantiates it in the running world. Each
  // placement uses its own name.
  engine::SceneObject* Place(const std::string& name, const std::string& text) {
    data.Write("fixtures/" + name, text);
    return engine::InstantiateTemplate(world, "fixtures/" + name);
  }
  // Needs the world of the base fixture, so it is constructed after it and destroyed before it.
  test_support::DataOverlay data{world, "placed_popup_parts"};
};

TEST_F(PlacedPopupParts, NotificationCreatorsAtStartShowTheLocalizedStringOrTheirText) {
  // Both texts are given, and the localized one must win: "unused" may not appear in the list.
  Place("localized", R"({"name": "Localized", "components": [
    {"type": "NotificationCreator", "_createOnStart": true, "_localizedStringText": "popups.play",
     "_notificationText": "unused"}]})");
  ASSERT_TRUE(FramesUntil([&] { return Manager().IsPopupOpened("NotificationsListPopup"); }));
  Frames(2);
  Place("plain", R"({"name": "Plain", "components": [
    {"type": "NotificationCreator", "_createOnStart": true, "_notificationText": "Saved"}]})");
  Frames(3);
  auto* list = dynamic_cast<NotificationsListPopup*>(Manager().GetPopup("NotificationsListPopup"));
  ASSERT_NE(list, nullptr);
  std::vector<std::string> shown;
  std::vector<NotificationListItem*> items;
  list->GetSceneObject().GetComponentsInChildren(items);
  for (NotificationListItem* item : items)
    shown.push_back(Child(*item, "Text")->GetComponent<engine::Text>()->GetText());
  EXPECT_EQ(list->GetItemCount(), 2);
  // The second creator joined the open list, and lines keep their order of arrival.
  EXPECT_EQ(shown, (std::vector<std::string>{"Play", "Saved"}));
}

TEST_F(PlacedPopupParts, AScenePopupsButtonReloadsTheSceneWithTheAdsItAsks) {
  for (bool withAds : {false, true}) {
    SCOPED_TRACE(withAds);
    // The button calls ReloadScene on the GUIPopup of its own object, with the flag spliced in as
    // a JSON literal. It is placed in every pass because the reload replaces the scene it stood
    // in.
    Place(withAds ? "gui_ads" : "gui",
          std::string(R"({"name": "GUI", "components": [{"type": "GUIPopup"}, {"type": "Button",
      "OnClick": [{"target": ".", "type": "GUIPopup", "call": "ReloadScene", "argument": )") +
              (withAds ? "true" : "false") + "}]}]}");
    const int shown = ads->interstitialsShown;
    // Kept only for comparison. A different manager instance is the sign that the new scene is up;
    // the old one must not be used after that.
    core::PopupUIManager* before = &Manager();
    Press(world.ActiveScene().Find("GUI"));
    ASSERT_TRUE(FramesUntil([&] { return core::PopupUIManager::Instance() != before; }, 600));
    EXPECT_EQ(ads->interstitialsShown, shown + (withAds ? 1 : 0));
  }
}

TEST_F(PlacedPopupParts, LosingTheFocusOpensTheFocusLossScreenOnceUntilThePlayerClosesIt) {
  Place("opener", R"({"name": "Focus Loss", "components": [
    {"type": "UnfocusPopupOpener", "_popupInfo": "popups/unfocus"}]})");
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  audio.SetVolume(0.7f);
  engine::Application& app = world.Get<engine::Application>();
  app.SetFocused(false);
  ASSERT_TRUE(FramesUntil([&] { return Manager().IsPopupOpened("UnfocusPopup"); }));
  Frames(1);
  EXPECT_EQ(TimeScale(), 0);
  app.SetFocused(true);
  // Taking the values again would record the popup's own 0 scale and silence, and closing would
  // then leave the game frozen and mute.
  app.SetFocused(false);  // open already: what it took stays what it gives back
  Frames(3);
  EXPECT_TRUE(Manager().IsPopupOpened("UnfocusPopup"));
  // Regaining the focus does not close the popup; the explicit ClosePopup does.
  app.SetFocused(true);
  Manager().GetPopup("UnfocusPopup")->ClosePopup();
  ASSERT_TRUE(Closed("UnfocusPopup"));
  Frames(2);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FLOAT_EQ(audio.GetVolume(), 0.7f);

  // With time stopped already (paused, or behind a full-screen ad) it stays away, so closing it
  // cannot start a game that was meant to stand still.
  world.Get<engine::TimeScaleRequests>().Set(0);
  // Lets the stop take effect before the focus goes, since the opener has to find time already
  // standing still.
  Frames(1);
  app.SetFocused(false);
  Frames(3);
  EXPECT_FALSE(Manager().IsPopupOpened("UnfocusPopup"));
  EXPECT_EQ(TimeScale(), 0);
}

}  // namespace
}  // namespace ui::test
