/*
 * Builds a card and a banner out of scene objects the first time either has to be shown, then only
 * updates them. Each update sets how the canvas scales, switches the card and banner on or off,
 * and refills the texts of whichever is showing. The close button goes straight to
 * PressLocalAdClose; the card disappears only when a later update says it is no longer showing.
 * Layout numbers are canvas units, not pixels.
 */
#include "services/sdk/ad_presenter_canvas.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace services {

namespace {
using engine::Vector2;

// The pivot is fixed at the box's centre, so `position` places the centre. Equal anchors give a
// box of `size`; the card instead spans anchors {0, 0} to {1, 1} with zero size to cover its
// parent.
engine::SceneObject* Box(engine::SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 position, Vector2 size) {
  engine::World& world = engine::World::Current();
  engine::SceneObject* object = world.CreateSceneObject(name, parent ? &parent->GetTransform() : nullptr);
  object->AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
  return object;
}

engine::Text* Label(engine::SceneObject* parent, const char* name, Vector2 position, Vector2 size,
                    float fontSize, engine::Color color) {
  engine::SceneObject* object = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetAlignment(engine::Alignment::MiddleCenter);
  // Labels lie over things that must receive the press, such as the close button, so they stay out
  // of hit testing.
  text->SetRaycastTarget(false);
  return text;
}
// The canvas is 1080 units across a 540-point-wide window: two units a point.
constexpr float UnitsPerPoint = 2;
constexpr float AdaptiveBannerHeight = 180;
constexpr float FixedBannerHeight = 50 * UnitsPerPoint;  // the SDK's standard 320 x 50 banner
}  // namespace

void CanvasAdPresenter::PlaceBanner(const LocalAdScreen& screen) {
  int position = static_cast<int>(screen.bannerPosition);
  // Rows: top (0-2), centre (3-5: Centered, CenterLeft, CenterRight), bottom (6-8).
  float y = position <= 2 ? 1.0f : position <= 5 ? 0.5f : 0.0f;
  // The centre row numbers its columns differently from the other two: 3 is the middle and 4 the
  // left, while 0 and 6 are left. Position 7 is in neither list, so it keeps x = 0.5 with y = 0:
  // bottom centre.
  float x = 0.5f;
  if (position == 0 || position == 4 || position == 6) x = 0;
  if (position == 2 || position == 5 || position == 8) x = 1;
  // A width of zero or less selects the full-width strip of 1080 x 180. A width of 320 points
  // gives 640 x 100 units.
  bool fixed = screen.bannerWidth > 0;
  float width = fixed ? screen.bannerWidth * UnitsPerPoint : 1080;
  float height = fixed ? FixedBannerHeight : AdaptiveBannerHeight;
  // Using the same point as anchor and pivot keeps the banner inside the screen with no offset: at
  // x = 1 its right edge lies on the screen's right edge.
  Vector2 pivot{x, y};
  _banner->GetComponent<engine::RectTransform>()->Set({x, y}, {x, y}, pivot, {0, 0}, {width, height});
  // The text keeps a margin of 20 units at the sides and 10 above and below: a 640 x 100 banner
  // leaves it 600 x 80, and being under 900 wide it takes the smaller font.
  _bannerText->GetSceneObject().GetComponent<engine::RectTransform>()->Set(
      {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width - 40, height - 20});
  _bannerText->SetFontSize(width < 900 ? 34.0f : 44.0f);
}

