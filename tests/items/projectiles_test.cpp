/*
 * Flies projectiles through stepped physics frames and checks when a flight ends, what it hits,
 * which effects it plays and how a gun's pool fills. The fixture writes a bullet template into a
 * temporary data folder. Tests then either build a projectile by hand, which needs no template
 * file, or let a gun fill its pool from the template or from a placed object. A hand-built
 * projectile has an order to keep: components and fields while its object is inactive, then
 * activation, InitializeProjectile and StartProjectile. Hits, kills and sounds end up in counters
 * on the fixture or in the test, which are read after the frames have run.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/data_folder.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/physics.h"
#include "items/weapons/weapon.h"
#include "items_fixture.h"

namespace items::test {
namespace {

// A data folder with a bullet template: a small ball with a body and a projectile.
struct ProjectilesTest : ItemsTest {
  std::filesystem::path root;
  // Raised by the listeners that Gun attaches. The shotgun test builds its gun itself and hooks up
  // kills alone, so hits stays 0 there.
  int hits = 0, kills = 0;

  ProjectilesTest() {
    // The process id and the test name keep runs in parallel from sharing a folder, which matters
    // because both constructor and destructor delete it whole.
    root = std::filesystem::temp_directory_path() /
           ("items_projectiles_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short can leave a folder behind, and process ids are reused, so old
    // contents go before new ones are written.
    std::filesystem::remove_all(root);
    world.Get<engine::DataFolder>().SetRoot(root);
    std::filesystem::create_directories(root / "templates");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a test can load it. Bullet refers to it as templates/bullet, without the extension.
    std::ofstream(root / "templates/bullet.json") << R"({"components": [
      {"type": "SphereCollider"}, {"type": "Rigidbody"}, {"type": "CollisionEnterExitEvents"},
      {"type": "Projectile", "_targetRegisterType": "Collision"}]})";
  }
  ~ProjectilesTest() override { std::filesystem::remove_all(root); }

  // The lifetime is in seconds. The template reference serves guns that fill their pool from it;
  // Standalone takes the info but builds its own object. Callers set ricochet fields on the result
  // before the projectile is initialized with it.
  ProjectileInfo* Bullet(double lifeTime) {
    auto* info = Asset<ProjectileInfo>("Bullet");
    info->_lifeTime.Time.SetValue(lifeTime);
    core::FastAssetReferenceSettings<engine::SceneObject> settings;
    settings._assetReference.path = "templates/bullet";
    info->SetTemplate(core::FastTemplateReference(settings));
    return info;
  }
  // The info must be complete on entry, projectile info included, because Initialize sizes the
  // pool from it. On return Projectiles() has its full length, but its entries may still be empty
  // until frames have run.
  Shootable* Gun(ShootableInfo* info) {
    engine::SceneObject* object = world.CreateSceneObject("Gun");
    auto* gun = object->AddComponent<Shootable>();
    auto record = std::make_shared<ItemData>();
    record->SetInfo(info);
    gun->Initialize(record);
    // These lambdas capture the fixture by pointer, so it has to outlive the events of the gun.
    // They are attached after Initialize and see nothing raised during it.
    gun->OnDamage.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, DamageInfoPtr, engine::Ref<IDamagable>) { ++hits; }));
    gun->OnKill.AddListener(
        engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
    return gun;
  }
  /// A projectile on a 0.25 m ball, its start, ricochet and end effects sounds of those names.
  Projectile* Standalone(ProjectileInfo* info, engine::Vector3 position,
                         TargetRegisterType registerType = TargetRegisterType::Collision) {
    // The object stays inactive until the collider, body, collision events and register type are
    // in place, so the projectile wakes up with all of them present.
    engine::SceneObject* object = Inactive("Shell", position);
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    // Continuous detection sweeps the small ball along its path, so a fast flight does not step
    // over a surface between two physics steps.
    object->AddComponent<engine::Rigidbody>()->SetCollisionDetectionMode(
        engine::CollisionDetectionMode::Continuous);
    object->AddComponent<core::CollisionEnterExitEvents>();
    auto* projectile = object->AddComponent<Projectile>();
    projectile->_targetRegisterType = registerType;
    projectile->_onStartFX = Sound(object, "start");
    projectile->_onRicochetFX = Sound(object, "ricochet");
    projectile->_onEndFX = Sound(object, "end");
    object->SetActive(true);
    projectile->InitializeProjectile(info);
    return projectile;
  }
  // The clip name also names the child object and is the key under which CountSounds tallies it,
  // so clips within one test need distinct names.
  engine::FeedbackPlayer* Sound(engine::SceneObject* parent, const std::string& clip) {
    engine::SceneObject* object = world.CreateSceneObject(clip, &parent->GetTransform());
    auto* player = object->AddComponent<engine::FeedbackPlayer>();
    player->GetFeedbacks().push_back(engine::Feedback{});
    player->SetSoundClip(clip);
    return player;
  }
  // Replaces the sound output with a tally, so it has to be called before the flight whose sounds
  // are checked. A clip that never played reads as 0, because the map inserts a zero on first
  // access.
  void CountSounds() {
    world.Get<engine::FeedbackOutputs>().playSound =
        engine::Unowned([this](const engine::FeedbackSound& sound) { ++sounds[sound.clip]; });
  }
  // The slab is 1 m thick and centred on y, so its faces lie half a metre above and below: y =
  // -0.5 puts a floor's top at 0, and y = 3.5 puts a ceiling's underside at 3.
  void Slab(const std::string& name, float y) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(engine::Vector3(0, y, 0));
    object->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 1, 40));
  }
  std::map<std::string, int> sounds;
};

TEST_F(ProjectilesTest, FlightRunsForItsLifetimeThenRestsWithCollisionsOff) {
  CountSounds();
  Projectile* shell = Standalone(Bullet(0.2), engine::Vector3(0, 5, 0));
  auto& body = *shell->GetSceneObject().GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body.GetDetectCollisions());
  // The direction has length 2, yet the speed must come out as 10 and not 20: only its heading
  // counts, and the forward axis is turned to match.
  shell->StartProjectile(engine::Vector3(0, 5, 0), engine::Vector3(0, 0, 2), 10, {});
  EXPECT_NEAR(glm::distance(shell->GetTransform().GetForward(), engine::Vector3(0, 0, 1)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(body.GetVelocity(), engine::Vector3(0, 0, 10)), 0, 1e-4f);
  EXPECT_TRUE(body.GetDetectCollisions());
  EXPECT_EQ(sounds["start"], 1);
  // Nine frames stay within the 0.2 s lifetime and twelve reach past it, so the end of the flight
  // falls between the two IsUsing checks.
  Frames(9);
  EXPECT_TRUE(shell->IsUsing());
  Frames(3);
  EXPECT_FALSE(shell->IsUsing());
  EXPECT_EQ(sounds["end"], 1);
  // Ending a flight undoes its start: collision detection goes off again and the velocity is
  // cleared, so a resting projectile neither drifts nor hits anything.
  EXPECT_FALSE(body.GetDetectCollisions());
  EXPECT_EQ(body.GetVelocity(), engine::Vector3(0));
}

TEST_F(ProjectilesTest, RicochetMirrorsOffTheFloorLosingItsShareOfSpeed) {
  Slab("Floor", -0.5f);
  ProjectileInfo* info = Bullet(5);
  info->_canRicochet = true;
  info->_ricochetSpeedLossMultiplier = 0.25f;
  // Frozen rotation keeps the forward axis where the ricochet pointed it.
  info->_constraints = CustomRigidbodyConstraints::FreezeRotation;
  // No registration: the floor is a surface here, not a target.
  Projectile* shell = Standalone(info, engine::Vector3(0, 1.5f, 0), TargetRegisterType::None);
  engine::Vector3 down = glm::normalize(engine::Vector3(1, -1, 0));
  shell->StartProjectile(engine::Vector3(0, 1.5f, 0), down, 20, {});
  auto& body = *shell->GetSceneObject().GetComponent<engine::Rigidbody>();
  // The ball's centre starts at 1.5 and touches the floor at 0.25. It falls 1.25 m at about 14.1
  // m/s, the vertical share of 20, so the bounce comes after roughly 0.09 s, within these frames.
  Frames(8);
  // An upward velocity proves that the bounce has happened; without it the comparisons below would
  // mean nothing, so the test stops here.
  ASSERT_GT(body.GetVelocity().y, 0);
  // Losing a quarter of 20 leaves 15. The floor's normal points up, so mirroring flips y alone and
  // (1, -1, 0) becomes (1, 1, 0).
  engine::Vector3 expected = 15.0f * glm::normalize(engine::Vector3(1, 1, 0));
  EXPECT_NEAR(glm::distance(body.GetVelocity(), expected), 0, 0.05f);
  EXPECT_GT(glm::dot(shell->GetTransform().GetForward(), glm::normalize(expected)), 0.999f);
  EXPECT_TRUE(shell->IsUsing());
}

TEST_F(ProjectilesTest, RicochetLimitEndsTheFlightOnItsLastBounce) {
  CountSounds();
  Slab("Floor", -0.5f);
  Slab("Ceiling", 3.5f);
  ProjectileInfo* info = Bullet(5);
  info->_canRicochet = true;
  // The limit counts the bounce that ends the flight: with 2, the first contact ricochets and the
  // second one stops the projectile.
  info->_ricochetsCountLifeTime = 2;
  // No registration: the floor is a surface here, not a target.
  Projectile* shell = Standalone(info, engine::Vector3(0, 1.5f, 0), TargetRegisterType::None);
  shell->StartProjectile(engine::Vector3(0, 1.5f, 0), engine::Vector3(1, -1, 0), 15, {});
  Frames(40);
  // The floor bounce plays the ricochet effect; the ceiling bounce ends the flight instead.
  EXPECT_FALSE(shell->IsUsing());
  EXPECT_EQ(sounds["ricochet"], 1);
  EXPECT_EQ(sounds["end"], 1);
  // With a radius of 0.25 the centre is at 0.25 on the floor and at 2.75 under the ceiling, so
  // resting above 2 shows that the flight ended at the second bounce.
  EXPECT_GT(shell->GetTransform().GetPosition().y, 2);
}

TEST_F(ProjectilesTest, TriggerProjectileRicochetsOffSurfacesOnItsMask) {
  for (bool onMask : {true, false}) {
    engine::SceneObject* wall = world.CreateSceneObject("Wall");
    wall->SetLayer(3);
    wall->GetTransform().SetPosition(engine::Vector3(0, 5, 3));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10, 10, 1));
    ProjectileInfo* info = Bullet(5);
    info->_canRicochet = true;
    // The mask has one bit per layer. The wall is on layer 3, so 1 << 3 includes it, while 1 << 4
    // selects layer 4 and leaves the wall out.
    info->_ricochetLayerMask = onMask ? 1u << 3 : 1u << 4;
    Projectile* shell = Standalone(info, engine::Vector3(0, 5, 0), TargetRegisterType::None);
    // Physics does not push a trigger back, so a reversed velocity can only come from the
    // projectile's own ricochet, and a wall off the mask leaves the flight unchanged.
    shell->GetSceneObject().GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    shell->StartProjectile(engine::Vector3(0, 5, 0), engine::Vector3(0, 0, 1), 10, {});
    // The wall's near face is at z = 2.5, so the ball touches it after 2.25 m, or 0.225 s at speed
    // 10. Both rounds are checked after that moment.
    Frames(15);
    auto& body = *shell->GetSceneObject().GetComponent<engine::Rigidbody>();
    // The trigger passes into the wall; only a surface on the mask turns it back.
    if (onMask) {
      EXPECT_NEAR(glm::distance(body.GetVelocity(), engine::Vector3(0, 0, -10)), 0, 1e-3f);
    } else {
      EXPECT_NEAR(glm::distance(body.GetVelocity(), engine::Vector3(0, 0, 10)), 0, 1e-3f);
    }
    // The next round puts a new wall and shell in the same places, so the old pair has to be gone
    // first.
    world.Destroy(wall);
    world.Destroy(&shell->GetSceneObject());
    Frames(1);
  }
}

TEST_F(ProjectilesTest, HitReportsOnceAndPlaysTheFirstMatchingTaggedEffect) {
  CountSounds();
  core::Tag* metal = MakeTag("Metal");
  core::Tag* wood = MakeTag("Wood");
  Damagable* prop = Part<Damagable>("Prop", engine::Vector3(0, 5, 3), 100, 0);
  Tags(&prop->GetSceneObject(), {wood});
  prop->GetSceneObject().SetActive(true);
  Projectile* shell = Standalone(Bullet(5), engine::Vector3(0, 5, 0));
  shell->_onTargetEnterFX = Sound(&shell->GetSceneObject(), "hit");
  // The prop carries the wood tag alone, so the metal entry is passed over and "thud" plays. The
  // untagged hit effect plays as well; a tagged one does not replace it.
  shell->_taggedOnTargetEnterFX = {{metal, Sound(&shell->GetSceneObject(), "clang")},
                                   {wood, Sound(&shell->GetSceneObject(), "thud")}};
  int reports = 0;
  // Starts at zero so that the direction check below fails if no report arrives.
  engine::Vector3 direction{0};
  // The callback refers to locals of this test, which works because the frames that can call it
  // run before the test returns. A direct hit is reported with multiplier 1 and the direction of
  // flight.
  shell->StartProjectile(engine::Vector3(0, 5, 0), engine::Vector3(0, 0, 1), 10,
                         [&](IDamagable& target, float multiplier, engine::Vector3 d, engine::Vector3) {
                           EXPECT_EQ(&target, static_cast<IDamagable*>(prop));
                           EXPECT_EQ(multiplier, 1);
                           direction = d;
                           ++reports;
                         });
  Frames(20);
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(glm::distance(direction, engine::Vector3(0, 0, 1)), 0, 1e-4f);
  EXPECT_FALSE(shell->IsUsing());  // stopped on reaching its target
  EXPECT_EQ(sounds["hit"], 1);
  EXPECT_EQ(sounds["thud"], 1);
  EXPECT_EQ(sounds["clang"], 0);
}

TEST_F(ProjectilesTest, ReleaseWaitsForTheEndEffectToFinish) {
  Projectile* shell = Standalone(Bullet(5), engine::Vector3(0, 5, 0));
  engine::Feedback punch;
  punch._kind = engine::Feedback::Kind::ScalePunch;
  punch._duration = 0.2f;
  // Replaces the sound with a scale punch of 0.2 s, which gives the end effect a length that the
  // release has to wait for.
  shell->_onEndFX->GetFeedbacks() = {punch};
  // The reference turns false once the object is destroyed, so it can still be asked when the
  // shell pointer no longer may be used.
  engine::Ref<engine::SceneObject> object = &shell->GetSceneObject();
  shell->StartProjectile(engine::Vector3(0, 5, 0), engine::Vector3(0, 0, 1), 1, {});
  Frames(2);
  // Stopping starts the end effect, and the destroy request arrives while it runs. Five frames
  // later the effect is still playing and the object must exist; after fifteen the 0.2 s are over
  // and it must be gone.
  shell->StopProjectile();
  shell->DestroyProjectile();
  Frames(5);
  EXPECT_TRUE(object);
  Frames(10);
  EXPECT_FALSE(object);
}

// Instantiations can finish in any order, so the pool check has to look at every entry. Here entry
// 2 is filled while entry 0 is empty, and judging by the last one would call the pool full too
// early.
TEST_F(ProjectilesTest, PoolIsFullOnlyWhenEveryEntryHasArrived) {
  auto* info = Asset<ShootableInfo>("Launcher");
  Configure(*info, R"({"_damageRegisterType": "Projectile", "_precacheProjectilesCount": 3})");
  info->_projectileInfo = Bullet(1);
  Shootable* gun = Gun(info);
  // The last entry's instantiation completes ahead of the others.
  engine::AssetOperation last = info->_projectileInfo->Template().GetLastOperationHandle();
  ASSERT_TRUE(last.IsValid());
  last.WaitForCompletion();
  ASSERT_EQ(gun->Projectiles().size(), 3u);
  EXPECT_TRUE(gun->Projectiles()[2]);
  EXPECT_FALSE(gun->Projectiles()[0]);
  EXPECT_FALSE(gun->AllProjectilesSpawned());
  Frames(2);
  EXPECT_TRUE(gun->AllProjectilesSpawned());
  for (const auto& projectile : gun->Projectiles()) EXPECT_TRUE(projectile);
}

TEST_F(ProjectilesTest, PoolCopiedFromAPlacedTemplateIsReadyAtOnce) {
  engine::SceneObject* model = Inactive("Model");
  model->AddComponent<engine::SphereCollider>();
  model->AddComponent<engine::Rigidbody>();
  model->AddComponent<core::CollisionEnterExitEvents>();
  model->AddComponent<Projectile>();
  model->SetActive(true);
  // The gun takes the model over: once its copies are made the model itself is destroyed, which
  // this reference shows after a frame.
  engine::Ref<engine::SceneObject> modelRef = model;
  auto* info = Asset<ShootableInfo>("Launcher");
  Configure(*info, R"({"_damageRegisterType": "Projectile", "_precacheProjectilesCount": 2,
    "_damagerInfo": {"Damage": {"_normalValue": 10}}, "_infinityAmmo": true,
    "_projectileSpeed": {"_normalValue": 20}})");
  info->_projectileInfo = Bullet(1);
  engine::SceneObject* object = world.CreateSceneObject("Gun");
  auto* gun = object->AddComponent<Shootable>();
  // Both fields have to be set before Initialize, which makes the copies. That is why this test
  // does not use Gun, where adding the component and initializing it happen in one call.
  gun->_basedOnProjectileTemplate = true;
  gun->_projectileTemplate = model;
  auto record = std::make_shared<ItemData>();
  record->SetInfo(info);
  gun->Initialize(record);
  // No frame has run since Initialize: copying an object that is already in the world completes
  // within the call, unlike loading the template file.
  ASSERT_TRUE(gun->AllProjectilesSpawned());
  ASSERT_EQ(gun->Projectiles().size(), 2u);
  for (const auto& projectile : gun->Projectiles()) {
    ASSERT_TRUE(projectile);
    // The model never had an info of its own, so the copies must have received the gun's during
    // Initialize.
    EXPECT_EQ(projectile->GetProjectileInfo(), info->_projectileInfo.Get());
  }
  Damagable* prop = Part<Damagable>("Prop", engine::Vector3(0, 0, 4), 5, 0);
  prop->GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_FALSE(modelRef);
  gun->StartUsing();
  Frames(10);
  EXPECT_LE(prop->GetHealth(), 0);
}

// The same shot is fired in two rounds. The first proves that the carrier stands in the line of
// fire, 100 - 10 = 90; the second must leave it at 100, which would mean little without the first.
TEST_F(ProjectilesTest, IgnoredCarrierCollidersAreNotReported) {
  for (bool ignore : {false, true}) {
    auto* info = Asset<ShootableInfo>("Launcher");
    Configure(*info, R"({"_damageRegisterType": "Projectile", "_precacheProjectilesCount": 1,
      "_damagerInfo": {"Damage": {"_normalValue": 10}}, "_infinityAmmo": true,
      "_projectileSpeed": {"_normalValue": 20}})");
    info->_projectileInfo = Bullet(1);
    Shootable* gun = Gun(info);
    Damagable* carrier = Part<Damagable>("Carrier", engine::Vector3(0, 0, 3), 100, 0);
    carrier->GetSceneObject().SetActive(true);
    if (ignore) gun->SetIgnoreColliders({carrier->GetSceneObject().GetComponent<engine::Collider>()});
    // The single pool entry is loaded from the template file, so it needs some frames before the
    // gun has something to fire.
    Frames(3);
    gun->StartUsing();
    Frames(10);
    gun->StopUsing();
    EXPECT_EQ(carrier->GetHealth(), ignore ? 100 : 90) << ignore;
    world.Destroy(&gun->GetSceneObject());
    world.Destroy(&carrier->GetSceneObject());
    Frames(1);
  }
}

TEST_F(ProjectilesTest, ProjectileGunDestroysAPropRunsDryAndReloads) {
  auto* info = Asset<ShootableInfo>("Launcher");
  Configure(*info, R"({"_isReloadable": true, "_reloadTime": {"Time": {"_normalValue": 0.1}},
    "_damagerInfo": {"Damage": {"_normalValue": 10}}, "_damageRegisterType": "Projectile",
    "_projectileSpeed": {"_normalValue": 20}, "_ammoClipSize": {"_normalValue": 1},
    "_usePause": {"Time": {"_normalValue": 0.5}}, "_shootingType": "Automatic"})");
  // The definition gives no precache count, so the pool follows from lifetime and pause. Shots at
  // 0, 0.5, 1, 1.5 and 2 s make five before the first projectile is sure to be free again.
  info->_projectileInfo = Bullet(2);
  Shootable* gun = Gun(info);
  // Lifetime 2 s over pause 0.5 s: 5 projectiles.
  ASSERT_EQ(gun->Projectiles().size(), 5u);
  Frames(5);
  ASSERT_TRUE(gun->AllProjectilesSpawned());
  for (const auto& projectile : gun->Projectiles()) EXPECT_TRUE(projectile);
  Damagable* prop = Part<Damagable>("Prop", engine::Vector3(0, 0, 5), 5, 0);
  prop->GetSceneObject().SetActive(true);
  // Ammo goes to the reserve first and reaches the clip only through a reload, which takes 0.1 s
  // and moves 1 round here because the clip holds no more.
  gun->AddAmmo(1);
  gun->StartReload();
  Frames(8);
  ASSERT_EQ(gun->GetShootableAttributes()->AmmoInClip, 1);
  gun->StartUsing();
  // The trigger stays down past the 0.5 s pause, so a second shot would have had its chance; the
  // single hit shows that the empty clip prevented it.
  Frames(30);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_LE(prop->GetHealth(), 0);
  // The clip is dry and the reserve is spent: further attempts fire nothing.
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 0);
  ASSERT_TRUE(gun->LastStartedProjectile());
  EXPECT_FALSE(gun->LastStartedProjectile()->IsUsing());
  gun->StopUsing();
  // Of the 3 new rounds the reload moves 1 into the clip, which leaves 2 in reserve.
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
  // Gun would add a plain Shootable, so the spread weapon is put together by hand.
  auto* gun = object->AddComponent<FractionShootable>();
  auto record = std::make_shared<ItemData>();
  record->SetInfo(info);
  gun->Initialize(record);
  gun->OnKill.AddListener(engine::Unowned([this](engine::Ref<Weapon>, engine::Ref<IDamagable>) { ++kills; }));
  // No use pause: the precached count, times three fractions.
  ASSERT_EQ(gun->Projectiles().size(), 3u);
  std::vector<Damagable*> props;
  // The outer fractions move 0.5 m sideways per metre forward, so at z = 4 they arrive at x = -2
  // and 2, and the middle one at 0.
  for (float x : {-2.f, 0.f, 2.f}) {
    props.push_back(Part<Damagable>("Prop", engine::Vector3(x, 0, 4), 5, 0));
    props.back()->GetSceneObject().SetActive(true);
  }
  Frames(5);
  // The fractions start from one point: they fly on a layer that ignores itself.
  engine::Physics::IgnoreLayerCollision(8, 8);
  // Setting the layer goes through the entries themselves, so the pool has to be filled by now;
  // the five frames above give it the time.
  for (const auto& projectile : gun->Projectiles()) projectile->GetSceneObject().SetLayer(8);
  // Holding the trigger for a single frame gives one volley. Damage 10 against health 5 means that
  // one fraction is enough for each prop.
  gun->StartUsing();
  Frames(1);
  gun->StopUsing();
  Frames(20);
  EXPECT_EQ(kills, 3);
  for (Damagable* prop : props) EXPECT_LE(prop->GetHealth(), 0);
}

TEST_F(ProjectilesTest, ANewFlightCancelsTheDelayTimersOfTheOneBefore) {
  auto* info = Asset<ExplodableProjectileInfo>("Grenade");
  info->_lifeTime.Time.SetValue(0.2);
  info->_explosionDelay.Time.SetValue(0.3);
  // The explosion delay counts from launch, so its 0.3 s timer is still pending when the 0.2 s
  // lifetime ends the flight.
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
  // The new start clears the exploded state and must also drop the old delay timer, which would
  // otherwise go off in the middle of this flight.
  grenade->StartProjectile(engine::Vector3(0, 10, 0), engine::Vector3(1, 0, 0), 1, {});
  // Past the first flight's delay (0.3 s from its start), within the second flight.
  Frames(6);
  EXPECT_TRUE(grenade->IsUsing());
  EXPECT_FALSE(grenade->IsExploded());
  Frames(10);
  EXPECT_FALSE(grenade->IsUsing());
  EXPECT_TRUE(grenade->IsExploded());
}

TEST_F(ProjectilesTest, EachContactWithinTheDelayExplodesTheGrenadeAgain) {
  // Dropped onto the seam of two blocks: two contacts in one step, two delay timers.
  CountSounds();
  auto* info = Asset<ExplodableProjectileInfo>("Grenade");
  // Five seconds lie far beyond the frames run here, so the lifetime cannot end the flight; only
  // the delay started by a contact can.
  info->_lifeTime.Time.SetValue(5);
  info->_explosionDelay.Time.SetValue(0.3);
  info->_useGravity = true;
  // The blocks lie on either side of x = 0, right below the grenade, so it lands on both at once.
  for (float x : {-0.5f, 0.5f}) {
    engine::SceneObject* block = world.CreateSceneObject("Block");
    block->GetTransform().SetPosition(engine::Vector3(x, 0, 0));
    block->AddComponent<engine::BoxCollider>();
  }
  engine::SceneObject* object = Inactive("Grenade", engine::Vector3(0, 2, 0));
  object->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  object->AddComponent<engine::Rigidbody>();
  object->AddComponent<core::CollisionEnterExitEvents>();
  auto* explodable = object->AddComponent<Explodable>();
  auto* grenade = object->AddComponent<ExplodableProjectile>();
  grenade->_explodable = explodable;
  grenade->_targetRegisterType = TargetRegisterType::Collision;
  grenade->_onEndFX = Sound(object, "end");
  object->SetActive(true);
  grenade->InitializeProjectile(info);
  grenade->StartProjectile(engine::Vector3(0, 2, 0), engine::Vector3(0, -1, 0), 5, {});
  // Both timers start on landing and run 0.3 s. The first explosion ends the flight but does not
  // cancel the second timer, so the end effect plays twice.
  Frames(60);
  EXPECT_FALSE(grenade->IsUsing());
  EXPECT_TRUE(grenade->IsExploded());
  EXPECT_EQ(sounds["end"], 2) << "the second timer explodes and stops it again where it rests";
}

}  // namespace
}  // namespace items::test
