#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/data_folder.h"
#include "engine/physics/physics.h"
#include "items/weapons/weapon.h"
#include "items_fixture.h"

namespace items::test {
namespace {

// A data folder with a bullet template: a small ball with a body and a projectile.
struct ProjectilesTest : ItemsTest {
  std::filesystem::path root;
  int hits = 0, kills = 0;

  ProjectilesTest() {
    root = std::filesystem::temp_directory_path() /
           ("items_projectiles_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    world.Get<engine::DataFolder>().SetRoot(root);
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates/bullet.json") << R"({"components": [
      {"type": "SphereCollider"}, {"type": "Rigidbody"},
      {"type": "Projectile", "_targetRegisterType": "Collision"}]})";
  }
  ~ProjectilesTest() override { std::filesystem::remove_all(root); }

  ProjectileInfo* Bullet(double lifeTime) {
    auto* info = Asset<ProjectileInfo>("Bullet");
    info->_lifeTime.Time.SetValue(lifeTime);
    core::FastAssetReferenceSettings<engine::SceneObject> settings;
    settings._assetReference.path = "templates/bullet";
    info->SetTemplate(core::FastTemplateReference(settings));
    return info;
  }
  Shootable* Gun(ShootableInfo* info) {
    engine::SceneObject* object = world.CreateSceneObject("Gun");
    auto* gun = object->AddComponent<Shootable>();
    auto record = std::make_shared<ItemData>();
    record->SetInfo(info);
    gun->Initialize(record);
    gun->OnDamage.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, DamageInfoPtr, engine::Ref<IDamagable>) { ++hits; }));
    gun->OnKill.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
    return gun;
  }
};

TEST_F(ProjectilesTest, ProjectileGunDestroysAPropRunsDryAndReloads) {
  auto* info = Asset<ShootableInfo>("Launcher");
  Configure(*info, R"({"_isReloadable": true, "_reloadTime": {"Time": {"_normalValue": 0.1}},
    "_damagerInfo": {"Damage": {"_normalValue": 10}}, "_damageRegisterType": "Projectile",
    "_projectileSpeed": {"_normalValue": 20}, "_ammoClipSize": {"_normalValue": 1},
    "_usePause": {"Time": {"_normalValue": 0.5}}, "_shootingType": "Automatic"})");
  info->_projectileInfo = Bullet(2);
  Shootable* gun = Gun(info);
  // Lifetime 2 s over pause 0.5 s: 5 projectiles.
  ASSERT_EQ(gun->Projectiles().size(), 5u);
  Frames(5);
  ASSERT_TRUE(gun->AllProjectilesSpawned());
  for (const auto& projectile : gun->Projectiles()) EXPECT_TRUE(projectile);
  Damagable* prop = Part<Damagable>("Prop", engine::Vector3(0, 0, 5), 5, 0);
  prop->GetSceneObject().SetActive(true);
  gun->AddAmmo(1);
  gun->StartReload();
  Frames(8);
  ASSERT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
  gun->StartUsing();
  Frames(30);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_LE(prop->GetHealth(), 0);
  // The clip is dry and the reserve is spent: further attempts fire nothing.
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 0);
  ASSERT_TRUE(gun->LastStartedProjectile());
  EXPECT_FALSE(gun->LastStartedProjectile()->IsUsing());
  gun->StopUsing();
  gun->AddAmmo(3);
  gun->StartReload();
  Frames(8);
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
  EXPECT_EQ(gun->AmmoTotal, 2);
}

TEST_F(ProjectilesTest, SpreadProjectileGunFiresOneProjectilePerFraction) {
  auto* info = Asset<FractionShootableInfo>("Shotgun");
  Configure(*info, R"({"_damagerInfo": {"Damage": {"_normalValue": 10}}, "_damageRegisterType": "Projectile",
    "_projectileSpeed": {"_normalValue": 20}, "_infinityAmmo": true, "_precacheProjectilesCount": 1,
    "_fractionsCount": {"_normalValue": 3}})");
  info->_projectileInfo = Bullet(1);
  engine::SceneObject* object = world.CreateSceneObject("Shotgun");
  auto* gun = object->AddComponent<FractionShootable>();
  auto record = std::make_shared<ItemData>();
  record->SetInfo(info);
  gun->Initialize(record);
  gun->OnKill.AddListener(engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
  // No use pause: the precached count, times three fractions.
  ASSERT_EQ(gun->Projectiles().size(), 3u);
  std::vector<Damagable*> props;
  for (float x : {-2.f, 0.f, 2.f}) {
    props.push_back(Part<Damagable>("Prop", engine::Vector3(x, 0, 4), 5, 0));
    props.back()->GetSceneObject().SetActive(true);
  }
  Frames(5);
  // The fractions start from one point: they fly on a layer that ignores itself.
  engine::Physics::IgnoreLayerCollision(8, 8);
  for (const auto& projectile : gun->Projectiles()) projectile->GetSceneObject().SetLayer(8);
  gun->StartUsing();
  Frames(1);
  gun->StopUsing();
  Frames(20);
  EXPECT_EQ(kills, 3);
  for (Damagable* prop : props) EXPECT_LE(prop->GetHealth(), 0);
}

TEST_F(ProjectilesTest, StopCancelsTheDelayTimersOfItsFlight) {
  auto* info = Asset<ExplodableProjectileInfo>("Grenade");
  info->_lifeTime.Time.SetValue(0.2);
  info->_explosionDelay.Time.SetValue(0.3);
  info->_startCountingOnStart = true;
  engine::SceneObject* object = Inactive("Grenade", engine::Vector3(0, 10, 0));
  object->AddComponent<engine::SphereCollider>();
  object->AddComponent<engine::Rigidbody>();
  auto* explodable = object->AddComponent<Explodable>();
  auto* grenade = object->AddComponent<ExplodableProjectile>();
  grenade->_explodable = explodable;
  object->SetActive(true);
  grenade->InitializeProjectile(info);
  grenade->StartProjectile(engine::Vector3(0, 10, 0), engine::Vector3(1, 0, 0), 1, {});
  Frames(13);
  // The lifetime ended the flight with an explosion.
  EXPECT_FALSE(grenade->IsUsing());
  EXPECT_TRUE(grenade->IsExploded());
  grenade->StartProjectile(engine::Vector3(0, 10, 0), engine::Vector3(1, 0, 0), 1, {});
  // Past the first flight's delay (0.3 s from its start), within the second flight.
  Frames(6);
  EXPECT_TRUE(grenade->IsUsing());
  EXPECT_FALSE(grenade->IsExploded());
  Frames(10);
  EXPECT_FALSE(grenade->IsUsing());
  EXPECT_TRUE(grenade->IsExploded());
}

}  // namespace
}  // namespace items::test
