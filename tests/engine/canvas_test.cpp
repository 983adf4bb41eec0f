/*
 * Checks the interface from the arithmetic of rectangles up to the pixels on the screen. Most
 * tests build a small tree of objects in code, have it laid out by a raycast or a frame, and then
 * read back rectangles, hits, values or log messages. Pointer input goes through static calls on
 * Canvas in screen pixels counted from the bottom left, with frames run between them where an
 * effect needs time. The last groups draw in a real OpenGL ES window, load scenes from data and
 * examine the pixels, whose rows run from the top instead.
 */
#include "engine/canvas/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/font.h"
#include "engine/canvas/font_field.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/localization.h"
#include "engine/canvas/localized_text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/recycling_grid.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_textures.h"
#include "engine/device/window.h"
#include "engine/register.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/data_overlay.h"
#include "support/drawing_test.h"

namespace engine {
namespace {

// The size is the span between the anchors plus sizeDelta, and the pivot point lands on its anchor
// point moved by the position. In the last case the width is 1000 - 48 = 952 and the top is 2200 -
// 24 = 2176, so the bottom is 2176 - 160 = 2016.
TEST(RectTransformTest, PlacesByAnchorsPivotAndOffsets) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;
  };
  // The parent is away from the origin and not square, so a lost offset or swapped axes would show
  // in the results.
  UiRect parent{{100, 200}, {1000, 2000}};
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{500, 1150}, {200, 100}}},
      {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {{120, 2070}, {200, 100}}},
      {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {{1040, 210}, {50, 50}}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{120, 230}, {960, 1940}}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 160}, {{124, 2016}, {952, 160}}},
  };
  for (const Case& c : cases) {
    UiRect r = RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    EXPECT_NEAR(r.position.x, c.expected.position.x, 1e-3f);
    EXPECT_NEAR(r.position.y, c.expected.position.y, 1e-3f);
    EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3f);
  }
}

// The reference size is 1080 by 1920. Match 0 takes the ratio of widths, 1 that of heights, and
// 0.5 their geometric mean: for 1280 by 720, the square root of 1.185 * 0.375 is 0.66667.
TEST(CanvasTest, ScalesWithTheWindowByMatch) {
  RegisterEngineTypes();
  World world;
  Canvas* canvas = world.CreateSceneObject("Canvas")->AddComponent<Canvas>();
  struct Case {
    Vector2 pixels;
    float match;
    // The smallest canvas size allowed, in canvas units. Zero sets no floor on that axis.
    Vector2 minimum;
    float expected;
  };
  // The floor caps the scale at pixels / minimum on each axis. A 300 by 1000 window would get
  // about 0.38 from the match, but 300 / 1080 = 0.278 keeps the canvas 1080 units wide.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, {0, 0}, 1},
      {{540, 960}, 0.5f, {0, 0}, 0.5f},
      {{1080, 2400}, 0, {0, 0}, 1},
      {{1080, 2400}, 1, {0, 0}, 1.25f},
      {{1280, 720}, 0, {0, 0}, 1280.0f / 1080},
      {{1280, 720}, 1, {0, 0}, 0.375f},
      {{1280, 720}, 0.5f, {0, 0}, 0.66667f},
      // A floor on the canvas's size shrinks only windows too narrow or too flat for it.
      {{1280, 720}, 0.5f, {1080, 1080}, 0.66667f},
      {{1080, 2400}, 0.5f, {1080, 1080}, 1},
      {{300, 1000}, 0.5f, {1080, 1080}, 300.0f / 1080},
      {{1280, 320}, 0.5f, {1080, 1080}, 320.0f / 1080},
      {{1280, 320}, 0.5f, {1080, 0}, 0.44444f},
  };
  for (const Case& c : cases) {
    // One canvas serves all the cases, so each sets both the match and the minimum and inherits
    // nothing from the case before.
    canvas->SetMatchWidthOrHeight(c.match);
    canvas->SetMinimumSize(c.minimum);
    EXPECT_NEAR(canvas->ComputeScaleFactor(c.pixels), c.expected, 1e-4f) << c.pixels.x << "x" << c.pixels.y;
  }
  // With screen scaling off, the fixed factor is returned whatever the window's size.
  canvas->SetScaleWithScreenSize(false);
  canvas->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(canvas->ComputeScaleFactor({1280, 720}), 2);
}

