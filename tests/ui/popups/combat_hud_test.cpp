/*
 * Opens the combat and attributes popups in a loaded scene and checks what they display. Each
 * fixture builds the component a popup watches and passes it as the popup's first argument. The
 * tests then change that component or raise its events and read labels, fills and sizes back from
 * the popup's children. One pistol definition is shared by the guns a test makes, so a flag or
 * limit written to it concerns all of them. Checks placed right after a call expect an immediate
 * effect; the others run frames first to let tweens and reloads advance.
 */
#include <gtest/gtest.h>

#include "core/attributes/attributes.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/assets/assets.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"
#include "items/inventory/item_data.h"
#include "items/weapons/weapon.h"
#include "ui/popups/attributes_popup.h"
#include "ui/popups/combat_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

using core::DefaultEventMessage;
using core::EventController;

// The popups sample with guns made from the arena's pistol definition.
struct CombatHud : UiTest {
  CombatHud() {
    LoadScene();
    pistol = world.Get<engine::Assets>().Load<items::ShootableInfo>("samples/arena/pistol");
  }
  // The object stays inactive while the component is added and its fields are filled, because
  // activating it is what starts initialization; an active object would initialize before it had
  // its definition. The 18 rounds are added only after that, to a weapon that is already set up.
  items::Shootable* Gun(const char* name = "Gun") {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->SetActive(false);
    auto* gun = object->AddComponent<items::Shootable>();
    gun->_initializeOnAwake = true;
    gun->_initializationEquippableInfo = pistol;
    object->SetActive(true);
    gun->AddAmmo(18);
    return gun;
  }
  // The weapon is argument 0 and the optional cell argument 1. Without a cell the list simply ends
  // after the weapon; no null is passed in its place.
  CombatPopup* Show(items::Weapon* weapon, items::CellDataPtr cell = nullptr) {
    core::BusArguments args{engine::Ref<engine::Object>(weapon)};
    if (cell) args.push_back(Box(cell));
    return Open<CombatPopup>("CombatPopup", args);
  }
  static std::string Text(engine::Component& popup, const std::string& path) {
    return Child(popup, path)->GetComponent<engine::Text>()->GetText();
  }
  // Reads the object's own flag, so a child can count as shown here while one of its parents is
  // hidden.
  static bool Shown(engine::Component& popup, const std::string& path) {
    return Child(popup, path)->IsActiveSelf();
  }
  // Raises the weapon's event directly, so the HUD reacts to a use without a shot being made or
  // ammunition spent.
  void Used(items::Shootable* gun, bool success) {
    gun->OnEquipmentUsed.Invoke(engine::Ref<items::Equippable>(gun), success);
  }
  items::ShootableInfo* pistol;
};

TEST_F(CombatHud, TheCrosshairAndTheReloadRingStayOnThePointer) {
  CombatPopup* popup = Show(Gun());
  ASSERT_NE(popup, nullptr);
  const engine::Vector2 pointer(300, 200);  // pixels from the lower left
  world.Get<engine::Input>().FeedMouseMove(pointer);
  Frames(2);
  engine::Canvas* canvas = Manager().GetOverlayCanvas();
  ASSERT_GT(canvas->GetScaleFactor(), 0);
  const engine::Vector2 at =
      Child(*popup, "Aim")->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
  // The mouse is fed in pixels but the anchored position is in canvas units, hence the division:
  // at a scale factor of 2, the pointer (300, 200) would put the crosshair at (150, 100).
  EXPECT_NEAR(at.x, pointer.x / canvas->GetScaleFactor(), 0.01f);
  EXPECT_NEAR(at.y, pointer.y / canvas->GetScaleFactor(), 0.01f);
}

TEST_F(CombatHud, TheCrosshairWidensOnEachGoodUseUpToItsMostAndShrinksBack) {
  items::Shootable* gun = Gun();
  // High enough not to cut the first two uses short: 110 on both axes is a vector about 156 long,
  // and the second use stays below 150 on each axis, about 212 long.
  pistol->_maxCrosshairSize = core::FloatValue(400);
  CombatPopup* popup = Show(gun);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetCrosshairSize(), engine::Vector2(70));
  Used(gun, true);
  EXPECT_EQ(popup->GetCrosshairSize(), engine::Vector2(110));
  Frames(1);
  const float afterOneFrame = popup->GetCrosshairSize().x;
  EXPECT_LT(afterOneFrame, 110) << "shrinking back";
  Used(gun, true);
  EXPECT_NEAR(popup->GetCrosshairSize().x, afterOneFrame + 40, 1e-3) << "from the current size";
  // Lowered while the popup is open, so the popup has to follow the definition's present limit and
  // not one remembered from its opening.
  pistol->_maxCrosshairSize = core::FloatValue(180);
  for (int i = 0; i < 5; ++i) Used(gun, true);
  // The limit applies to the length of the size vector, not to each side: 180 long with equal
  // sides is about 127 by 127.
  EXPECT_NEAR(glm::length(popup->GetCrosshairSize()), 180, 1e-3) << "never past the most";
  const engine::Vector2 widest = popup->GetCrosshairSize();
  Used(gun, false);
  EXPECT_EQ(popup->GetCrosshairSize(), widest) << "a failed use changes nothing";
  // Enough frames for the size to come to rest at its starting 70 and go no lower.
  Frames(100);
  EXPECT_EQ(popup->GetCrosshairSize(), engine::Vector2(70));
}

