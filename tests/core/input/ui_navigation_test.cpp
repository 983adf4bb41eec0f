/*
 * Exercises selection in the interface: moving between controls by direction, clicking the current
 * one, tinting its image, showing it as held by players, and hit-testing the UI layer. A shared
 * fixture lays out four buttons and a navigation controller whose updates are logged in order. The
 * tests drive the components by direct calls and read back the current control, that log or the
 * visible state. The last test runs a text counter through a canvas text field on the same canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/core_fixture.h"
#include "core/input/selection_view.h"
#include "core/input/ui_navigation_controller.h"
#include "core/text_fields/canvas_text_field.h"
#include "core/tweens/text_count_tweener.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"

namespace core::test {
namespace {

// A canvas with three buttons in a row (Left, Middle, Right) and one above the middle (Up).
struct InterfaceTest : CoreTest {
  // The buttons need their rectangles before a move can compare positions, so the layout is
  // rebuilt by hand here instead of waiting for a frame.
  InterfaceTest() {
    canvas = world.CreateSceneObject("Canvas");
    canvas->SetLayer(HelpersAndExtensions::kUILayer);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    left = MakeButton("Left", {-300, 0});
    middle = MakeButton("Middle", {0, 0});
    right = MakeButton("Right", {300, 0});
    up = MakeButton("Up", {40, 400});
    engine::Canvas::RebuildLayout();
    navigation = world.CreateSceneObject("Navigation")->AddComponent<UINavigationController>();
    // The listener copies the shared pointer, so the list stays valid for as long as the
    // controller keeps the listener, even after the fixture's own members are gone.
    navigation->OnSelectableUpdate.AddListener(
        engine::Unowned([list = updates](engine::Ref<engine::Selectable> s) { list->push_back(s.Get()); }));
  }
  // Positions are the anchored centres in canvas units. At 200 by 120 the buttons do not overlap:
  // Left spans -400 to -200 and Middle -100 to 100.
  engine::Button* MakeButton(const char* name, engine::Vector2 position) {
    engine::SceneObject* object = world.CreateSceneObject(name, &canvas->GetTransform());
    object->SetLayer(HelpersAndExtensions::kUILayer);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({200, 120});
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
  }
  engine::SceneObject* canvas;
  engine::Button *left, *middle, *right, *up;
  UINavigationController* navigation;
  // The default initializer runs before the constructor body, so the list already exists when the
  // listener captures it.
  std::shared_ptr<std::vector<engine::Selectable*>> updates =
      std::make_shared<std::vector<engine::Selectable*>>();
};

// The log at the end matters as much as the current control, since it shows which calls raised no
// update.
TEST_F(InterfaceTest, MovesPickTheBestControlInTheDirection) {
  navigation->MoveSelection(engine::Vector2(1, 0));
  EXPECT_TRUE(updates->empty());  // nothing is current yet
  navigation->UpdateSelectable(middle);
  // A zero direction picks nothing and must leave Middle current without another update.
  navigation->MoveSelection(engine::Vector2(0, 0));
  navigation->MoveSelection(engine::Vector2(1, 0));
  navigation->MoveSelection(engine::Vector2(1, 0));  // nothing further right: stays
  EXPECT_EQ(navigation->GetCurrentSelectable(), right);
  // The direction need not be exact. From Right, Middle lies at (-300, 0) and Up at (-260, 400),
  // so a slight upward tilt still gives Middle.
  navigation->MoveSelection(engine::Vector2(-1, 0.2f));
  EXPECT_EQ(navigation->GetCurrentSelectable(), middle);
  // Up sits 40 to the right of Middle and 400 above it, so it is found although it is not straight
  // overhead.
  navigation->MoveSelection(engine::Vector2(0, 1));
  EXPECT_EQ(navigation->GetCurrentSelectable(), up);
  // Of the calls after the first selection, the zero move and the second move right are absent,
  // because neither changed the current control.
  EXPECT_EQ(*updates, (std::vector<engine::Selectable*>{middle, right, middle, up}));

  up->SetInteractable(false);
  navigation->UpdateSelectable(middle);
  navigation->MoveSelection(engine::Vector2(0, 1));
  EXPECT_EQ(navigation->GetCurrentSelectable(), middle);  // the disabled control is skipped
}

TEST_F(InterfaceTest, UpdateWithoutAControlTakesTheFirstCandidate) {
  navigation->SelectableNeedToBeChildOf = true;
  // Middle's own transform is the parent, so the filter has to accept the parent itself as well as
  // what lies below it.
  navigation->Parent = &middle->GetTransform();
  navigation->UpdateSelectable({});
  EXPECT_EQ(navigation->GetCurrentSelectable(), middle);
  // With no candidate under the new parent the selection is cleared, not left on Middle.
  navigation->Parent = &world.CreateSceneObject("Empty")->GetTransform();
  navigation->UpdateSelectable({});
  EXPECT_EQ(navigation->GetCurrentSelectable(), nullptr);
  // Clearing the selection raised no update; the single entry is Middle.
  EXPECT_EQ(updates->size(), 1u);
}

TEST_F(InterfaceTest, SelectClicksButtonsOnly) {
  int clicks = 0, selects = 0;
  right->OnClick.AddListener(engine::Unowned([&] { ++clicks; }));
  navigation->OnSelect.AddListener(engine::Unowned([&](engine::Ref<engine::Selectable>) { ++selects; }));
  // Nothing is current yet, so this call must neither click nor raise OnSelect.
  navigation->Select();
  navigation->UpdateSelectable(right);
  navigation->Select();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(selects, 1);
  // A disabled controller ignores Select although Right is still its current control.
  navigation->SetEnabled(false);
  navigation->Select();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, ImageColorIsRestoredWhenTheSelectionMoves) {
  auto* colorer = world.CreateSceneObject("Colorer")->AddComponent<SetSelectableImageColor>();
  colorer->SelectableColor = {1, 0, 0, 1};
  left->GetTargetGraphic()->SetColor({0, 0, 1, 1});
  colorer->SetColor(left);
  // Setting the same control twice must not store the red tint as the colour to restore. If it
  // did, Left would stay red once the selection moves on.
  colorer->SetColor(left);
  EXPECT_EQ(left->GetTargetGraphic()->GetColor(), engine::Color(1, 0, 0, 1));
  colorer->SetColor(right);
  EXPECT_EQ(left->GetTargetGraphic()->GetColor(), engine::Color(0, 0, 1, 1));
}

TEST_F(InterfaceTest, MultiplayerViewStaysSelectedWhileAPlayerHoldsIt) {
  engine::SceneObject* object = &middle->GetSceneObject();
  auto* label = world.CreateSceneObject("Label", &object->GetTransform())->AddComponent<engine::Text>();
  label->SetText("Play");
  engine::SceneObject* marker0 = world.CreateSceneObject("P0", &object->GetTransform());
  engine::SceneObject* marker1 = world.CreateSceneObject("P1", &object->GetTransform());
  // The object is off while the view's fields are filled, so the view comes alive with its label
  // and markers in place.
  object->SetActive(false);
  auto* view = object->AddComponent<SelectionView>();
  view->_textsToChange = {label};
  view->_localMultiplayer = true;
  view->_multiplayerSceneObjectsToActivate = {marker0, marker1};
  int deselected = 0;
  view->OnDeselect.AddListener(engine::Unowned([&] { ++deselected; }));
  object->SetActive(true);
  // IsActiveSelf ignores the parent's state, so this shows that the view itself turned the marker
  // off.
  EXPECT_FALSE(marker0->IsActiveSelf());

  // The number is the player, and it is also the index of the marker: player 0 lights marker0 and
  // player 1 marker1.
  view->Select({1, 1, 0, 1}, "P0", 0);
  view->Select({1, 1, 0, 1}, "P1", 1);
  // Player 0 lets go while player 1 still holds the view, so only marker0 goes out. The label
  // keeps the text of the latest selection and OnDeselect stays silent.
  view->Deselect(0);
  EXPECT_FALSE(marker0->IsActiveSelf());
  EXPECT_TRUE(marker1->IsActiveSelf());
  EXPECT_EQ(label->GetText(), "P1");
  EXPECT_EQ(deselected, 0);
  // The last holder leaves, which restores the original label and raises OnDeselect once.
  view->Deselect(1);
  EXPECT_EQ(label->GetText(), "Play");
  EXPECT_EQ(deselected, 1);

  auto* provider = world.CreateSceneObject("Provider")->AddComponent<SelectionViewProvider>();
  provider->SelectionText = "Go";
  provider->Select(middle);
  EXPECT_EQ(label->GetText(), "Go");
  provider->Select(left);  // no view there: the previous one is let go, none is kept
  EXPECT_EQ(label->GetText(), "Play");
  // The failed selection of Left also cleared the remembered view, so there is nothing to go back
  // to.
  provider->SelectPrevious();
  EXPECT_EQ(label->GetText(), "Play");
}

TEST_F(InterfaceTest, OverUIFindsOnlyTheUILayer) {
  engine::Vector2 centre =
      middle->GetSceneObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  EXPECT_TRUE(HelpersAndExtensions::IsOverUI(centre));
  EXPECT_FALSE(HelpersAndExtensions::IsOverUI({1, 1}));
  // The button is still at this point, but on layer 0 it no longer counts as UI.
  middle->GetSceneObject().SetLayer(0);
  EXPECT_FALSE(HelpersAndExtensions::IsOverUI(centre));
  world.Destroy(canvas, true);
  // The capture has to exist before the call, or the logged line would be missed.
  engine::LogCapture log;
  EXPECT_FALSE(HelpersAndExtensions::IsOverUI(centre));
  EXPECT_TRUE(log.Contains("Failed to RaycastGui because your scene doesn't have an event system!"));
}

TEST_F(InterfaceTest, CounterWritesThroughTheCanvasTextField) {
  auto* text = world.CreateSceneObject("Score", &canvas->GetTransform())->AddComponent<engine::Text>();
  text->SetText("40");
  auto* field = text->GetSceneObject().AddComponent<CanvasTextField>();
  auto* counter = text->GetSceneObject().AddComponent<TextCountTweener>();
  TextCountAnimatorInfo info;
  info.Text = static_cast<ITextField*>(field);
  info.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  info.CountTo = FloatValue(60);
  info.Duration = FloatValue(0.2f);
  counter->_textCountAnimatorInfos.push_back(std::move(info));
  // The argument is the index into the list of infos filled above.
  counter->StartTextTween(0);  // counts on from the 40 shown
  // The frames have to outlast the 0.2 duration for the final value to be shown.
  Frames(20);
  EXPECT_EQ(text->GetText(), "60");
  EXPECT_EQ(field->GetText(), "60");
}

}  // namespace
}  // namespace core::test