// A canvas at the renderer's default size (540x960, so half a unit per pixel), built in code.
struct CanvasFixture : ::testing::Test {
  void SetUp() override {
    RegisterEngineTypes();
    world = std::make_unique<World>();
    // Scaled time stands still in these tests, so anything that fades, glides or clicks must run
    // on unscaled time.
    world->Time().timeScale = 0;
    root = world->CreateSceneObject("Interface");
    canvas = root->AddComponent<Canvas>();
  }
  // Anchors to a single point of the parent with a centred pivot and no offset, so the box's
  // centre lies on that anchor. The size is in canvas units, twice the number of pixels. The Image
  // is what makes the box visible and lets it be hit.
  SceneObject* Box(const char* name, SceneObject* parent, Vector2 anchor, Vector2 size,
                   Color color = {1, 1, 1, 1}) {
    SceneObject* object = world->CreateSceneObject(name, &parent->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->Set(anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
    object->AddComponent<Image>()->SetColor(color);
    return object;
  }
  // Hits come front to back, so the first is what a pointer would touch. An empty string means
  // that nothing was hit.
  std::string Top(Vector2 screen) {
    auto hits = Canvas::RaycastAll(screen);
    return hits.empty() ? "" : hits.front().object->GetName();
  }
  // A whole gesture: press, one move to the midpoint and release, with a frame after each. The
  // three flags after the position mean pressed now, held, and released now.
  void Tap(Vector2 at, Vector2 releaseAt) {
    Canvas::HandlePointer(at, true, true, false);
    world->RunFrame(1.0 / 60);
    Canvas::HandlePointer((at + releaseAt) * 0.5f, false, true, false);
    world->RunFrame(1.0 / 60);
    Canvas::HandlePointer(releaseAt, false, false, true);
    world->RunFrame(1.0 / 60);
  }
  // Owns everything the raw pointers below refer to.
  std::unique_ptr<World> world;
  SceneObject* root = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(CanvasFixture, HitsTopmostFirstThroughGroupsAndMasks) {
  // Screen centre (270, 480) is canvas point (540, 960).
  Box("Back", root, {0.5f, 0.5f}, {400, 400});
  // Made after Back under the same parent, so it is drawn over it and hit before it.
  SceneObject* front = Box("Front", root, {0.5f, 0.5f}, {200, 200});
  EXPECT_EQ(Top({270, 480}), "Front");
  // 75 pixels are 150 canvas units: beyond Front's half width of 100 but within Back's 200.
  EXPECT_EQ(Top({270 + 75, 480}), "Back");  // outside Front, inside Back
  EXPECT_EQ(Top({10, 10}), "");
  // The ray reports what lies behind the front object too, not just the topmost.
  ASSERT_EQ(Canvas::RaycastAll({270, 480}).size(), 2u);

  front->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(Top({270, 480}), "Back");
  front->GetComponent<Image>()->SetRaycastTarget(true);
  // The group takes its object out of raycasts although the Image is a target again. It stays so
  // for the rest of the test, which is why Back is the top of this canvas from here on.
  front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(Top({270, 480}), "Back");

  // A canvas sorted above draws later and is hit first, whatever its creation order.
  SceneObject* overlay = world->CreateSceneObject("Overlay");
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  Box("Popup", overlay, {0.5f, 0.5f}, {100, 100});
  // 10 beats the overlay's 5, so the older canvas is in front until its order goes back to 0.
  canvas->SetSortingOrder(10);
  EXPECT_EQ(Top({270, 480}), "Back");
  canvas->SetSortingOrder(0);
  EXPECT_EQ(Top({270, 480}), "Popup");
  // Hidden so that the mask checks below meet this canvas alone.
  overlay->SetActive(false);

  // A mask clips the hits of its children.
  SceneObject* clip = Box("Clip", root, {0, 0}, {200, 200});  // canvas (-100..100): screen 0..50
  clip->AddComponent<Mask>();
  SceneObject* child = Box("Child", clip, {1, 1}, {200, 200});  // canvas 0..200
  (void)child;
  // (40, 40) is canvas point (80, 80), inside both the mask and the child. (70, 70) is (140, 140),
  // still within the child but past the mask's edge at 100.
  EXPECT_EQ(Top({40, 40}), "Child");
  EXPECT_EQ(Top({70, 70}), "");
}

TEST_F(CanvasFixture, ButtonClicksOncePerTapAtTimeScaleZero) {
  SceneObject* object = Box("Button", root, {0.5f, 0.5f}, {300, 200});
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.AddListener(Unowned([&] { ++clicks; }));
  world->RunFrame(1.0 / 60);
  // A drift of a few pixels between press and release still counts as a click.
  Tap({270, 480}, {275, 482});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->Time().time, 0);  // nothing of it needed scaled time

  Tap({270, 480}, {10, 10});  // released elsewhere
  EXPECT_EQ(clicks, 1);
  Tap({10, 10}, {270, 480});  // pressed elsewhere
  EXPECT_EQ(clicks, 1);

  // A group on the root governs the controls below it, so the button stops clicking without being
  // changed itself.
  auto* group = root->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);

  // A control that is not interactable swallows the press: the button under it stays still.
  SceneObject* cover = Box("Cover", object, {0.5f, 0.5f}, {100, 100});
  cover->AddComponent<Button>()->SetInteractable(false);
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 1);
  // 60 pixels are 120 canvas units: past the cover's half width of 50 but inside the button's 150,
  // so this tap reaches the button.
  Tap({270 + 60, 480}, {270 + 60, 480});
  EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasFixture, PressedTintFollowsThePointer) {
  SceneObject* object = Box("Button", root, {0.5f, 0.5f}, {300, 200});
  object->AddComponent<Button>();
  Image* image = object->GetComponent<Image>();
  Canvas::HandlePointer({270, 480}, true, true, false);
  // Half a second of frames lets the tint fade to its pressed colour. The pointer counts as held
  // without being reported again.
  for (int i = 0; i < 30; ++i) world->RunFrame(1.0 / 60);
  EXPECT_LT(image->GetTint().r, 0.85f);
  Canvas::HandlePointer({270, 480}, false, false, true);
  // After the release the pointer moves off the button, so that neither a press nor hovering keeps
  // it tinted.
  Canvas::HandlePointer({10, 10}, false, false, false);
  for (int i = 0; i < 30; ++i) world->RunFrame(1.0 / 60);
  EXPECT_NEAR(image->GetTint().r, 1, 0.01f);
}

