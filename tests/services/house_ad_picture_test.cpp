/*
 * Renders the house ad window in a headless OpenGL ES window and saves one screenshot during the
 * countdown and one after it. The test builds its own world without the shared fixture, joins
 * provider, window and service by hand, and steps frames at a fixed 60 per second. It also checks
 * that the window catches hits, that closing it reports back once, and that the picture was
 * loaded.
 */
#include <filesystem>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_textures.h"
#include "engine/device/network.h"
#include "engine/device/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "services/ads/ads_service.h"
#include "services/ads/quorvex_ads_provider.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Draws the house ad during its countdown and after it, and checks that the window takes every hit.
TEST(HouseAdPictureTest, CountdownThenClose) {
  engine::RegisterEngineTypes();
  core::RegisterCoreTypes();
  general::RegisterGeneralTypes();
  RegisterServicesTypes();
  engine::LogCapture log;
  std::string error;
  auto window =
      engine::Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
  // A machine without a usable graphics context skips the test instead of failing it.
  if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
  auto world = std::make_unique<engine::World>();
  ASSERT_TRUE(engine::Renderer::Get().Attach(*window, &error)) << error;
  // The override is not tied to this world, so it is cleared at the end to keep later tests
  // unaffected.
  engine::Network::OverrideReachability(engine::Reachability::NotReachable);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) world->RunFrame(1.0 / 60);
  };
  engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
  auto* house = object->AddComponent<QuorvexAdsProvider>();
  engine::SceneObject* windowObject = world->CreateSceneObject("FakeAdWindow", &object->GetTransform());
  auto* adWindow = windowObject->AddComponent<FakeAdWindow>();
  // Provider and window refer to each other, and both links are set before the parent object is
  // activated.
  adWindow->_houseAdProvider = house;
  house->_fakeAdWindow = adWindow;
  house->ads = {{"StackTower", "com.example.stacktower"}};
  auto* service = object->AddComponent<AdsService>();
  service->adsProviders = {engine::Ref<AdsProvider>(house)};
  object->SetActive(true);
  run(2);
  int calls = 0;
  ASSERT_TRUE(house->TryShowAd(AdType::Interstitial, [&](bool) { ++calls; }, ""));
  run(2);
  std::filesystem::path out = std::filesystem::temp_directory_path() / "tumbleshot_ads";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "house_ad.png").string()));
  EXPECT_FALSE(engine::Canvas::RaycastAll({20, 20}).empty()) << "the window takes every hit";
  // Runs 370 frames, a little over six seconds of game time, after which the close button must be
  // showing.
  run(60 * 6 + 10);
  ASSERT_TRUE(engine::Renderer::Get().SaveScreenshot((out / "house_ad_done.png").string()));
  EXPECT_TRUE(adWindow->IsCloseShown());
  // Closing is what completes the show, so the callback count is checked only after this call.
  adWindow->HideFakeAd();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(log.Contains("sprite")) << "the picture loads";
  EXPECT_NE(world->Get<engine::UiTextures>().Sprite(adWindow->_adImage->GetSprite()), 0u)
      << adWindow->_adImage->GetSprite();
  engine::Network::ClearReachabilityOverride();
  // The world goes while the graphics window is still open. The raw component pointers above must
  // not be used after this.
  world.reset();
}

}  // namespace
}  // namespace services::test
