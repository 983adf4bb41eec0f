/*
 * Checks how tooltip pivots map to sides, and how a shown tooltip is placed, turned or refused.
 * The pivot test needs no world; the others use a fixture that builds a canvas with a container
 * and a target, serves one settings asset through the resource loader and hands the container to
 * Tooltips. They call ShowTooltip, then compare the laid-out pivot point with the target's centre
 * or read the log for the reason of a refusal. Layout has to be rebuilt before a rectangle is
 * read, which Attached does for the tooltip.
 */
#include "general/tooltips.h"

#include <string>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "general_test.h"

namespace general::testing {

using engine::Vector2;

// A pivot is valid when it touches exactly one edge of the unit square: (0.85, 1) is on the top
// edge, so the tooltip hangs Below. (0, 0) touches two edges, (0.5, 0.5) touches none and (1.2,
// 0.5) lies outside.
TEST(TooltipPivotTest, PivotsOnAnEdgeButNotACornerAreValidAndGiveTheirSide) {
  struct Case {
    Vector2 pivot;
    bool valid;
    Orientation side;
  } cases[] = {{{0.5f, 0}, true, Orientation::Above},    {{0.5f, 1}, true, Orientation::Below},
               {{1, 0.5f}, true, Orientation::Left},     {{0, 0.5f}, true, Orientation::Right},
               {{0.85f, 1}, true, Orientation::Below},   {{0, 0}, false, Orientation::Above},
               {{1, 1}, false, Orientation::Above},      {{0.5f, 0.5f}, false, Orientation::Above},
               {{1.2f, 0.5f}, false, Orientation::Above}};
  for (const Case& c : cases) {
    // Starts as Right so that a refused pivot shows that the call still overwrites its output,
    // with Above.
    Orientation side = Orientation::Right;
    EXPECT_EQ(Tooltips::IsPivotValid(c.pivot), c.valid) << c.pivot.x << "," << c.pivot.y;
    EXPECT_EQ(Tooltips::TryPivotToOrientation(c.pivot, side), c.valid);
    EXPECT_EQ(side, c.side) << c.pivot.x << "," << c.pivot.y;
  }
  // Each side must survive the trip to its default pivot and back, so the two mappings have to be
  // changed together.
  for (Orientation side : {Orientation::Above, Orientation::Below, Orientation::Left, Orientation::Right}) {
    Orientation back = Orientation::Above;
    EXPECT_TRUE(Tooltips::TryPivotToOrientation(Tooltips::OrientationToPivot(side), back));
    EXPECT_EQ(back, side);
  }
  // A value outside the enum gets the pivot of Above instead of failing.
  EXPECT_EQ(Tooltips::OrientationToPivot(static_cast<Orientation>(9)), Vector2(0.5f, 0));
}

// The shipped default template (offset 100, a 26-unit round tip with its pivot at its centre)
// under an interface with a 100 x 60 target off the centre.
class TooltipsTest : public GeneralTest {
 protected:
  TooltipsTest() {
    settings = MakeAsset<TooltipsSettings>();
    settings->templates.clear();
    settings->templates.emplace_back("default", ObjectTemplate::FromDataPath("templates/tooltips/default"));
    Resources::SetLoader([this](std::string_view name) -> engine::Object* {
      return name == "TooltipsSettings" ? settings : nullptr;
    });
    SelfInstancingComponent::CreateInstances();
    engine::SceneObject* ui = world.CreateSceneObject("Interface");
    ui->AddComponent<engine::Canvas>();
    container =
        world.CreateSceneObject("Tooltips", &ui->GetTransform())->AddComponent<engine::RectTransform>();
    container->Stretch();
    target = world.CreateSceneObject("Target", &ui->GetTransform())->AddComponent<engine::RectTransform>();
    // Anchors and pivot are all in the middle, so the centre lies (120, -200) from the canvas
    // centre. A tooltip placed by the canvas instead of the target would miss it.
    target->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, -200}, {100, 60});
    Tooltips::SetParent(container);
    // TargetCentre reads the rectangle without rebuilding, so the target has to be laid out here.
    engine::Canvas::RebuildLayout();
  }
  Vector2 TargetCentre() const { return target->GetRect().Center(); }
  // The tooltip's pivot point, laid out.
  static Vector2 Attached(Tooltip* tooltip) {
    engine::Canvas::RebuildLayout();
    const engine::UiRect& rect = tooltip->GetSceneObject().GetComponent<engine::RectTransform>()->GetRect();
    // position is the corner with the smallest coordinates, so a pivot of (0.5, 0) gives the
    // middle of the bottom edge.
    return rect.position + rect.size * tooltip->GetPivot();
  }

  TooltipsSettings* settings = nullptr;
  engine::RectTransform* container = nullptr;
  engine::RectTransform* target = nullptr;
};

