// The layout helpers that popups carry, placed from data as a popup template places them.
#include <gtest/gtest.h>

#include "core/data_fixture.h"
#include "core/popups/popup_helpers.h"
#include "core/timers/timers_controller.h"
#include "engine/assets/scenes.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace core::test {
namespace {

using LayoutHelpersTest = CoreDataTest;

// Nothing is checked on the way, so the path must name an existing object that carries a
// RectTransform.
engine::RectTransform& RectOf(engine::Scene& scene, const char* path) {
  return *scene.Find(path)->GetComponent<engine::RectTransform>();
}

// The two children differ only in _refreshOnStart. The fitted one ends with anchors 0 to 1, the
// whole area, while the other keeps the 0.2 to 0.8 from its data.
TEST_F(LayoutHelpersTest, SafeAreaHelperFitsItsRectangleAtStartOnlyWhenAsked) {
  // Without a window the safe area is the whole drawable.
  Write("scenes/safe", R"({"objects": [{"name": "Canvas", "layer": 5,
    "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
    "children": [
      {"name": "Fitted", "components": [
        {"type": "RectTransform", "_anchorMin": [0.2, 0.2], "_anchorMax": [0.8, 0.8]},
        {"type": "SafeAreaHelper"}]},
      {"name": "Left", "components": [
        {"type": "RectTransform", "_anchorMin": [0.2, 0.2], "_anchorMax": [0.8, 0.8]},
        {"type": "SafeAreaHelper", "_refreshOnStart": false}]}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "safe");
  Frames(1);
  EXPECT_EQ(RectOf(scene, "/Canvas/Fitted").GetAnchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(RectOf(scene, "/Canvas/Fitted").GetAnchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(RectOf(scene, "/Canvas/Left").GetAnchorMin(), engine::Vector2(0.2f, 0.2f));
  EXPECT_EQ(RectOf(scene, "/Canvas/Left").GetAnchorMax(), engine::Vector2(0.8f, 0.8f));
}

// The three-frame timer reads 2 right after the load, drops by one in the next frame and has
// nothing left after two more. In between, the test shows that an explicit Rebuild does not wait
// for a frame.
TEST_F(LayoutHelpersTest, CustomLayoutRebuilderLaysOutAtOnceAndAfterItsTimer) {
  Write("scenes/rebuild", R"({"objects": [{"name": "Canvas", "layer": 5,
    "components": [{"type": "Canvas"}, {"type": "RectTransform"},
      {"type": "CustomLayoutRebuilder", "_rebuildAfterTimer": true,
       "_rebuildTimer": {"Time": {"_normalValue": 3}, "Scheduler": "Frame"},
       "_layoutsToRebuild": ["Panel"]}],
    "children": [{"name": "Panel", "components": [
      {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5],
       "_sizeDelta": [100, 100]}]}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "rebuild");
  auto* rebuilder = scene.Find("/Canvas")->GetComponent<CustomLayoutRebuilder>();
  // The timer is looked up by the component's instance ID, so this conversion has to give the same
  // number as the tag the component used.
  const int tag = static_cast<int>(rebuilder->GetInstanceID());
  // Enabling started the configured timer under the component's own tag; its first frame is
  // counted inside the start.
  EXPECT_EQ(TimersController::Instance()->GetTimeLeftByTag(tag), 2);
  Frames(1);
  engine::RectTransform& panel = RectOf(scene, "/Canvas/Panel");
  // Both anchors sit at 0.5, so the panel's size comes from _sizeDelta alone. The on-screen width
  // may be scaled by the canvas, so it is kept as a base and later compared as a ratio: 300 / 100
  // gives three times the width.
  float laidOut = panel.GetScreenRect().size.x;
  ASSERT_GT(laidOut, 0);

  panel.SetSizeDelta({300, 300});
  EXPECT_FLOAT_EQ(panel.GetScreenRect().size.x, laidOut);  // nothing laid out yet
  // The new width must show up here without any frame being run, which sets this apart from the
  // ordinary layout pass.
  rebuilder->Rebuild();
  EXPECT_FLOAT_EQ(panel.GetScreenRect().size.x, 3 * laidOut);

  Frames(2);
  EXPECT_EQ(TimersController::Instance()->GetTimeLeftByTag(tag), 0);
}

}  // namespace
}  // namespace core::test