TEST_F(CanvasFixture, SliderFollowsDragsAndScrollTakesOverAPress) {
  SceneObject* track = Box("Slider", root, {0.5f, 0.75f}, {800, 60});  // screen x 70..470
  auto* slider = track->AddComponent<Slider>();
  std::vector<float> values;
  slider->OnValueChanged.AddListener(Unowned([&](float v) { values.push_back(v); }));
  // The press alone sets the value, before a frame has run: (170 - 70) / 400 = 0.25.
  Canvas::HandlePointer({170, 720}, true, true, false);
  EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-3f);
  Canvas::HandlePointer({370, 720}, false, true, false);
  Canvas::HandlePointer({900, 720}, false, true, false);  // past the end: clamped
  Canvas::HandlePointer({900, 720}, false, false, true);
  // One event for each change of value and none for the release, which came at the same clamped
  // end.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  // A scroll view with a tall list of buttons: a drag scrolls and cancels the click.
  SceneObject* view = Box("View", root, {0.5f, 0.3f}, {600, 400});  // screen y 188..388
  view->AddComponent<Mask>();
  SceneObject* content = world->CreateSceneObject("Content", &view->GetTransform());
  auto* contentRect = content->AddComponent<RectTransform>();
  // Spans the view's width and hangs from its top edge with no height yet. The fitter below
  // supplies the height from the laid-out items.
  contentRect->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  content->AddComponent<VerticalLayout>()->SetSpacing(10);
  content->AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                     ContentSizeFitter::FitMode::PreferredSize);
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    SceneObject* item = Box("Item", content, {0.5f, 0.5f}, {500, 150});
    item->AddComponent<Button>()->OnClick.AddListener(Unowned([&] { ++clicks; }));
  }
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->SetContent(contentRect);
  world->RunFrame(1.0 / 60);
  EXPECT_NEAR(contentRect->GetRect().size.y, 10 * 150 + 9 * 10, 1e-3f);
  // 1 is the top of the list and 0 the bottom.
  EXPECT_NEAR(scroll->GetNormalizedPosition().y, 1, 1e-3f);

  Vector2 start{270, 250};
  Canvas::HandlePointer(start, true, true, false);
  world->RunFrame(1.0 / 60);
  // Ten steps of 10 pixels, each with its own frame, so the drag has a steady speed for the view
  // to carry on with after the release.
  for (int i = 1; i <= 10; ++i) {
    Canvas::HandlePointer(start + Vector2(0, 10.0f * static_cast<float>(i)), false, true, false);
    world->RunFrame(1.0 / 60);
  }
  Canvas::HandlePointer(start + Vector2(0, 100), false, false, true);
  // The press began over an item's button, but once the gesture has become a scroll the release no
  // longer clicks it.
  EXPECT_EQ(clicks, 0);
  float released = contentRect->GetAnchoredPosition().y;
  EXPECT_NEAR(released, 200, 1);  // 100 pixels at half a pixel per unit
  for (int i = 0; i < 30; ++i) world->RunFrame(1.0 / 60);
  EXPECT_GT(contentRect->GetAnchoredPosition().y, released + 1);  // it glides on, at time scale 0
  EXPECT_LT(scroll->GetNormalizedPosition().y, 1);
  // Ten seconds are plenty for the glide to stop and any overshoot to spring back.
  for (int i = 0; i < 600; ++i) world->RunFrame(1.0 / 60);
  EXPECT_GE(scroll->GetNormalizedPosition().y, 0);
  // The furthest scroll is the content's height less the view's: 1590 - 400 = 1190.
  EXPECT_LE(contentRect->GetAnchoredPosition().y, 10 * 150 + 9 * 10 - 400 + 0.5f);  // sprang back inside
}

TEST_F(CanvasFixture, LayoutsPlaceChildren) {
  SceneObject* row = Box("Row", root, {0.5f, 0.5f}, {1000, 200});
  auto* layout = row->AddComponent<HorizontalLayout>();
  // The padding is equal on opposite sides, so it does not shift a centred row.
  layout->SetPadding({10, 10, 20, 20});
  layout->SetSpacing(30);
  layout->SetChildAlignment(Alignment::MiddleCenter);
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(Box("Item", row, {0, 0}, {100, 50})->GetComponent<RectTransform>());
  SceneObject* grid = Box("Grid", root, {0.5f, 0.2f}, {500, 600});
  // A column count of 0 lets the width decide. Four cells take 4 * 100 + 3 * 10 = 430 of the 500
  // units, and a fifth would need 540.
  grid->AddComponent<GridLayout>()->SetCell({100, 100}, {10, 20}, 0);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(Box("Cell", grid, {0, 0}, {1, 1})->GetComponent<RectTransform>());
  Canvas::RaycastAll({0, 0});  // lays out

  // The row: 3*100 + 2*30 = 360 wide, centred in 1000 (x 40..1040 of the canvas' 1080).
  UiRect rowRect = row->GetComponent<RectTransform>()->GetRect();
  float left = rowRect.position.x + (1000 - 360) / 2.0f;
  for (int i = 0; i < 3; ++i) {
    // Each item starts 100 + 30 = 130 units after the one before.
    EXPECT_NEAR(items[i]->GetRect().position.x, left + 130.0f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(items[i]->GetRect().Center().y, rowRect.Center().y, 1e-3f);
  }
  // The grid: four columns fit in 500, the fifth cell starts the second row.
  UiRect gridRect = grid->GetComponent<RectTransform>()->GetRect();
  EXPECT_NEAR(cells[0]->GetRect().Max().y, gridRect.Max().y, 1e-3f);
  // The fourth cell lies three steps of 100 + 10 along. The boxes were made 1 by 1, so these
  // places also show that the grid sets the size.
  EXPECT_NEAR(cells[3]->GetRect().position.x, gridRect.position.x + 330, 1e-3f);
  EXPECT_NEAR(cells[4]->GetRect().position.x, gridRect.position.x, 1e-3f);
  // The second row starts one cell and one gap lower, 100 + 20 = 120.
  EXPECT_NEAR(cells[4]->GetRect().Max().y, gridRect.Max().y - 120, 1e-3f);

  // A fitter sizes a text to its content.
  SceneObject* label = world->CreateSceneObject("Label", &root->GetTransform());
  label->AddComponent<RectTransform>();
  auto* text = label->AddComponent<Text>();
  text->SetText("Hello");
  // Without wrapping, the preferred width is that of the single line, which is compared below with
  // a measurement given practically unlimited width.
  text->SetWrap(false);
  label->AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::FitMode::PreferredSize,
                                                   ContentSizeFitter::FitMode::PreferredSize);
  Canvas::RaycastAll({0, 0});
  Vector2 size = label->GetComponent<RectTransform>()->GetRect().size;
  EXPECT_NEAR(size.x, text->Measure(48, 1e9f).x, 1e-3f);
  EXPECT_GT(size.x, 48);
  EXPECT_GT(size.y, 40);
}

TEST_F(CanvasFixture, ScaleAboutThePivotMovesChildrenAndHits) {
  SceneObject* popup = Box("Popup", root, {0.5f, 0.5f}, {400, 400});
  popup->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  Box("Inner", popup, {1, 1}, {100, 100});  // at the popup's corner
  // The raycast is called for its layout: the screen rectangle read next depends on it.
  Canvas::RaycastAll({0, 0});
  // Scaled by half about the centre: the corner is 100 units (50 pixels) from the centre.
  UiRect inner =
      popup->GetTransform().Find("Inner")->GetSceneObject().GetComponent<RectTransform>()->GetScreenRect();
  EXPECT_NEAR(inner.Center().x, 270 + 50, 1e-3f);
  // 100 units, halved by the popup's scale and halved again by the canvas's, make 25 pixels.
  EXPECT_NEAR(inner.size.x, 25, 1e-3f);
  // 95 pixels out would be inside the unscaled popup, which reaches 100, but the scaled one ends
  // at 50. Hits therefore follow the scale as drawing does.
  EXPECT_EQ(Top({270 + 95, 480}), "");
  EXPECT_EQ(Top({270 + 45, 480}), "Popup");
}