TEST_F(TooltipsTest, EachSideAttachesThePivotAwayFromTheTargetsCentre) {
  struct Case {
    Orientation side;
    Vector2 direction;
    float tipAngle;
  } cases[] = {{Orientation::Above, {0, 1}, 0},
               {Orientation::Below, {0, -1}, -180},
               {Orientation::Left, {-1, 0}, -270},
               {Orientation::Right, {1, 0}, -90}};
  for (const Case& c : cases) {
    Tooltip* tooltip = Tooltips::ShowTooltip("Hello", target, c.side);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->GetTransform().GetParent(), &container->GetTransform());
    EXPECT_EQ(tooltip->GetTextObject()->GetText(), "Hello");
    EXPECT_FLOAT_EQ(tooltip->GetTipLength(), 13.0f);
    // The distance is measured from the target's centre, so the target's own size plays no part:
    // 100 of offset plus 13, half of the 26-unit tip. For Below the pivot lands 113 units under
    // the centre.
    Vector2 expected = TargetCentre() + c.direction * (100.0f + 13.0f);
    Vector2 at = Attached(tooltip);
    EXPECT_NEAR(at.x, expected.x, 0.01f) << static_cast<int>(c.side);
    EXPECT_NEAR(at.y, expected.y, 0.01f) << static_cast<int>(c.side);
    engine::Quaternion turned = tooltip->GetTip()->GetTransform().GetLocalRotation();
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(turned, engine::math::Euler({0, 0, c.tipAngle}))), 1.0f, 1e-4f);
    EXPECT_EQ(tooltip->GetTip()->GetAnchorMin(), tooltip->GetPivot());
    // This compares the plain angle, so -270 may not become 90 although both turn the tip alike.
    EXPECT_FLOAT_EQ(tooltip->TipRotation(c.side), c.tipAngle);
  }
}

TEST_F(TooltipsTest, ASlidPivotHangsBelowAndACornerIsRefused) {
  Tooltip* tooltip = Tooltips::ShowTooltip("X", target, Vector2{0.85f, 1});
  ASSERT_TRUE(tooltip);
  Vector2 at = Attached(tooltip);
  EXPECT_NEAR(at.x, TargetCentre().x, 0.01f);  // dx is 0: the pivot slides along the edge
  EXPECT_NEAR(at.y, TargetCentre().y - 113.0f, 0.01f);
  engine::LogCapture log;
  // A corner is refused as a whole: the error is logged, the old pivot stays and the tooltip does
  // not move.
  tooltip->SetPivot({0, 0});
  EXPECT_TRUE(log.Contains("Wrong pivot $(0, 0)!", engine::LogLevel::Error));
  EXPECT_EQ(tooltip->GetPivot(), Vector2(0.85f, 1));
  Vector2 again = Attached(tooltip);
  EXPECT_NEAR(again.x, at.x, 0.01f);
  EXPECT_NEAR(again.y, at.y, 0.01f);
}

TEST_F(TooltipsTest, MissingTargetTemplateOrContainerGiveNoTooltip) {
  engine::LogCapture log;
  EXPECT_EQ(Tooltips::ShowTooltip("t", nullptr, Orientation::Above), nullptr);
  EXPECT_TRUE(log.Contains("You didn't set target for tooltip!", engine::LogLevel::Error));

  EXPECT_TRUE(Tooltips::ShowTooltip("t", target, Orientation::Above, "fancy"));  // falls back to "default"
  settings->templates.clear();
  // The list now holds just an empty template. "default" is still found through its earlier
  // lookup, while "fancy" is not, so the fallback above did not store the default under that name.
  settings->templates.emplace_back("default", ObjectTemplate());
  TooltipsSettings* empty = settings;
  Tooltip* found = nullptr;
  EXPECT_TRUE(empty->TryGetTemplate("default", found));  // answered from the cache
  EXPECT_FALSE(empty->TryGetTemplate("fancy", found));

  Tooltips::SetParent(nullptr);
  // The fallback tooltip from above is already a child, so the count is compared with itself
  // rather than with zero.
  size_t before = container->GetTransform().GetChildren().size();
  EXPECT_EQ(Tooltips::ShowTooltip("t", target, Orientation::Above), nullptr);
  EXPECT_TRUE(log.Contains("no parent container", engine::LogLevel::Error));
  EXPECT_EQ(container->GetTransform().GetChildren().size(), before);
}

TEST_F(TooltipsTest, NoTemplateAtAllNamesTheAskedIdentifier) {
  // Nothing has been looked up yet in this test, so no cached default can answer for the empty
  // template.
  settings->templates.clear();
  settings->templates.emplace_back("default", ObjectTemplate());
  engine::LogCapture log;
  EXPECT_EQ(Tooltips::ShowTooltip("t", target, Orientation::Above, "fancy"), nullptr);
  EXPECT_TRUE(
      log.Contains("You don't have neither templates \"fancy\" or default.", engine::LogLevel::Error));
  EXPECT_TRUE(container->GetTransform().GetChildren().empty());
}

TEST_F(TooltipsTest, ATemplateWithoutATipWarnsAtCreationAndPlacesWithoutIt) {
  int made = 0;
  settings->templates.emplace_back("plain", ObjectTemplate([&made] {
                                     ++made;
                                     engine::SceneObject* root =
                                         engine::World::Current().CreateSceneObject("Plain");
                                     root->SetActive(false);  // wakes only as a copy
                                     root->AddComponent<engine::RectTransform>();
                                     root->AddComponent<Tooltip>();
                                     return root;
                                   }));
  engine::LogCapture log;
  Tooltip* tooltip = Tooltips::ShowTooltip("t", target, Orientation::Above, "plain");
  ASSERT_TRUE(tooltip);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Tooltip doesn't have tip. \"UseTip\" set to false.", engine::LogLevel::Warning));
  EXPECT_FALSE(tooltip->GetUseTip());
  EXPECT_NEAR(Attached(tooltip).y, TargetCentre().y, 0.01f);  // its offset is 0 and no tip adds to it
  Tooltips::ShowTooltip("t", target, Orientation::Above, "plain");
  EXPECT_EQ(made, 1);  // the template is looked up once, then cached
}

}  // namespace general::testing
