/*
 * Fires ray guns, spread guns and a melee weapon at props under real physics and checks ammo,
 * reloads, pauses, kills, knocked-off equipment and the popup message. A definition is parsed from
 * JSON, adjusted where a test needs it, and handed to a new weapon through a fresh item record.
 * Guns with finite ammo must be given ammo and reloaded before they can fire, while those with
 * infinite ammo start with a full clip. StartUsing holds the trigger until StopUsing, so the
 * frames stepped in between decide how many attempts are made.
 */
#include "core/events/event_controller.h"
#include "items/inventory/inventory_system.h"
#include "items/weapons/melee.h"
#include "items/weapons/weapon.h"
#include "items_fixture.h"

namespace items::test {
namespace {

// Guns aim along +z from the origin; props stand ahead of them on real physics.
struct WeaponsTest : ItemsTest {
  // The weapon listeners raise hits and kills; clipEmpties moves only in the test that subscribes
  // to the event itself.
  int kills = 0, hits = 0, clipEmpties = 0;

  // Tests may still change fields on the result, but they do so before Make initializes a weapon
  // with it.
  template <class Info>
  Info* Definition(const std::string& json) {
    Info* info = Asset<Info>("Weapon");
    Configure(*info, json);
    return info;
  }
  // The component is added while the object is inactive, then the object is activated and the
  // weapon initialized. The counters are attached last, so events raised during Initialize are not
  // counted.
  template <class W>
  W* Make(EquippableInfo* info, engine::Vector3 position = engine::Vector3(0)) {
    engine::SceneObject* object = Inactive("Weapon", position);
    W* weapon = object->AddComponent<W>();
    object->SetActive(true);
    auto record = std::make_shared<ItemData>();
    record->SetInfo(info);
    weapon->Initialize(record);
    weapon->OnKill.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
    weapon->OnDamage.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, DamageInfoPtr, engine::Ref<IDamagable>) { ++hits; }));
    return weapon;
  }
  // Activates the prop at once. A target that needs further components first, such as an
  // inventory, is built with Part and activated by the test.
  Damagable* Prop(engine::Vector3 position, float health) {
    Damagable* prop = Part<Damagable>("Prop", position, health, 0);
    prop->GetSceneObject().SetActive(true);
    return prop;
  }
};

// Each hit deals 10, the clip holds 2 and a reload takes 0.1 s. The layer mask has all 32 bits
// set, so the ray can hit props on every layer. No pause between uses is given, so a held trigger
// can empty the clip within a few frames.
constexpr const char* kGun = R"({
  "_isReloadable": true, "_reloadTime": {"Time": {"_normalValue": 0.1}},
  "_damagerInfo": {"Damage": {"_normalValue": 10}},
  "_raycaster": {"_maxDistance": {"_normalValue": 50}, "_layerMask": 4294967295},
  "_ammoClipSize": {"_normalValue": 2}, "_shootingType": "Automatic"})";

TEST_F(WeaponsTest, RayGunDestroysAPropRunsDryAndReloadsFromItsReserve) {
  auto* info = Definition<ShootableInfo>(kGun);
  auto* gun = Make<Shootable>(info);
  gun->OnAmmoClipEmpty.AddListener(engine::Unowned([this](engine::Ref<Shootable>) { ++clipEmpties; }));
  Damagable* prop = Prop(engine::Vector3(0, 0, 5), 15);
  Frames(1);
  // A new record has an empty clip: nothing fires before a reload.
  EXPECT_EQ(gun->AddAmmo(3), 2);
  gun->StartUsing();
  Frames(2);
  EXPECT_EQ(hits, 0);
  gun->StopUsing();
  ASSERT_TRUE(gun->StartReload());
  Frames(6);
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 2);
  // The reload moved 2 of the 3 rounds into the clip.
  EXPECT_EQ(gun->AmmoTotal, 1);
  // Health 15 takes two hits of 10: the first leaves 5, the second kills. The trigger stays down
  // for further frames, yet the clip reports being empty just once.
  gun->StartUsing();
  Frames(4);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_LE(prop->GetHealth(), 0);
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 0);
  EXPECT_EQ(clipEmpties, 1);
  gun->StopUsing();
  gun->StartReload();
  Frames(6);
  // Reserve 1 into a clip of 2: clip 1, reserve 0.
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
  EXPECT_EQ(gun->AmmoTotal, 0);
}