TEST_F(CanvasFixture, BestFitShrinksLongTextToItsBox) {
  SceneObject* object = world->CreateSceneObject("Label", &root->GetTransform());
  object->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
  auto* text = object->AddComponent<Text>();
  // The shown size may go from 10 to 80, and the text takes the largest that fits its box.
  text->SetBestFit(true, 10, 80);
  text->SetText("A much longer sentence that cannot fit at the largest size");
  Canvas::RaycastAll({0, 0});
  float fitted = text->GetShownSize();
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 10);
  Vector2 at = text->Measure(fitted, 400);
  EXPECT_LE(at.x, 400.5f);
  EXPECT_LE(at.y, 120.5f);
  // One size up must overflow in width or height. Without this check, a search that stopped too
  // early would pass as well.
  Vector2 larger = text->Measure(fitted + 1, 400);
  EXPECT_TRUE(larger.x > 400.5f || larger.y > 120.5f);
  text->SetText("Hi");
  // Short text fits at the upper limit and stops there. The new size can be read without another
  // layout.
  EXPECT_EQ(text->GetShownSize(), 80);
}

TEST_F(CanvasFixture, RecyclingGridKeepsViewsOnlyForVisibleCells) {
  SceneObject* view = Box("View", root, {0.5f, 0.5f}, {700, 600});
  view->AddComponent<Mask>();
  SceneObject* content = world->CreateSceneObject("Content", &view->GetTransform());
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  SceneObject* cell = Box("Cell", content, {0, 1}, {200, 200});
  // The template is inactive, so it does not appear as a cell of its own.
  cell->SetActive(false);
  view->AddComponent<ScrollView>()->SetContent(contentRect);
  auto* grid = view->AddComponent<RecyclingGrid>();
  grid->SetCellTemplate(cell);
  grid->SetLayout({200, 200}, {20, 20}, 3);  // rows every 220 units, from 20 below the top
  // For each item, the number of times it was shown less the times it was hidden.
  std::map<int, int> shown;
  grid->OnCellShown.AddListener(Unowned([&](SceneObject*, int item) { ++shown[item]; }));
  grid->OnCellHidden.AddListener(Unowned([&](SceneObject*, int item) { --shown[item]; }));
  grid->SetItemCount(100);
  // A few frames let the scroll view and the grid settle before the counts are read.
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
  // 600 units show rows 0 to 2: items 0 to 8.
  EXPECT_EQ(grid->GetVisibleCount(), 9);
  // The third row spans 460 to 660 below the top, so it is partly in view. The fourth starts at
  // 680, beyond the 600 units visible.
  EXPECT_EQ(grid->GetVisibleItem(0), 0);
  EXPECT_EQ(grid->GetVisibleItem(8), 8);
  // 100 items in threes need 34 rows. Each takes 220 units with its gap, less the gap after the
  // last, plus 20 of padding at both ends: 7500.
  EXPECT_NEAR(contentRect->GetRect().size.y, 40 + 34 * 220 - 20, 1e-3f);
  UiRect fifth = grid->GetVisibleCell(4)->GetComponent<RectTransform>()->GetRect();
  // Index 4 is the second row's middle cell, one padding and one step of 220 from the left.
  EXPECT_NEAR(fifth.position.x - contentRect->GetRect().position.x, 20 + 220, 1e-3f);

  view->GetComponent<ScrollView>()->SetNormalizedPosition({0, 0});  // to the end
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
  EXPECT_EQ(grid->GetVisibleItem(grid->GetVisibleCount() - 1), 99);
  // Four rows of three cover the view at any scroll position, so cells must be reused: one hundred
  // items never need more than twelve objects.
  EXPECT_LE(grid->GetCellObjectCount(), 12);
  int live = 0;
  for (auto [item, count] : shown) {
    // A count of 2 would mean an item shown twice without being hidden, and -1 one hidden without
    // having been shown.
    EXPECT_TRUE(count == 0 || count == 1) << item;
    live += count;
  }
  EXPECT_EQ(live, grid->GetVisibleCount());
  // The view is still scrolled to the far end here, so the grid must also cope with its content
  // shrinking away beneath it.
  grid->SetItemCount(2);
  for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
  EXPECT_EQ(grid->GetVisibleCount(), 2);
}

// A font's atlas starts a few rows high and doubles as glyphs fill it; what it holds keeps its
// pixels and its place, so text laid out before it grew still draws right.
TEST_F(CanvasFixture, AFontAtlasGrowsUnderTheGlyphsItHolds) {
  Font* font = world->Get<Fonts>().Get(Fonts::kDefault);
  ASSERT_NE(font, nullptr);
  // Held by reference, so that the lambda and the checks below see the atlas's new height and
  // pixels after it grows.
  const UiTextures::Texture& atlas = *world->Get<UiTextures>().Find(font->GetTexture());
  // A copy, taken before the growth, so that later changes inside the font cannot alter what is
  // compared.
  const Font::Glyph first = font->GetGlyph('A');
  // Copies a glyph's rectangle out of the atlas row by row. The uv bounds are in pixels, with the
  // upper ones exclusive, and the atlas has one byte per pixel.
  auto pixelsOf = [&atlas](const Font::Glyph& glyph) {
    std::vector<uint8_t> out;
    for (auto y = static_cast<size_t>(glyph.uvMin.y); y < static_cast<size_t>(glyph.uvMax.y); ++y)
      for (auto x = static_cast<size_t>(glyph.uvMin.x); x < static_cast<size_t>(glyph.uvMax.x); ++x)
        out.push_back(atlas.pixels[y * static_cast<size_t>(atlas.width) + x]);
    return out;
  };
  const std::vector<uint8_t> before = pixelsOf(first);
  ASSERT_FALSE(before.empty());
  const int startHeight = atlas.height;
  // Asks for one character after another until the atlas has to grow. The upper bound on the code
  // ends the loop if it never does, and the next check then fails.
  for (uint32_t code = 0x21; atlas.height == startHeight && code < 0x3000; ++code) font->GetGlyph(code);
  EXPECT_GT(atlas.height, startHeight);
  EXPECT_EQ(atlas.pixels.size(), static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height));
  const Font::Glyph& again = font->GetGlyph('A');
  EXPECT_EQ(again.uvMin, first.uvMin);
  EXPECT_EQ(again.uvMax, first.uvMax);
  EXPECT_EQ(pixelsOf(again), before);
}