TEST_F(CombatHud, AmmoReloadAndInfinityFollowTheWeaponAcrossResets) {
  items::Shootable* gun = Gun();
  CombatPopup* popup = Show(gun);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(gun->StartReload());
  // About half of the reload, as the fill near 0.5 shows; the 40 frames further down carry it past
  // the end.
  Frames(31);
  EXPECT_FALSE(Shown(*popup, "Aim/Crosshair")) << "hidden while reloading";
  EXPECT_TRUE(Shown(*popup, "Aim/Reload"));
  EXPECT_NEAR(Child(*popup, "Aim/Reload")->GetComponent<engine::Image>()->GetFillAmount(), 0.5f, 0.05f);
  Frames(40);
  EXPECT_TRUE(Shown(*popup, "Aim/Crosshair"));
  EXPECT_FALSE(Shown(*popup, "Aim/Reload"));
  // The 18 rounds from Gun() split into 6 in the clip and 12 left over.
  EXPECT_EQ(Text(*popup, "Weapon/Ammo/Clip"), "6");
  EXPECT_EQ(Text(*popup, "Weapon/Ammo/Total"), "12");

  // Reset in mid-reload, then a new weapon: the total and the crosshair come back.
  ASSERT_TRUE(gun->StartReload());
  Frames(5);
  popup->ResetWeaponInfo();
  EXPECT_FALSE(Shown(*popup, "Weapon/Ammo/Total"));
  // The popup has already let go of the weapon here, so ending the reload cannot bring the
  // crosshair back; showing the next weapon has to do that.
  gun->StopReload();
  items::Shootable* other = Gun("Other");
  popup->InitializePopup(nullptr, {engine::Ref<engine::Object>(other)});
  EXPECT_TRUE(Shown(*popup, "Weapon/Ammo/Total"));
  EXPECT_TRUE(Shown(*popup, "Aim/Crosshair"));
  EXPECT_EQ(popup->GetWeapon(), other);
  Used(gun, true);  // the old weapon no longer reaches the HUD
  EXPECT_EQ(popup->GetCrosshairSize(), engine::Vector2(70));

  // A weapon without a reload time drains nothing.
  pistol->_reloadTime.Time = core::DoubleValue(0);
  // Both changes go into the shared definition before the next gun is made, so it starts with
  // endless ammunition and a zero reload time.
  pistol->_infinityAmmo = true;
  items::Shootable* endless = Gun("Endless");
  popup->InitializePopup(nullptr, {engine::Ref<engine::Object>(endless)});
  EXPECT_TRUE(Shown(*popup, "Weapon/Ammo/Infinity"));
  EXPECT_FALSE(Shown(*popup, "Weapon/Ammo/Total"));
  endless->StartReload();
  Frames(2);
  // A zero reload time must not turn into a division by zero in the fill: the ring has to read
  // exactly 0.
  EXPECT_EQ(Child(*popup, "Aim/Reload")->GetComponent<engine::Image>()->GetFillAmount(), 0);
  EXPECT_TRUE(Shown(*popup, "Aim/Crosshair")) << "not left hidden by a reload of no length";
  popup->ResetWeaponInfo();
  EXPECT_FALSE(Shown(*popup, "Weapon/Ammo/Infinity"));
}

TEST_F(CombatHud, TheCrosshairFadesOnTheBusWithOneSubscriptionAndBadArgumentsAreRefused) {
  items::Shootable* gun = Gun();
  CombatPopup* popup = Show(gun);
  ASSERT_NE(popup, nullptr);
  auto* group = Child(*popup, "Aim/Crosshair")->GetComponent<engine::CanvasGroup>();
  // The crosshair starts transparent and appears only when the bus message asks for it.
  EXPECT_EQ(group->GetAlpha(), 0);
  Show(gun);  // shown again while open
  // Opening the popup a second time initializes it again, so the old subscription has to be
  // replaced; with two, each message would be handled twice.
  EXPECT_EQ(EventController::Listeners(DefaultEventMessage::SwitchCrosshairVisibility).size(), 1u);
  EventController::Invoke(DefaultEventMessage::SwitchCrosshairVisibility, true, 0.2f);
  Frames(15);
  EXPECT_NEAR(group->GetAlpha(), 0.9f, 1e-4) << "back to its opacity at creation";

  // The capture marks the error as expected; without it the listener in main would fail the test.
  // A boxed int is no weapon, so argument 0 is refused and the popup counts as uninitialized.
  engine::LogCapture log;
  popup->InitializePopup(nullptr, Ints({3}));
  EXPECT_NE(Errors(log).find("argument 0"), std::string::npos);
  EXPECT_FALSE(popup->GetIsInitialized());
  popup->ClosePopup();
  EXPECT_TRUE(EventController::Listeners(DefaultEventMessage::SwitchCrosshairVisibility).empty());
}

