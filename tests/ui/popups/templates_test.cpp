#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

// Every popup template opens from the shipped data by its listed name with the arguments its
// opener sends, alone (not stackable), without an error, and closes again.
TEST_F(UiTest, EveryPopupOpensFromItsListedDescriptorAndCloses) {
  LoadScene();
  struct Case {
    const char* name;
    core::BusArguments args;
  };
  const Case cases[] = {
      {"LevelStartPopup", {}},
      {"LevelFinishCurrencyPopup", Ints({10, 0})},
      {"LevelFinishSimplePopup", {}},
      {"LevelFinishStarsPopup", Ints({3})},
      {"PlayerLosePopup", {}},
      {"PlayerLoseRevivePopup", {}},
      {"PlayerLoseLevelSkipPopup", {}},
      {"RateAppPopup", {}},
      {"ThanksForPlayingPopup", {}},
      {"PausePopup", {}},
      {"SettingsPopup", {}},
      {"UnfocusPopup", {}},
      {"MessagePopup", {Box<std::string>("Hello"), Box(engine::Color{1, 1, 1, 1})}},
      {"NotificationsListPopup", {Box<std::string>("Hello")}},
      {"CurrencyPopup", {}},
      {"TargetsCounterPopup", Ints({3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    core::PopupInfo* info = core::PopupInfoList::Get()->GetPopupInfoByName(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->GetIsStackable());
    ASSERT_NE(Open<core::PopupUI>(c.name, c.args), nullptr) << Errors(log);
    Frames(2);
    core::EventController::Invoke(core::DefaultEventMessage::ClosePopupByName, std::string(c.name));
    EXPECT_TRUE(FramesUntil([&] { return !Manager().IsPopupOpened(c.name); }));
    EXPECT_EQ(Errors(log), "");
  }
}

}  // namespace
}  // namespace ui::test