// The field of coverage drawn larger must hold, at every sampled pixel, the exact distance to
// the nearest pixel on the other side of the edge: checked against a search of every pixel, over
// shapes that stress the transform (holes, thin strokes, ink at the picture's border, scattered
// specks, nothing and everything covered) and sizes that do not divide by the factor.
TEST(FontFieldTest, FieldsFromCoverageHoldTheExactDistanceToTheEdge) {
  // Four coverage pixels make one field pixel each way. The padding of 3 is in field pixels, so it
  // is 12 coverage pixels on each side.
  constexpr int kFactor = 4, kPad = 3;
  // Levels per field pixel of distance: the edge is at 128, and one field pixel inside it is 144.
  constexpr float kScale = 16;
  // The slow but plain version: for every sample it searches the whole padded picture for the
  // nearest pixel of the other kind.
  auto reference = [](const std::vector<uint8_t>& coverage, int w, int h) {
    int pad = kPad * kFactor, W = w + 2 * pad, H = h + 2 * pad;
    // Takes padded coordinates. Anything outside the picture counts as empty, and a pixel is ink
    // from 128 upwards.
    auto in = [&](int x, int y) {
      x -= pad;
      y -= pad;
      return x >= 0 && y >= 0 && x < w && y < h && coverage[static_cast<size_t>(y * w + x)] >= 128;
    };
    // Rounded up, so a remainder still gets a sample: a width of 37 pads to 61 and gives 16.
    int ow = (W + kFactor - 1) / kFactor, oh = (H + kFactor - 1) / kFactor;
    std::vector<uint8_t> field;
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        // Samples near the middle of each block, held inside the picture where the last block is
        // cut short: for a width of 61 the last sample would be 62 and becomes 60.
        int sx = std::min(W - 1, x * kFactor + kFactor / 2), sy = std::min(H - 1, y * kFactor + kFactor / 2);
        bool inside = in(sx, sy);
        // Stays this large when no pixel of the other kind exists, as in the empty shape, and the
        // clamp below then turns the distance into 0.
        float nearest = 1e20f;
        for (int py = 0; py < H; ++py)
          for (int px = 0; px < W; ++px)
            if (in(px, py) != inside)
              nearest = std::min(nearest, static_cast<float>((px - sx) * (px - sx) + (py - sy) * (py - sy)));
        // The edge lies half a pixel short of the nearest pixel's centre on the other side. An ink
        // pixel beside an empty one has d = 0.5 / 4 = 0.125, which gives level 130, and its empty
        // neighbour gets 126.
        float d = (inside ? std::sqrt(nearest) - 0.5f : 0.5f - std::sqrt(nearest)) / kFactor;
        field.push_back(static_cast<uint8_t>(std::clamp(128 + d * kScale, 0.0f, 255.0f)));
      }
    return field;
  };
  struct Shape {
    const char* name;
    int w, h;
    std::function<int(int, int)> coverage;
  };
  // Coverage of a round shape with a soft rim, falling from 255 to 0 over one pixel around the
  // radius.
  auto disc = [](float cx, float cy, float r, float x, float y) {
    return std::clamp(static_cast<int>((r - std::hypot(x - cx, y - cy) + 0.5f) * 255), 0, 255);
  };
  // A fixed start makes the specks the same in every run. The generator keeps its state between
  // calls, so its picture depends on the order in which pixels are asked for.
  uint32_t noise = 12345;
  const Shape shapes[] = {
      {"disc", 37, 41, [&](int x, int y) { return disc(18, 20, 15, x, y); }},
      {"ring", 50, 50,
       [&](int x, int y) { return std::min(disc(25, 25, 22, x, y), 255 - disc(24, 26, 9, x, y)); }},
      {"thin diagonal stroke", 43, 30, [](int x, int y) { return std::abs(x - y - 6) <= 1 ? 200 : 0; }},
      {"ink at every border", 22, 19,
       [](int x, int y) { return x == 0 || y == 0 || x == 21 || y == 18 ? 255 : 0; }},
      {"specks", 33, 27,
       [&](int, int) {
         noise = noise * 1664525u + 1013904223u;
         // The top byte exceeds 200 for 55 of its 256 values, so about a fifth of the pixels are
         // ink.
         return (noise >> 24) > 200 ? 255 : 0;
       }},
      {"one pixel", 5, 6, [](int x, int y) { return x == 2 && y == 3 ? 128 : 127; }},
      {"nothing", 9, 9, [](int, int) { return 0; }},
      {"everything", 10, 13, [](int, int) { return 255; }},
  };
  for (const Shape& shape : shapes) {
    // Filled once and given to both versions. Calling the shape again would draw different specks.
    std::vector<uint8_t> coverage;
    for (int y = 0; y < shape.h; ++y)
      for (int x = 0; x < shape.w; ++x) coverage.push_back(static_cast<uint8_t>(shape.coverage(x, y)));
    int ow = 0, oh = 0;
    std::vector<uint8_t> field =
        FieldFromCoverage(coverage.data(), shape.w, shape.h, kFactor, kPad, kScale, &ow, &oh);
    EXPECT_EQ(ow, (shape.w + 2 * kPad * kFactor + kFactor - 1) / kFactor) << shape.name;
    EXPECT_EQ(oh, (shape.h + 2 * kPad * kFactor + kFactor - 1) / kFactor) << shape.name;
    // Byte for byte, with no tolerance: the fast transform must also round as the search does.
    EXPECT_EQ(field, reference(coverage, shape.w, shape.h)) << shape.name;
  }
}