TEST_F(WeaponsTest, CombatPopupCarriesTheWeaponAndItsCell) {
  auto* popup = Asset<core::PopupInfo>("Combat");
  std::vector<core::BusArguments> sent;
  core::EventController::AddListener(
      core::DefaultEventMessage::ShowPopupByInfoWithParams,
      engine::Delegate<engine::Ref<core::PopupInfo>, core::BusArguments>(
          engine::Unowned([&](engine::Ref<core::PopupInfo> info, core::BusArguments args) {
            EXPECT_EQ(info.Get(), popup);
            sent.push_back(std::move(args));
          })));
  engine::SceneObject* object = world.CreateSceneObject("Gun");
  auto* gun = object->AddComponent<Weapon>();  // the popup is the base weapon's own
  gun->_showCombatPopupOnInitialize = true;
  gun->_combatPopupInfo = popup;
  // Not initialized yet: nothing is asked for.
  gun->ShowCombatPopup(popup, nullptr);
  EXPECT_TRUE(sent.empty());
  auto record = std::make_shared<ItemData>();
  record->SetInfo(Definition<WeaponInfo>("{}"));
  // With the flag set, Initialize asks for the popup by itself. There is no cell at that point, so
  // the second argument is an empty reference.
  gun->Initialize(record);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (core::BusArguments{engine::Ref<engine::Object>(gun), engine::Ref<engine::Object>()}));
  auto cell = std::make_shared<CellData>();
  gun->ShowCombatPopup(popup, cell);
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(sent[1].size(), 2u);
  // Bus arguments are references to engine objects, so the shared cell pointer travels inside a
  // box. The check is for the same cell, not an equal one.
  auto* boxed = dynamic_cast<core::BoxedValue<CellDataPtr>*>(sent[1][1].Get());
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->Value, cell);
}

TEST_F(WeaponsTest, ReloadCanLastAsLongAsItsAnimation) {
  auto* info = Definition<ShootableInfo>(kGun);
  info->_useReloadAnimationTime = true;
  // 0.2 s of clip at half speed.
  info->_reloadAnimation.ClipTransition.MaximumDuration = 0.2f;
  info->_reloadAnimation.ClipTransition.Speed = 0.5f;
  auto* gun = Make<Shootable>(info);
  gun->AddAmmo(5);
  ASSERT_TRUE(gun->StartReload());
  // Fifteen frames are well past the 0.1 s reload time of the definition but short of 0.2 / 0.5 =
  // 0.4 s, so a reload still running must follow the animation. Ten more frames pass 0.4 s.
  Frames(15);
  EXPECT_TRUE(gun->IsReloading());
  Frames(10);
  EXPECT_FALSE(gun->IsReloading());
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 2);
}

TEST_F(WeaponsTest, AHitKnocksOffOnlyItemsWhollyWithinTheSlotsToDrop) {
  auto* info = Definition<ShootableInfo>(kGun);
  // Infinite ammo gives the gun a full clip from the start, so it can fire without a reload.
  info->_infinityAmmo = true;
  info->_dropEquipmentOnDamage = true;
  info->_equipmentSlotToDrop = EquipmentSlots::HandsEquipment;
  auto* gun = Make<Shootable>(info);
  Damagable* target = Part<Damagable>("Target", engine::Vector3(0, 0, 5), 100, 0);
  // The inventory and its slots are set up before the target is activated.
  auto* inventory = target->GetSceneObject().AddComponent<InventorySystem>();
  inventory->_inventoryInfos = {{InventoryType::Equipment, 2, false}};
  target->GetSceneObject().SetActive(true);
  auto gear = [&](const std::string& name, EquipmentSlots slots) {
    auto* held = Asset<EquippableInfo>(name);
    held->Name = name;
    held->_equipmentSlot = slots;
    auto record = std::make_shared<ItemData>();
    record->SetInfo(held);
    EXPECT_TRUE(inventory->AddItem(record, 1, InventoryType::Equipment));
    return record;
  };
  ItemDataPtr club = gear("Club", EquipmentSlots::RightHandEquipment);
  // The shield occupies two slots, and not both belong to the slots to drop. Overlapping them is
  // not enough, so it must stay while the club, which lies wholly within them, falls.
  ItemDataPtr shield = gear("Shield", static_cast<EquipmentSlots>(1024 | 2));
  std::vector<std::string> removed;
  inventory->OnInventoryItemRemove.AddListener(engine::Unowned(
      [&](ItemDataPtr item, int32_t, InventoryType) { removed.push_back(item->GetInfo()->GetName()); }));
  Frames(1);
  gun->StartUsing();
  // The gun is automatic, so the trigger is held for one frame to get exactly one hit.
  Frames(1);
  gun->StopUsing();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(removed, std::vector<std::string>{"Club"});
  // Receives the cell when an item is found; here only the returned bool matters. It confirms that
  // the club has left the inventory, not merely that an event was raised.
  CellDataPtr cell;
  EXPECT_FALSE(inventory->GetCellDataByItemData(club, InventoryType::Equipment, cell));
  EXPECT_TRUE(inventory->GetCellDataByItemData(shield, InventoryType::Equipment, cell));
}

