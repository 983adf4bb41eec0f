#include "ui/popups/small_popups.h"

#include <gtest/gtest.h>

#include "core/timing/timer_info.h"
#include "engine/audio/audio_device.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/feedback/time_scale.h"
#include "engine/storage/storage.h"
#include "ui/popups/notifications.h"
#include "ui/popups/rate_app_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

struct SmallPopups : UiTest {
  SmallPopups() { LoadScene(); }
  bool Closed(const std::string& name) {
    return FramesUntil([&] { return !Manager().IsPopupOpened(name); });
  }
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
  Frames(20);
  EXPECT_FALSE(Manager().IsPopupOpened("PausePopup"));
  EXPECT_EQ(*started + *stopped, 0);
  EXPECT_EQ(TimeScale(), 0.5f);
}

TEST_F(SmallPopups, TheSensitivitySliderDrivesBothAxesAndIsSaved) {
  engine::Storage::Saves().Set<float>("CameraHorizontalSensitivity", 1.5f);
  auto* settings = Open<SettingsPopup>("SettingsPopup");
  ASSERT_NE(settings, nullptr);
  auto* slider = Child(*settings, "Panel/Sensitivity/Slider")->GetComponent<engine::Slider>();
  EXPECT_EQ(slider->GetMaxValue(), 4);
  EXPECT_EQ(slider->GetValue(), 1.5f);
  auto sent = std::make_shared<std::vector<float>>();
  for (const char* message : {"OnCameraHorizontalSensitiveSet", "OnCameraVerticalSensitiveSet"})
    core::EventController::AddListener(
        message, engine::Delegate<float>(engine::Unowned([sent](float s) { sent->push_back(s); })));
  slider->SetValue(2.5f);
  EXPECT_EQ(*sent, (std::vector<float>{2.5f, 2.5f}));
  EXPECT_EQ(engine::Storage::Saves().Get<float>("CameraHorizontalSensitivity", 0), 2.5f);
  EXPECT_EQ(engine::Storage::Saves().Get<float>("CameraVerticalSensitivity", 0), 2.5f);
}

TEST_F(SmallPopups, TheFocusLossPopupStopsTimeAndSoundAndGivesThemBack) {
  engine::AudioDevice& audio = world.Get<engine::AudioDevice>();
  audio.SetVolume(0.7f);
  auto* unfocus = Open<UnfocusPopup>("UnfocusPopup");
  ASSERT_NE(unfocus, nullptr);
  Frames(1);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(audio.GetVolume(), 0);
  unfocus->ClosePopup();
  Frames(2);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FLOAT_EQ(audio.GetVolume(), 0.7f);
}

TEST_F(SmallPopups, AMessageClosesAfterItsTimeAndNotificationsStackUntilTheLastFades) {
  core::TimerInfo shortTimer;
  shortTimer.Time.SetValue(0.5);
  auto* message = Open<MessagePopup>(
      "MessagePopup", {Box<std::string>("Saved"), Box(engine::Color{1, 0, 0, 1}), Box(shortTimer)});
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(Child(*message, "Panel/Text")->GetComponent<engine::Text>()->GetText(), "Saved");
  Seconds(0.3);
  EXPECT_TRUE(Manager().IsPopupOpened("MessagePopup"));
  EXPECT_TRUE(Closed("MessagePopup"));

  auto* list = Open<NotificationsListPopup>("NotificationsListPopup", {Box<std::string>("One")});
  ASSERT_NE(list, nullptr);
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
    EXPECT_TRUE(Child(*rate, "Panel/Stars/Star 3/Fill")->IsActiveInHierarchy());
    EXPECT_FALSE(Child(*rate, "Panel/Stars/Star 4/Fill")->IsActiveInHierarchy());
    EXPECT_TRUE(Child(*rate, "Panel/Rate")->IsActiveInHierarchy());
    Press(Child(*rate, "Panel/Later"));
    EXPECT_TRUE(Closed("RateAppPopup"));
  }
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
  Frames(3);
  EXPECT_TRUE(Closed("RateAppPopup"));
}

}  // namespace
}  // namespace ui::test