TEST_F(CombatHud, AStackableItemShowsItsCellCount) {
  // Set before the gun is made and shown, so the popup already finds a stackable item when it
  // reads its arguments.
  pistol->_stackable = true;
  auto cell = std::make_shared<items::CellData>();
  cell->SetAmount(3);
  CombatPopup* popup = Show(Gun(), cell);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(*popup, "Weapon/Stack"));
  EXPECT_EQ(Text(*popup, "Weapon/Stack/Count"), "3");
  // No frame runs before the next check: the count has to follow the cell's own change notice.
  cell->SetAmount(2);
  EXPECT_EQ(Text(*popup, "Weapon/Stack/Count"), "2");
}

// A set with one health stat at 37.5 of 100.
struct AttributesHud : UiTest {
  // The holder is inactive until the health stat is in the list, so the component wakes with its
  // data complete. The loaded name object serves both as the stat's key and as the argument of
  // later changes.
  AttributesHud() {
    LoadScene();
    engine::SceneObject* holder = world.CreateSceneObject("Stats");
    holder->SetActive(false);
    attributes = holder->AddComponent<core::Attributes>();
    core::Attribute health;
    name = world.Get<engine::Assets>().Load<core::VariableString>("variables/target_health");
    health._name = name;
    health._value = 37.5f;
    health._maxValue = 100;
    attributes->_attributes.push_back(health);
    holder->SetActive(true);
  }
  AttributesPopup* Show() {
    return Open<AttributesPopup>("AttributesPopup", {engine::Ref<engine::Object>(attributes)});
  }
  static std::string Value(AttributesPopup& popup) {
    return Child(popup, "Health/Value")->GetComponent<engine::Text>()->GetText();
  }
  core::Attributes* attributes;
  core::VariableString* name;
};

TEST_F(AttributesHud, RowsShowTheStatAndCountToEachChange) {
  AttributesPopup* popup = Show();
  ASSERT_NE(popup, nullptr);
  int negative = 0, positive = 0;
  popup->GetRows()[0]._onNegativeChangeFX.AddListener(engine::Unowned([&] { ++negative; }));
  popup->GetRows()[0]._onPositiveChangeFX.AddListener(engine::Unowned([&] { ++positive; }));
  EXPECT_EQ(Value(*popup), "37.5");
  EXPECT_EQ(Child(*popup, "Health/Bar")->GetComponent<engine::Slider>()->GetValue(), 37.5f);
  // Reports the current value as if it had changed. The label still runs its count and ends on 38,
  // since counts show 37.5 rounded up, but neither effect may fire.
  popup->OnAttributeChange(engine::Ref<core::VariableString>(name), 37.5f);  // a change to the same value
  Frames(30);
  EXPECT_EQ(Value(*popup), "38") << "whole numbers, rounded up";
  EXPECT_EQ(negative + positive, 0) << "no change, no effect";

  attributes->SetAttributeValue(name, 50);
  Frames(5);
  // Five frames into the count from 37.5 to 50, the second change first finishes it and then
  // counts down from 50 to 40. That makes one positive and one negative effect, and three frames
  // later the label is above 40 and at most 50.
  attributes->SetAttributeValue(name, 40);  // completes the first tween
  EXPECT_EQ(positive, 1);
  EXPECT_EQ(negative, 1);
  Frames(3);
  const int midway = std::stoi(Value(*popup));
  EXPECT_GT(midway, 40);
  EXPECT_LE(midway, 50) << "counting down from 50";
  Frames(30);
  EXPECT_EQ(Value(*popup), "40");
}

TEST_F(AttributesHud, ShowingAgainKeepsOneHandlerAndClosingStopsThem) {
  AttributesPopup* popup = Show();
  ASSERT_NE(popup, nullptr);
  // A second showing must not add a second handler, or the one change below would raise the
  // negative effect twice.
  Show();
  int negative = 0;
  popup->GetRows()[0]._onNegativeChangeFX.AddListener(engine::Unowned([&] { ++negative; }));
  attributes->SetAttributeValue(name, 10);
  EXPECT_EQ(negative, 1);
  Frames(30);

  engine::LogCapture log;
  popup->InitializePopup(nullptr, Ints({1}));
  EXPECT_NE(Errors(log).find("argument 0"), std::string::npos);
  // The refused call has already dropped the old set, so this fall from 10 to 8 leaves the counter
  // at 1.
  attributes->SetAttributeValue(name, 8);
  EXPECT_EQ(negative, 1) << "a refused initialization lets the old set go";

  popup->InitializePopup(nullptr, {engine::Ref<engine::Object>(attributes)});
  // Taken before the close, so the last check asks about the tween the row had while the popup was
  // open.
  const int tween = popup->GetRows()[0].TweenID;
  popup->ClosePopup();
  attributes->SetAttributeValue(name, 5);
  EXPECT_EQ(negative, 1);
  EXPECT_FALSE(engine::Tweens::IsTweening(tween));
}

}  // namespace
}  // namespace ui::test