TEST_F(CanvasFixture, MissingSpritesAndFontsAreReportedAndDrawPlainly) {
  LogCapture log;
  SceneObject* object = Box("Picture", root, {0.5f, 0.5f}, {100, 100});
  object->GetComponent<Image>()->SetSprite("ui/not_there");
  // The place in the data is put in front of the message, so an error leads back to the component
  // and field that caused it.
  object->GetComponent<Image>()->SetDataPlace("levels/hud.json: /children/2/components/1");
  auto* text = world->CreateSceneObject("Label", &object->GetTransform())->AddComponent<Text>();
  text->SetFont("NoSuchFont");
  text->SetText("Still shown");
  UiDrawList list;
  // Building the draw list is enough to have both missing assets reported, with no picture drawn.
  world->Get<CanvasSystem>().Build(list, {540, 960});
  EXPECT_TRUE(
      log.Contains("levels/hud.json: /children/2/components/1/_sprite: sprite ui/not_there: cannot read",
                   LogLevel::Error));
  EXPECT_TRUE(log.Contains("NoSuchFont", LogLevel::Error));
  ASSERT_FALSE(list.commands.empty());
  EXPECT_EQ(list.commands.front().texture, 0u);    // white
  EXPECT_EQ(list.vertices.size(), 6u * (1 + 10));  // the quad and ten glyphs in the default font
  list.Clear();
  log.Clear();
  // The same tree built again with a clean log must stay silent, or a missing file would fill the
  // log on each frame.
  world->Get<CanvasSystem>().Build(list, {540, 960});
  EXPECT_EQ(log.Count(LogLevel::Error), 0);  // said once
}

