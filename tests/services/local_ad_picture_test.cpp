#include <filesystem>

#include "engine/canvas/canvas.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "services/sdk/ad_mediation.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Draws the local test ad's card and banner, saves pictures of both, and checks that the card
// takes every hit.
TEST(LocalAdPictureTest, CardAndBanner) {
  engine::RegisterEngineTypes();
  core::RegisterCoreTypes();
  general::RegisterGeneralTypes();
  RegisterServicesTypes();
  std::string error;
  // The window is opened before the world and declared ahead of it, since the world's renderer
  // needs it until the world is gone.
  auto window =
      engine::Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
  if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
  auto world = std::make_unique<engine::World>();
  ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
  // Without delays, two frames are enough for each answer. The ad length of 1 s leaves the
  // countdown running after two frames and finished after 70 more, about 1.2 s in all.
  AdMediationStandIn()._initializeDelaySeconds = 0;
  AdMediationStandIn()._loadDelaySeconds = 0;
  AdMediationStandIn()._adSeconds = 1;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) world->RunFrame(1.0 / 60);
  };
  IAdMediationSdk& sdk = AdMediation();
  sdk.InitializeSdk();
  run(2);
  sdk.LoadAd(AdFormat::Rewarded, "unit");
  sdk.CreateBanner("banner", BannerPosition::BottomCenter);
  run(2);
  sdk.ShowAd(AdFormat::Rewarded, "unit", "Shop_Skin");
  run(2);
  std::filesystem::path out = std::filesystem::temp_directory_path() / "tumbleshot_ads";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "rewarded_card.png").string()));
  // The point lies near a corner of the 540x960 window, so the card can be the front hit there
  // only if it reaches far beyond the middle of the screen.
  auto hits = engine::Canvas::RaycastAll({20, 20});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object->GetName(), "Card");
  EXPECT_FALSE(PressLocalAdClose()) << "the countdown is still running";
  run(70);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "rewarded_card_done.png").string()));
  // The same press that was refused during the countdown is now accepted, which clears the card
  // before the banner is shown.
  EXPECT_TRUE(PressLocalAdClose());
  sdk.SetBannerPlacement("banner", "Level");
  sdk.ShowBanner("banner");
  run(3);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "banner.png").string()));
  EXPECT_TRUE(LocalAdMediationScreen()->bannerShowing);
  // Destroys the world while the window, and with it the graphics context, still exists.
  world.reset();
}

}  // namespace
}  // namespace services::test