TEST_F(WeaponsTest, SingleShotGunFiresOncePerPull) {
  auto* info = Definition<ShootableInfo>(kGun);
  info->_shootingType = ShootingTypes::Single;
  info->_infinityAmmo = true;
  info->_isReloadable = false;
  auto* gun = Make<Shootable>(info);
  Prop(engine::Vector3(0, 0, 5), 100);
  Frames(1);
  // Four frames with the trigger down would let an automatic gun fire again. A single-shot gun has
  // to see a release first, so the second hit comes only after StopUsing and a new StartUsing.
  gun->StartUsing();
  Frames(4);
  EXPECT_EQ(hits, 1);
  gun->StopUsing();
  gun->StartUsing();
  Frames(2);
  EXPECT_EQ(hits, 2);
  // Infinite and not reloadable: the clip never drops.
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 2);
}

TEST_F(WeaponsTest, InfiniteReloadableGunReloadsWhenItsClipEmpties) {
  auto* info = Definition<ShootableInfo>(kGun);
  info->_infinityAmmo = true;
  info->_ammoClipSize.SetValue(1);
  // One second is longer than the seven frames of this test, so a regular pause, once started,
  // cannot run out and be counted again.
  info->_usePause.Time.SetValue(1);
  auto* gun = Make<Shootable>(info);
  int pauses = 0;
  gun->OnEquipmentUsePauseStarted.AddListener(engine::Unowned([&](engine::Ref<Equippable>) { ++pauses; }));
  // The trigger stays down to the end. The first shot empties the clip of 1, and the gun starts
  // its 0.1 s reload without a StartReload call.
  gun->StartUsing();
  Frames(1);
  EXPECT_TRUE(gun->IsReloading());
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 0);
  // The shot's own pause was skipped: only the attempt's empty first pause started.
  EXPECT_EQ(pauses, 1);
  Frames(6);
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
  // The next attempt failed while reloading and started the regular pause, once.
  EXPECT_EQ(pauses, 2);
}

TEST_F(WeaponsTest, FractionsSplitTheRangeEvenly) {
  auto* info = Definition<FractionShootableInfo>(kGun);
  auto* gun = Make<FractionShootable>(info);
  // Three fractions include both ends of the range, -0.5 and 0.5. A single one has no neighbour to
  // be spaced from and goes straight ahead.
  struct Case {
    int count;
    std::vector<float> x;
  } cases[] = {{3, {-0.5f, 0, 0.5f}}, {1, {0}}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.count; ++i) {
      engine::Vector3 expected = glm::normalize(engine::Vector3(c.x[i], 0, 1));
      EXPECT_NEAR(glm::distance(gun->FractionDirection(i, c.count), expected), 0, 1e-5f)
          << c.count << " " << i;
    }
  }
}

TEST_F(WeaponsTest, SpreadGunHitsPropsAcrossItsSpread) {
  auto* info = Definition<FractionShootableInfo>(kGun);
  info->_fractionsCount.SetValue(3);
  info->_infinityAmmo = true;
  auto* gun = Make<FractionShootable>(info);
  // At 4 m the side fractions (offsets -0.5 and 0.5) pass 2 m to either side.
  Damagable* left = Prop(engine::Vector3(-2, 0, 4), 5);
  Damagable* middle = Prop(engine::Vector3(0, 0, 4), 5);
  Damagable* right = Prop(engine::Vector3(2, 0, 4), 5);
  Frames(1);
  gun->StartUsing();
  Frames(1);
  // One frame gives one volley of three rays, each of which finds its own prop. The damage of 10
  // exceeds the health of 5, so hits and kills agree.
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(kills, 3);
  for (Damagable* prop : {left, middle, right}) EXPECT_LE(prop->GetHealth(), 0);
  // A volley costs one round, not one per fraction. The round is spent despite infinite ammo
  // because this gun is reloadable.
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
}

