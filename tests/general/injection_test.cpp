#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "general/auto_references.h"
#include "general_test.h"

namespace general::testing {

class IWeapon {
 public:
  virtual ~IWeapon() = default;
};

class Sword : public engine::Component, public IWeapon {
 public:
  static void Describe(engine::TypeBuilder<Sword>& type) {
    type.Base<engine::Component>().Interface<IWeapon>();
  }
};

class Shield : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Shield>& type) { type.Base<engine::Component>(); }
};

class HeroBase : public engine::Component {
 public:
  engine::Ref<IWeapon> _weapon;
  std::vector<engine::Ref<Shield>> _shields;
  static void Describe(engine::TypeBuilder<HeroBase>& type) {
    type.Base<engine::Component>()
        .Field("_weapon", &HeroBase::_weapon)
        .Field("_shields", &HeroBase::_shields);
  }
};

class Hero : public HeroBase {
 public:
  std::vector<engine::Ref<IWeapon>> _arsenal;
  int _level = 0;
  engine::Ref<Sword> GetSidearm() const { return _sidearm; }
  void SetSidearm(engine::Ref<Sword> sword) { _sidearm = sword; }
  static void Describe(engine::TypeBuilder<Hero>& type) {
    type.Base<HeroBase>()
        .Field("_arsenal", &Hero::_arsenal)
        .Field("_level", &Hero::_level)
        .Property("Sidearm", &Hero::GetSidearm, &Hero::SetSidearm);
  }

 private:
  engine::Ref<Sword> _sidearm;
};

class Loadout : public engine::DataAsset {
 public:
  engine::Ref<IWeapon> primary;
  static void Describe(engine::TypeBuilder<Loadout>& type) {
    type.Base<engine::DataAsset>().Field("primary", &Loadout::primary);
  }
};

class InjectionTest : public GeneralTest {
 protected:
  InjectionTest() {
    engine::Register<IWeapon>();
    engine::Register<Sword>();
    engine::Register<Shield>();
    engine::Register<HeroBase>();
    engine::Register<Hero>();
    engine::Register<Loadout>();
    sword1 = world.CreateSceneObject("Sword1")->AddComponent<Sword>();
    sword2 = world.CreateSceneObject("Sword2")->AddComponent<Sword>();
    shield = world.CreateSceneObject("Shield")->AddComponent<Shield>();
    hero = world.CreateSceneObject("Hero")->AddComponent<Hero>();
  }

  template <class... T>
  static SerializedSource Source(engine::Object* object) {
    return {object, {SerializedType::FromName(engine::TypeOf<T>().fullName)...}};
  }

  // A scene context made as a scene load makes one: fields first, then awake.
  SceneReferencesContext* SceneContext(std::vector<SerializedSource> sources,
                                       std::vector<SerializedTarget> targets) {
    engine::SceneObject* object = world.CreateSceneObject("Context");
    object->SetActive(false);
    auto* context = object->AddComponent<SceneReferencesContext>();
    context->sources = std::move(sources);
    context->targets = std::move(targets);
    object->SetActive(true);
    return context;
  }

  AutoReferencesManager* Manager() {
    auto* manager = world.CreateSceneObject("Manager")->AddComponent<AutoReferencesManager>();
    manager->Initialize();
    return manager;
  }

  Sword* sword1;
  Sword* sword2;
  Shield* shield;
  Hero* hero;
};

TEST_F(InjectionTest, SceneAndAssetContextsFillSingleListAndPropertyMembersThroughBases) {
  SceneReferencesContext* sceneContext =
      SceneContext({Source<IWeapon, Sword>(sword1), Source<Shield>(shield), Source<Shield>(sword2)},
                   {{hero, {"_weapon", "_shields", "_arsenal"}, {"Sidearm"}}});
  AutoReferencesManager* manager = Manager();  // takes over the context registered before it
  EXPECT_EQ(hero->_weapon.Get(), sword1);
  // Sword2 is offered as a Shield but is none: the list leaves it out.
  EXPECT_EQ(hero->_shields, std::vector<engine::Ref<Shield>>{shield});
  EXPECT_EQ(hero->_arsenal, std::vector<engine::Ref<IWeapon>>{sword1});
  EXPECT_EQ(hero->GetSidearm().Get(), sword1);

  auto* loadout = MakeAsset<Loadout>();
  auto* assetContext =
      world.Adopt(std::make_unique<AssetReferencesContext>(), &engine::TypeOf<AssetReferencesContext>());
  assetContext->sources = {Source<IWeapon>(sword2)};
  assetContext->targets = {{loadout, {"primary"}, {}}};
  assetContext->OnAssetCreated();  // loading registers it, and every target is filled again
  EXPECT_EQ(loadout->primary.Get(), sword1);
  EXPECT_EQ(hero->_arsenal, (std::vector<engine::Ref<IWeapon>>{sword1, sword2}));

  // Removing the scene context: its sources leave every member, the next source takes over.
  world.Destroy(&sceneContext->GetSceneObject(), true);
  EXPECT_EQ(loadout->primary.Get(), sword2);
  EXPECT_EQ(manager->SourcesOf(engine::TypeOf<Shield>())->size(), 0u);

  world.Destroy(assetContext, true);          // unloading the asset context
  EXPECT_EQ(loadout->primary.Get(), sword2);  // no longer a target: keeps its value
  EXPECT_TRUE(ContextHandler::GetCurrentContexts().empty());
}