struct LocalizationTest : CanvasFixture {
  void SetUp() override {
    CanvasFixture::SetUp();
    // The process id keeps test runs going on at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("strings_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "strings");
    std::ofstream(folder / "strings/en.json") << R"({ "hello": "Hello, {0}!", "score": "{1} of {0}" })";
    // Holds one of the two English keys, with its own spacing before the mark, so the two
    // languages are easy to tell apart.
    std::ofstream(folder / "strings/fr.json") << R"({ "hello": "Bonjour, {0} !" })";
    // Valid JSON, but its value is a number and not a string, so loading this language must fail.
    std::ofstream(folder / "strings/bad.json") << R"({ "hello": 3 })";
    // Set before the tests ask for strings, so that they are read from this folder.
    world->Get<DataFolder>().SetRoot(folder);
  }
  // The folder goes after each test, and SetUp writes it anew for the next.
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(LocalizationTest, FormatsArgumentsAndFollowsTheLanguage) {
  // A placeholder without a matching argument stays as written, doubled braces give single ones,
  // and braces that do not form a number in a closed pair are left alone.
  const std::pair<const char*, const char*> cases[] = {
      {"{0} and {1}", "a and b"}, {"{1}{0}", "ba"},     {"{2} stays", "{2} stays"},
      {"{{0}}", "{0}"},           {"{x} {0", "{x} {0"}, {"", ""},
  };
  for (auto [pattern, expected] : cases)
    EXPECT_EQ(Localization::Format(pattern, {"a", "b"}), expected) << pattern;

  Localization& strings = Localization::Get();
  EXPECT_EQ(strings.Get("hello", "Ada"), "Hello, Ada!");
  // The pattern uses its arguments in reverse order, and numbers are turned into text.
  EXPECT_EQ(strings.Get("score", 10, 7), "7 of 10");
  LogCapture log;
  // An unknown key stands in for its own text, so the gap is visible on screen as well as in the
  // log.
  EXPECT_EQ(strings.Get("missing"), "missing");
  EXPECT_TRUE(log.Contains("missing", LogLevel::Warning));

  SceneObject* label = world->CreateSceneObject("Label", &root->GetTransform());
  auto* text = label->AddComponent<Text>();
  auto* localized = label->AddComponent<LocalizedText>();
  localized->SetArguments({"Bo"});
  localized->SetKey("hello");
  // The text is filled in as soon as the key is set, with no frame in between. The language change
  // below reaches it just as directly.
  EXPECT_EQ(text->GetText(), "Hello, Bo!");
  EXPECT_TRUE(strings.SetLanguage("fr"));
  EXPECT_EQ(text->GetText(), "Bonjour, Bo !");

  EXPECT_FALSE(strings.SetLanguage("bad"));
  EXPECT_TRUE(log.Contains("bad.json", LogLevel::Error));
  EXPECT_FALSE(strings.SetLanguage("../en"));
  // Neither failed change has touched the language or the text on show.
  EXPECT_EQ(strings.GetLanguage(), "fr");
  EXPECT_EQ(text->GetText(), "Bonjour, Bo !");

  std::string arrived;
  strings.Request("hello", Unowned([&](std::string s) { arrived = s; }));
  // The answer does not come inside the call but during the next frame. As no arguments were
  // given, the placeholder is still in it.
  EXPECT_EQ(arrived, "");
  world->RunFrame(1.0 / 60);
  EXPECT_EQ(arrived, "Bonjour, {0} !");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The widgets sample over its lit scene, drawn in a headless window at phone and desktop shapes.
struct WidgetsPictureTest : ::testing::Test {
  void SetUp() override {
    // Asks Mesa for an OpenGL ES 3.0 context, and so has to come before the window opens. The
    // final 0 keeps a value that is already set in the environment.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    RegisterEngineTypes();
    std::string error;
    window = Window::Open({.width = 540, .height = 960, .headless = true, .frameRateTarget = 0}, &error);
    // A machine without such a context skips the test instead of failing it. SetUp returns here,
    // so the world is still null when TearDown runs.
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    world = std::make_unique<World>();
    ASSERT_TRUE(Renderer::Get().Attach(*window, &error)) << error;
    world->Time().timeScale = 0;
  }
  // The world goes first, while the window and its graphics context still exist.
  void TearDown() override { world.reset(); }
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
};

TEST_F(WidgetsPictureTest, DrawsEveryWidgetAtEveryShape) {
  LogCapture log(true);
  Scene& scene = Scenes::Load(*world, "samples/widgets");
  ASSERT_EQ(log.Count(LogLevel::Error), 0);
  std::filesystem::path out = std::filesystem::temp_directory_path() / "tumbleshot_widgets";
  std::filesystem::create_directories(out);
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2400}, {1280, 720}};
  // A phone, a taller phone and a desktop shape. The same window and scene are resized, so the
  // layout must adapt instead of being built afresh.
  for (auto [w, h] : sizes) {
    window->SetSize(w, h);
    for (int i = 0; i < 3; ++i) world->RunFrame(1.0 / 60);
    std::string file = (out / fmt::format("widgets_{}x{}.png", w, h)).string();
    ASSERT_TRUE(Renderer::Get().SaveScreenshot(file));
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&width, &height);
    ASSERT_EQ(width, w);
    // The Play button is green at its centre, and takes the hit there.
    auto* play = scene.Find("Interface/Panel/Buttons/Play");
    ASSERT_NE(play, nullptr);
    Vector2 centre = play->GetComponent<RectTransform>()->GetScreenRect().Center();
    centre.y -= 30 * play->GetComponent<RectTransform>()->GetScreenScale();  // below the label
    // Screen y counts from the bottom and picture rows from the top, so the row is height - 1 - y.
    // Each pixel takes four bytes, and the byte after red is green.
    size_t at = (static_cast<size_t>(height - 1 - static_cast<int>(centre.y)) * static_cast<size_t>(width) +
                 static_cast<size_t>(centre.x)) *
                4;
    EXPECT_GT(pixels[at + 1], pixels[at]) << file;
    EXPECT_GT(pixels[at + 1], 150) << file;
    auto hits = Canvas::RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->GetName(), "Play");  // labels let hits through
  }
  // The model in the interface is drawn in its rectangle, and not in the world.
  {
    int width = 0, height = 0;
    // The window still has the last size of the loop, so these pixels and the rectangle belong to
    // the 1280 by 720 shape.
    std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&width, &height);
    UiRect box =
        scene.Find("Interface/Panel/Top/Meters/Model")->GetComponent<RectTransform>()->GetScreenRect();
    int colourful = 0;
    for (int y = static_cast<int>(box.position.y); y < static_cast<int>(box.Max().y); ++y)
      for (int x = static_cast<int>(box.position.x); x < static_cast<int>(box.Max().x); ++x) {
        size_t at =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Violet has blue and red both clearly above green, which grey or green parts of the
        // picture do not.
        if (pixels[at + 2] > pixels[at + 1] + 25 && pixels[at] > pixels[at + 1] + 10)
          ++colourful;  // the violet ball
      }
    EXPECT_GT(colourful, 200);
    EXPECT_TRUE(scene.Find("Interface/Panel/Top/Meters/Model/Shapes/Ball")
                    ->GetComponent<MeshRenderer>()
                    ->IsDrawnByInterface());
  }
  // Play is wired in data to turn the music slider up.
  auto* slider = scene.Find("Interface/Panel/Top/Music/Slider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.6f);
  Vector2 play =
      scene.Find("Interface/Panel/Buttons/Play")->GetComponent<RectTransform>()->GetScreenRect().Center();
  Canvas::HandlePointer(play, true, true, false);
  world->RunFrame(1.0 / 60);
  Canvas::HandlePointer(play, false, false, true);
  // The click is handled within the release itself, so the slider has its new value before another
  // frame runs.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
  world->RunFrame(1.0 / 60);
  // The handle is placed by its anchor, which the slider updates during the frame: at full value
  // it sits at the right end.
  EXPECT_NEAR(
      scene.Find("Interface/Panel/Top/Music/Slider/Handle")->GetComponent<RectTransform>()->GetAnchorMin().x,
      1, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each kind of element in a cell of its own over a grey backdrop, drawn by the cheapest program
// that covers it and then by the one that holds every kind: the two pictures must agree.
struct ShadingCase {
  // Also the object's name in the scene, by which the test finds it again.
  const char* name;
  const char* graphic;  // the component, as in a scene file
  // What each of the element's draw commands must ask for.
  UiShading shading;
};
// Here the filled images and the offset, repeating texture need kEffects. Plain, sliced and
// rounded images and both kinds of text make do with kBasic.
constexpr ShadingCase kShadingCases[] = {
    {"Plain", R"({"type": "Image", "_color": [1, 0.5, 0.25, 0.75]})", UiShading::kBasic},
    {"Sprite", R"({"type": "Image", "_sprite": "ui/coin"})", UiShading::kBasic},
    {"Sliced", R"({"type": "Image", "_sprite": "ui/frame", "_type": "Sliced", "_border": [24, 24, 24, 24]})",
     UiShading::kBasic},
    {"Rounded", R"({"type": "Image", "_color": [0.25, 0.5, 1, 0.9], "_radius": 40})", UiShading::kBasic},
    {"RoundedSprite", R"({"type": "Image", "_sprite": "ui/gem", "_radius": 30})", UiShading::kBasic},
    {"Text", R"({"type": "Text", "_text": "Ag 5%", "_fontSize": 70, "_color": [0.1, 0.15, 0.3, 1]})",
     UiShading::kBasic},
    {"OutlinedText",
     R"({"type": "Text", "_text": "Ag 5%", "_fontSize": 70, "_outlineWidth": 6, "_outlineColor": "#ff7a59"})",
     UiShading::kBasic},
    {"Horizontal", R"({"type": "Image", "_color": "#59c9a5", "_type": "Filled", "_fillAmount": 0.45})",
     UiShading::kEffects},
    {"Vertical",
     R"({"type": "Image", "_color": "#59c9a5", "_radius": 30, "_type": "Filled", "_fillMethod": "Vertical",
         "_fillOrigin": 1, "_fillAmount": 0.6})",
     UiShading::kEffects},
    {"Radial",
     R"({"type": "Image", "_color": "#ffb347", "_radius": 80, "_type": "Filled", "_fillMethod": "Radial360",
         "_fillAmount": 0.7})",
     UiShading::kEffects},
    {"Repeated", R"({"type": "Image", "_sprite": "ui/star", "_textureOffset": [0.3, 0.2]})",
     UiShading::kEffects},
};

