// The MaterialOffset tween on interface images: it moves the image's texture offset, and the
// drawn sprite moves with it.
#include <filesystem>
#include <string>

#include "core/tweens/tween_info.h"
#include "engine/assets/data_folder.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_textures.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/drawing_test.h"
#include "support/source_path.h"

namespace core::test {
namespace {

using engine::Vector2;

// StripedImage has to run before a test reads the canvas field, which is null until then.
struct MaterialOffsetTest : test_support::DrawingTest {
  // A full-screen image whose sprite is four texels: red, red, blue, blue.
  engine::Image* StripedImage() {
    world->Get<engine::DataFolder>().SetRoot(test_support::SourcePath("data"));
    canvas = world->CreateSceneObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* image = world->CreateSceneObject("Stripes", &canvas->GetTransform())->AddComponent<engine::Image>();
    engine::RectTransform& rect = image->GetRectTransform();
    // Anchors at opposite corners with no extra size stretch the image over the canvas, so a
    // fraction of the screen's width is the same fraction of the sprite's.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    image->SetSprite("ui/frame");
    auto& textures = world->Get<engine::UiTextures>();
    engine::UiTextures::Texture* texture = textures.Find(textures.Sprite("ui/frame"));
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the next line leaves before the null pointer is used.
    EXPECT_NE(texture, nullptr);
    if (!texture) return image;
    texture->width = 4;
    texture->height = 1;
    texture->pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    texture->dirty = true;
    return image;
  }
  // Draws a frame; the red and blue of the pixels a quarter and three quarters across.
  std::pair<Vector2, Vector2> LeftAndRight(const char* picture) {
    world->RunFrame(1.0 / 60);
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "material_offset_test";
    std::filesystem::create_directories(folder);
    engine::Renderer::Get().SaveScreenshot((folder / picture).string());
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = engine::Renderer::Get().ReadPixels(&w, &h);
    auto at = [&](int x) {
      // Four bytes a pixel, on the middle row: the byte at i is red and the one at i + 2 is blue,
      // which become x and y of the result.
      size_t i = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      return Vector2(pixels[i], pixels[i + 2]);
    };
    // A quarter across lies where the two red texels meet and three quarters where the two blue
    // ones do, so blending between neighbours cannot mix the colours.
    return {at(w / 4), at(w * 3 / 4)};
  }

  engine::SceneObject* canvas = nullptr;
};

TEST_F(MaterialOffsetTest, TweensAnImagesTextureOffsetAndTheSpriteMoves) {
  engine::Image* image = StripedImage();
  auto [left, right] = LeftAndRight("before.png");
  EXPECT_GT(left.x, 200);
  EXPECT_GT(right.y, 200);

  TweenInfo info;
  info._tweenType = TweenInfo::TweenerTypes::MaterialOffset;
  info._materialOffsetObjectType = TweenInfo::MaterialOffsetObjects::UIGraphic;
  info._owner = canvas;
  info._findSelectedComponentsInChildren = true;  // finds the image under the canvas
  info._tweenFromInitial = true;
  info._targetVector2 = {0.5f, 0};
  info._time = 0.25f;
  info._easeType = engine::Ease::Linear;
  engine::Tween tween = info.CreateTween();
  ASSERT_TRUE(tween);
  ASSERT_EQ(info.GetMaterialOffsetGraphicObjects().size(), 1u);
  EXPECT_EQ(info.InitialVector2, Vector2(0));
  // Eight frames are about 0.13 s of the 0.25 s tween, so the offset should be near 0.27; the wide
  // bounds only ask that it is on its way.
  for (int i = 0; i < 8; ++i) world->RunFrame(1.0 / 60);
  EXPECT_GT(image->GetTextureOffset().x, 0.05f);
  EXPECT_LT(image->GetTextureOffset().x, 0.45f);
  for (int i = 0; i < 20; ++i) world->RunFrame(1.0 / 60);
  EXPECT_FLOAT_EQ(image->GetTextureOffset().x, 0.5f);

  // Half a sprite along, the halves have changed places: the sprite repeats.
  std::tie(left, right) = LeftAndRight("after.png");
  // An offset of 0.5 is two texels. The left sample reads 0.25 + 0.5 = 0.75, which is blue; the
  // right one reads 0.75 + 0.5 = 1.25, which wraps to 0.25 and is red.
  EXPECT_GT(left.y, 200);
  EXPECT_LT(left.x, 50);
  EXPECT_GT(right.x, 200);
  EXPECT_LT(right.y, 50);
}

TEST_F(MaterialOffsetTest, GraphicsWithoutATextureGetNoTween) {
  auto* label = world->CreateSceneObject("Label")->AddComponent<engine::Text>();
  TweenInfo info;
  info._tweenType = TweenInfo::TweenerTypes::MaterialOffset;
  info._materialOffsetObjectType = TweenInfo::MaterialOffsetObjects::UIGraphic;
  // The label is handed over directly, so the empty tween comes from the kind of graphic and not
  // from a search that found nothing.
  info.SetMaterialOffsetGraphicObjects({label});
  info._targetVector2 = {1, 1};
  info._time = 0.1f;
  EXPECT_FALSE(info.CreateTween());
}

}  // namespace
}  // namespace core::test