TEST_F(InjectionTest, ARequestedTypeWithoutSourcesEmptiesItsMembers) {
  hero->_weapon = sword1;
  hero->_shields = {shield};
  AutoReferencesManager* manager = Manager();
  SceneContext({}, {{hero, {"_weapon", "_shields"}, {}}});
  EXPECT_FALSE(hero->_weapon);
  EXPECT_TRUE(hero->_shields.empty());
  const auto* requested = manager->SourcesOf(engine::TypeOf<Shield>());
  ASSERT_NE(requested, nullptr);
  EXPECT_TRUE(requested->empty());
}

TEST_F(InjectionTest, MembersThatCannotBeFilledFailTheFill) {
  struct Case {
    const char* why;
    std::vector<SerializedSource> sources;
    std::vector<std::string> fields;
  };
  std::vector<Case> cases = {
      {"a value member", {}, {"_level"}},
      {"a name the type lacks", {}, {"_missing"}},
      {"a source not of the single member's type", {Source<IWeapon>(shield)}, {"_weapon"}},
  };
  for (Case& c : cases) {
    engine::World caseWorld;
    auto* target = caseWorld.CreateSceneObject("Hero")->AddComponent<Hero>();
    caseWorld.CreateSceneObject("Manager")->AddComponent<AutoReferencesManager>()->Initialize();
    for (SerializedSource& source : c.sources)
      source.sourceObject = caseWorld.CreateSceneObject("Odd")->AddComponent<Shield>();
    auto* context = caseWorld.Adopt(std::make_unique<AssetReferencesContext>(),
                                    &engine::TypeOf<AssetReferencesContext>());
    context->sources = c.sources;
    context->targets = {{target, c.fields, {}}};
    EXPECT_THROW(context->OnAssetCreated(), InjectionError) << c.why;
  }
}

TEST_F(InjectionTest, ATargetDeclaredTwiceFails) {
  Manager();
  SceneContext({}, {{hero, {"_weapon"}, {}}});
  engine::LogCapture log;
  SceneContext({}, {{hero, {"_shields"}, {}}});  // the error ends the context's awake, as the engine reports
  EXPECT_TRUE(log.Contains("injection: Hero is a target twice", engine::LogLevel::Error));
}

TEST_F(InjectionTest, RegisteringTwiceOrRemovingAnUnknownContextDoesNothing) {
  int added = 0, removed = 0;
  ContextHandler::OnAddContext().AddListener(engine::Unowned([&added](IContext*) { ++added; }));
  ContextHandler::OnRemoveContext().AddListener(engine::Unowned([&removed](IContext*) { ++removed; }));
  auto* context =
      world.Adopt(std::make_unique<AssetReferencesContext>(), &engine::TypeOf<AssetReferencesContext>());
  ContextHandler::Add(context);
  ContextHandler::Add(context);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(ContextHandler::GetCurrentContexts().size(), 1u);
  auto* other =
      world.Adopt(std::make_unique<AssetReferencesContext>(), &engine::TypeOf<AssetReferencesContext>());
  ContextHandler::Remove(other);
  EXPECT_EQ(removed, 0);
}

TEST(SerializedTypeTest, NamesResolveThroughTheRegistry) {
  engine::RegisterEngineTypes();
  RegisterGeneralTypes();
  engine::World world;
  EXPECT_EQ(SerializedType::FromName("").ToString(), "(None)");
  EXPECT_EQ(SerializedType::FromName("general::SceneReferencesContext, general").ToString(),
            "general::SceneReferencesContext");
  try {
    SerializedType::FromName("game::Nowhere");
    ADD_FAILURE() << "an unknown type resolved";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Serialized class cannot be deserialized (Parameter 'game::Nowhere')");
  }
}

}  // namespace general::testing