struct ShadingTest : test_support::DrawingTest {};

TEST_F(ShadingTest, EachKindDrawsAsTheProgramThatHoldsEveryKind) {
  // Two cells a row from the top, 200 by 140 pixels (400 by 280 canvas units).
  auto cell = [](size_t i) {
    // Returns pixels from the bottom left. Cell 0 is at (20, 805) and each row lies 155 lower, so
    // the eleventh cell, in the sixth row, is at y = 30 and still on screen.
    return UiRect{{static_cast<float>(i % 2) * 240 + 20, 960 - static_cast<float>(i / 2 + 1) * 155},
                  {200, 140}};
  };
  std::string children;
  for (size_t i = 0; i < std::size(kShadingCases); ++i) {
    UiRect box = cell(i);
    // Doubled braces come out as single ones in the JSON. Each child starts with a comma because
    // it follows the backdrop in the list, and pixels are doubled into canvas units.
    children += fmt::format(
        R"(, {{"name": "{}", "components": [{{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0],
            "_pivot": [0, 0], "_anchoredPosition": [{}, {}], "_sizeDelta": [{}, {}]}}, {}]}})",
        kShadingCases[i].name, box.position.x * 2, box.position.y * 2, box.size.x * 2, box.size.y * 2,
        kShadingCases[i].graphic);
  }
  test_support::DataOverlay data(*world, "shading");
  // The scene has to be written before the load below asks for it by the same name.
  data.Write("fixtures/kinds", fmt::format(R"({{"objects": [{{"name": "Interface",
      "components": [{{"type": "Canvas"}}, {{"type": "RectTransform"}}],
      "children": [{{"name": "Backdrop", "components": [{{"type": "RectTransform", "_anchorMin": [0, 0],
          "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}}, {{"type": "Image", "_color": [0.5, 0.5, 0.5, 1]}}]}}{}]}}]}})",
                                           children));
  LogCapture log(true);
  Scene& scene = Scenes::Load(*world, "fixtures/kinds");
  ASSERT_EQ(log.Count(LogLevel::Error), 0);
  // Sets the drawing mode, draws a frame in it and returns that frame's pixels.
  auto picture = [&](bool oneProgram) {
    world->Get<CanvasSystem>().SetOneProgram(oneProgram);
    world->RunFrame(1.0 / 60);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = Renderer::Get().ReadPixels(&width, &height);
    // The pixel index further down takes this width for granted.
    EXPECT_EQ(width, 540);
    return pixels;
  };
  // The declarations run from left to right, so the mode with a single program is drawn second and
  // stays on afterwards.
  const std::vector<uint8_t> cheapest = picture(false), one = picture(true);
  ASSERT_EQ(cheapest.size(), one.size());
  for (size_t i = 0; i < std::size(kShadingCases); ++i) {
    const ShadingCase& c = kShadingCases[i];
    UiDrawList list;
    // Fills a list from this graphic alone, so the commands seen are its own and not the
    // backdrop's.
    scene.Find(std::string("Interface/") + c.name)->GetComponent<Graphic>()->Populate(list, 1);
    ASSERT_FALSE(list.commands.empty()) << c.name;
    for (const UiDrawCommand& command : list.commands) EXPECT_EQ(command.shading, c.shading) << c.name;
    // Within the cell (the picture's rows run from the top): as the other program draws it, and
    // not the bare backdrop.
    UiRect box = cell(i);
    // The largest difference between the two pictures, and the number of colour channels that
    // stand out from the backdrop.
    int most = 0, drawn = 0;
    for (int y = static_cast<int>(box.position.y); y < static_cast<int>(box.Max().y); ++y)
      for (int x = static_cast<int>(box.position.x); x < static_cast<int>(box.Max().x); ++x)
        for (int k = 0; k < 3; ++k) {
          size_t at =
              (static_cast<size_t>(959 - y) * 540 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k);
          most = std::max(most, std::abs(cheapest[at] - one[at]));
          // The backdrop's 0.5 is about 128 in a byte. A margin of 8 keeps rounding from counting
          // as drawing.
          drawn += std::abs(cheapest[at] - 128) > 8;
        }
    // One level is allowed, since two programs may round the same colour differently.
    EXPECT_LE(most, 1) << c.name;
    // Without this, an element that drew nothing in either mode would agree with itself and pass.
    EXPECT_GT(drawn, 300) << c.name;
  }
}

TEST_F(ShadingTest, AVariantThatDoesNotCompileIsReportedOnceAndTheOthersStillDraw) {
  const char* const vertex =
      "#version 300 es\nlayout(location = 0) in vec2 aPosition;\n"
      "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
  const char* const fragment =
      "#version 300 es\nprecision highp float;\nout vec4 outColor;\n"
      "void main() { outColor = vec4(1.0); BROKEN }\n";
  // One attribute of two floats at offset 0, matching aPosition in the vertex shader and the
  // stride passed below.
  const OverlayAttribute layout[] = {{2, 0}};
  // The first variant defines the word in the shader's body away, and the second turns it into
  // text that cannot compile.
  const char* const variants[] = {"#define BROKEN\n", "#define BROKEN not glsl\n"};
  OverlayPipeline pipeline(vertex, fragment, layout, 2 * sizeof(float), variants);
  // The pipeline counts as ready although its second variant is broken.
  ASSERT_TRUE(pipeline.IsReady()) << pipeline.Error();
  LogCapture log;
  pipeline.Begin(540, 960);
  EXPECT_FALSE(pipeline.Use(1));
  // Asked for again, the variant fails again but adds no second message, as the count below
  // checks.
  EXPECT_FALSE(pipeline.Use(1));
  // The failed attempts do not stop a good variant from being used in the same pass.
  EXPECT_TRUE(pipeline.Use(0));
  pipeline.End();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The message names the variant by its index and the stage that failed.
  EXPECT_TRUE(log.Contains("variant 1: fragment shader", LogLevel::Error));
}

}  // namespace
}  // namespace engine