// Adds a melee weapon, which finds its targets through a trigger zone instead of a ray and
// therefore needs more components than Make provides.
struct MeleeTest : WeaponsTest {
  Melee* melee = nullptr;
  MeleeInfo* info = nullptr;
  // The zone is a 3 m cube around the origin, so it reaches 1.5 m each way and covers a prop at z
  // = 1. The kinematic body keeps props from pushing the weapon. The container and body are
  // assigned before activation, and the record follows after it.
  void MakeMelee(const std::string& json) {
    info = Definition<MeleeInfo>(json);
    engine::SceneObject* object = Inactive("Sword");
    auto* zone = object->AddComponent<engine::BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetSize(engine::Vector3(3));
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* container = object->AddComponent<core::ColliderTriggerObjectsContainer>();
    melee = object->AddComponent<Melee>();
    melee->_triggerObjectsContainer = container;
    melee->_attackZoneRigidbody = body;
    object->SetActive(true);
    auto record = std::make_shared<ItemData>();
    record->SetInfo(info);
    melee->Initialize(record);
    melee->OnKill.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
    melee->OnDamage.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, DamageInfoPtr, engine::Ref<IDamagable>) { ++hits; }));
  }
};

TEST_F(MeleeTest, AttackHitsAPropOncePerPassAndReloadsAfterSuccess) {
  MakeMelee(R"({"_isReloadable": true, "_reloadTime": {"Time": {"_normalValue": 0.5}},
    "_damagerInfo": {"Damage": {"_normalValue": 10}},
    "_attackDelay": {"Time": {"_normalValue": 0.04}}, "_attackTime": {"Time": {"_normalValue": 0.2}},
    "_damageDelay": {"Time": {"_normalValue": 0.1}}})");
  Damagable* prop = Prop(engine::Vector3(0, 0, 1), 25);
  Frames(2);
  EXPECT_FALSE(melee->IsZoneOn());
  melee->StartUsing();
  // One frame is shorter than the 0.04 s attack delay, so the reload is already running before the
  // first damage pass.
  Frames(1);
  EXPECT_TRUE(melee->IsReloading());
  // The zone opens at 0.04 s and closes at about 0.24 s, while the reload needs 0.5 s. After
  // fifteen frames the attack is over and the reload is not.
  Frames(14);
  // 0.2 s of zone with passes 0.1 s apart: two or three hits, the third kills.
  EXPECT_GE(hits, 2);
  EXPECT_LE(hits, 3);
  EXPECT_FALSE(melee->IsZoneOn());
  int reloads = 0;
  melee->OnEquipmentReloadCompleted.AddListener(engine::Unowned([&](engine::Ref<Equippable>) { ++reloads; }));
  EXPECT_TRUE(melee->IsReloading());
  int before = hits;
  // The reload completes within these frames. The trigger is still down, so another attack follows
  // and adds the hits checked below.
  Frames(20);
  EXPECT_EQ(reloads, 1);
  Frames(15);
  EXPECT_GT(hits, before);
  EXPECT_LE(prop->GetHealth(), 0);
  EXPECT_GE(kills, 1);
}

TEST_F(MeleeTest, FailedAttemptsStartNoReload) {
  MakeMelee(R"({"_isReloadable": true, "_reloadTime": {"Time": {"_normalValue": 0.5}},
    "_hasCapacity": true, "_capacity": 1, "_reduceCapacityOnEveryUse": true, "_reduceCapacityValue": 1})");
  // Leaves a single use: the first attack spends it and starts a reload, and later attempts find
  // nothing left.
  melee->Attributes()->CapacityLeft = 1;
  melee->StartUsing();
  Frames(1);
  ASSERT_TRUE(melee->IsReloading());
  // A reload of 0.5 s would still be running three frames later and hide whether a failed attempt
  // had started one, so it is stopped by hand while the trigger stays down.
  melee->StopReload();
  Frames(3);
  // Empty now: attempts fail and must not start a reload again.
  EXPECT_FALSE(melee->IsReloading());
}

}  // namespace
}  // namespace items::test