// Update() calls this only while _root is empty. It must fill every reference, since Update() uses
// them without checking.
void CanvasAdPresenter::Build() {
  engine::World& world = engine::World::Current();
  engine::SceneObject* root = world.CreateSceneObject("LocalAdScreen");
  world.DontDestroyOnLoad(*root);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(32000);
  _root = root;

  engine::SceneObject* card = Box(root, "Card", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  card->AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.14f, 0.97f});  // takes every hit
  _card = card;
  engine::SceneObject* frame = Box(card, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 1100});
  auto* frameImage = frame->AddComponent<engine::Image>();
  frameImage->SetColor({0.95f, 0.78f, 0.2f, 1});
  frameImage->SetRadius(36);
  // Hits on the frame fall through to the card's image behind it, which still takes them.
  frameImage->SetRaycastTarget(false);
  _title = Label(frame, "Title", {0, 380}, {820, 140}, 64, {0.1f, 0.1f, 0.12f, 1});
  Label(frame, "Notice", {0, 200}, {820, 160}, 40, {0.2f, 0.2f, 0.22f, 1})
      ->SetText("This is a local test advertisement.\nNothing was loaded from the network.");
  _placement = Label(frame, "Placement", {0, 40}, {820, 80}, 40, {0.2f, 0.2f, 0.22f, 1});
  _countdown = Label(frame, "Countdown", {0, -150}, {820, 200}, 120, {0.1f, 0.1f, 0.12f, 1});

  engine::SceneObject* close = Box(frame, "Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -410}, {520, 150});
  auto* closeImage = close->AddComponent<engine::Image>();
  closeImage->SetColor({0.1f, 0.1f, 0.12f, 1});
  closeImage->SetRadius(30);
  _close = close->AddComponent<engine::Button>();
  // The listener captures nothing, so it does not depend on this presenter's lifetime.
  _close->OnClick.AddListener(engine::Unowned([] { PressLocalAdClose(); }));
  _closeLabel = Label(close, "Label", {0, 0}, {500, 140}, 52, {1, 1, 1, 1});

  // Place, size and colour here are only starting values: Update() sets them from the screen state
  // whenever the banner is showing.
  engine::SceneObject* banner = Box(root, "Banner", {0.5f, 0}, {0.5f, 0}, {0, 90}, {1080, 180});
  _banner = banner;
  banner->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
  _bannerText = Label(banner, "Label", {0, 0}, {1040, 160}, 44, {0.95f, 0.78f, 0.2f, 1});
}

void CanvasAdPresenter::Update(const LocalAdScreen& screen) {
  // Nothing is built while there is nothing to show. Once built, a state with both hidden must run
  // through to the end, because that is what switches the objects off.
  if (!_root) {
    if (!screen.cardShowing && !screen.bannerShowing) return;
    Build();
  }
  // The card is laid out for a portrait screen: it fits whichever side is tighter than that.
  engine::Vector2 pixels = engine::Renderer::Get().GetPixelSize();
  // Compares the window's shape with 1080:1920 by cross-multiplying, which avoids a division by a
  // zero height. A 2000 x 1000 window gives 3,840,000 > 1,080,000 and matches the height; 1080 x
  // 2400 gives 2,073,600 < 2,592,000 and matches the width.
  _root->GetComponent<engine::Canvas>()->SetMatchWidthOrHeight(pixels.x * 1920 > pixels.y * 1080 ? 1.0f
                                                                                                 : 0.0f);
  _card->SetActive(screen.cardShowing);
  if (screen.cardShowing) {
    _title->SetText(LocalAdTitle(screen.cardFormat));
    _placement->SetText(screen.cardPlacement.empty() ? "" : "placement: " + screen.cardPlacement);
    // Rounding up keeps the text and the button in step: 0.3 s left still reads 1 and the button
    // stays off, so it opens only when no time is left.
    int seconds = static_cast<int>(std::ceil(screen.secondsLeft));
    _countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
    _close->SetInteractable(seconds <= 0);
    _closeLabel->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) : "Close");
  }
  _banner->SetActive(screen.bannerShowing);
  if (screen.bannerShowing) {
    PlaceBanner(screen);
    engine::Color background = screen.bannerBackground;
    _banner->GetComponent<engine::Image>()->SetColor(background);
    _bannerText->SetText(std::string(LocalAdTitle(AdFormat::Banner)) +
                         (screen.bannerPlacement.empty() ? "" : " | " + screen.bannerPlacement));
  }
}

}  // namespace services
