/*
 * Runs reference injection end to end on small made-up types. Contexts carry sources, each an
 * object with the types it is offered as, and targets, each an object with the names of members to
 * fill. A manager gathers the contexts and writes fitting sources into those members, again
 * whenever a context comes or goes. Scene contexts take effect when their object wakes, asset
 * contexts when OnAssetCreated is called. The later tests cover name lookup, the map that picks
 * members by type, and storing a collection of assets.
 */
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "general/auto_references.h"
#include "general/references_map.h"
#include "general_test.h"

namespace general::testing {

// Plain C++ interface outside the component hierarchy. References to it can be filled only because
// Sword names it with Interface in its description.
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

// Does not implement IWeapon, so offering one as a weapon gives the tests a source that cannot
// fit.
class Shield : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Shield>& type) { type.Base<engine::Component>(); }
};

// Holds one single reference and one list in a base class, so that filling a Hero has to reach
// inherited members as well as its own.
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

// Adds the other kinds of member a target may name: a list of interfaces, a property, and an int
// that can hold no reference.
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
  // Not described as a field. Injection reaches it under the name "Sidearm" and through
  // SetSidearm.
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
    // Registration comes before any test body because Source looks types up by name, and
    // SerializedType::FromName throws for a name the registry does not know.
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

  // Makes one SerializedType per template argument, so Source<IWeapon, Sword>(sword1) is sword1
  // offered under two types. The object is not checked against them here, which lets a test offer
  // a Sword as a Shield.
  template <class... T>
  static SerializedSource Source(engine::Object* object) {
    return {object, {SerializedType::FromName(engine::TypeOf<T>().fullName)...}};
  }

  // A scene context made as a scene load makes one: fields first, then awake.
  SceneReferencesContext* SceneContext(std::vector<SerializedSource> sources,
                                       std::vector<SerializedTarget> targets) {
    engine::SceneObject* object = world.CreateSceneObject("Context");
    // Adding a component to an inactive object holds back its awake. Without this the context
    // would wake inside AddComponent, before its sources and targets are set.
    object->SetActive(false);
    auto* context = object->AddComponent<SceneReferencesContext>();
    context->sources = std::move(sources);
    context->targets = std::move(targets);
    object->SetActive(true);
    return context;
  }

  // Initialize is called by hand because these tests do not run the service start-up. Tests call
  // this before or after making contexts, and both orders have to work.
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

// Follows one hero and one asset through a context being added and two being removed. Sword1 is
// offered as IWeapon for _weapon and _arsenal, and as Sword for the Sidearm property, whose type
// is the class itself.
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
  // Adopt takes the unique_ptr, so the world owns the context and the test keeps a plain pointer,
  // valid until the Destroy call below.
  auto* assetContext =
      world.Adopt(std::make_unique<AssetReferencesContext>(), &engine::TypeOf<AssetReferencesContext>());
  assetContext->sources = {Source<IWeapon>(sword2)};
  assetContext->targets = {{loadout, {"primary"}, {}}};
  assetContext->OnAssetCreated();  // loading registers it, and every target is filled again
  // Both swords are now offered as IWeapon. A single member takes the first in context order,
  // sword1 from the scene context, while the list below receives both in that order.
  EXPECT_EQ(loadout->primary.Get(), sword1);
  EXPECT_EQ(hero->_arsenal, (std::vector<engine::Ref<IWeapon>>{sword1, sword2}));

  // Removing the scene context: its sources leave every member, the next source takes over.
  world.Destroy(&sceneContext->GetSceneObject(), true);
  // No frame runs between Destroy and these checks, so the refill has to be complete when Destroy
  // returns.
  EXPECT_EQ(loadout->primary.Get(), sword2);
  // Shield was requested earlier, so its entry remains with no sources in it. The pointer can
  // therefore be followed without a null check.
  EXPECT_EQ(manager->SourcesOf(engine::TypeOf<Shield>())->size(), 0u);

  world.Destroy(assetContext, true);          // unloading the asset context
  EXPECT_EQ(loadout->primary.Get(), sword2);  // no longer a target: keeps its value
  EXPECT_TRUE(ContextHandler::GetCurrentContexts().empty());
}

TEST_F(InjectionTest, ObjectsNamedByPathStandForTheirComponents) {
  // A path in data resolves to a scene object's first component, its transform.
  Manager();
  // A transform is neither an IWeapon nor a Shield, and it has no _weapon member. Both sources and
  // the target must therefore be looked up among the other components of the same scene object.
  SceneContext({Source<IWeapon>(&sword1->GetTransform()), Source<Shield>(&shield->GetTransform())},
               {{&hero->GetTransform(), {"_weapon", "_shields"}, {}}});
  EXPECT_EQ(hero->_weapon.Get(), sword1);
  EXPECT_EQ(hero->_shields, std::vector<engine::Ref<Shield>>{shield});
}

TEST_F(InjectionTest, ARequestedTypeWithoutSourcesEmptiesItsMembers) {
  // The members are filled first so that the checks below prove a clearing. A new hero would have
  // them empty anyway.
  hero->_weapon = sword1;
  hero->_shields = {shield};
  AutoReferencesManager* manager = Manager();
  SceneContext({}, {{hero, {"_weapon", "_shields"}, {}}});
  EXPECT_FALSE(hero->_weapon);
  EXPECT_TRUE(hero->_shields.empty());
  // A type that a target asks for has an entry even when nobody offers it: the result is an empty
  // list, not null. The assertion stops the test before a null pointer could be followed.
  const auto* requested = manager->SourcesOf(engine::TypeOf<Shield>());
  ASSERT_NE(requested, nullptr);
  EXPECT_TRUE(requested->empty());
}

// Each case breaks one rule: a field must be able to hold references, it must exist on the type,
// and a source for a single member must fit its type. A misfit offered to a list is only left out,
// as the first test shows with _shields.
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
    // Each case gets its own world, so a context whose fill failed cannot disturb the next case.
    engine::World caseWorld;
    auto* target = caseWorld.CreateSceneObject("Hero")->AddComponent<Hero>();
    caseWorld.CreateSceneObject("Manager")->AddComponent<AutoReferencesManager>()->Initialize();
    // The shield named in the table lives in the fixture's world. The loop swaps in one from this
    // case's world and keeps the offered types; it works by reference so that the copy into the
    // context below sees the change.
    for (SerializedSource& source : c.sources)
      source.sourceObject = caseWorld.CreateSceneObject("Odd")->AddComponent<Shield>();
    auto* context = caseWorld.Adopt(std::make_unique<AssetReferencesContext>(),
                                    &engine::TypeOf<AssetReferencesContext>());
    context->sources = c.sources;
    context->targets = {{target, c.fields, {}}};
    EXPECT_THROW(context->OnAssetCreated(), InjectionError) << c.why;
  }
}

// The two contexts name different members of the hero, yet the second is still refused: an object
// may be a target once over all contexts, not once per member.
TEST_F(InjectionTest, ATargetDeclaredTwiceFails) {
  Manager();
  SceneContext({}, {{hero, {"_weapon"}, {}}});
  // Capturing starts after the first context, so the error found below can only come from the
  // second. It shows up in the log because the engine runs the awake; an asset context throws to
  // its caller instead.
  engine::LogCapture log;
  SceneContext({}, {{hero, {"_shields"}, {}}});  // the error ends the context's awake, as the engine reports
  EXPECT_TRUE(log.Contains("injection: Hero is a target twice", engine::LogLevel::Error));
}

// Works on ContextHandler directly, without a manager, and counts its events. The second Add
// raises no event and leaves one entry, and Remove of a context that was never added raises none.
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
  // The part after the comma is dropped: the lookup and the printed name use
  // "general::SceneReferencesContext" alone.
  EXPECT_EQ(SerializedType::FromName("general::SceneReferencesContext, general").ToString(),
            "general::SceneReferencesContext");
  // Written as try and catch because the message is checked too. ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    SerializedType::FromName("game::Nowhere");
    ADD_FAILURE() << "an unknown type resolved";
  } catch (const engine::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Serialized class cannot be deserialized (Parameter 'game::Nowhere')");
  }
}

}  // namespace general::testing

namespace general::testing {

// A lookup for Hero merges the entry for Hero with the one for HeroBase, the type's own members
// first: "_arsenal", then "_weapon". The HeroBase entry can name only what HeroBase has.
TEST_F(InjectionTest, TheMapFillsDerivedTargetsWithTheirBasesMembers) {
  auto* map = MakeAsset<ReferencesMap>();
  auto type = [](const engine::TypeInfo& t) { return SerializedType::FromName(t.fullName); };
  map->sourcesTypes = {type(engine::TypeOf<Sword>())};
  map->targetsInfos = {{type(engine::TypeOf<Hero>()), {"_arsenal"}, {"Sidearm"}},
                       {type(engine::TypeOf<HeroBase>()), {"_weapon"}, {}}};
  TargetMembersContainer members;
  ASSERT_TRUE(map->TryGetFieldInfos(&engine::TypeOf<Hero>(), members));
  std::vector<std::string> names;
  for (const engine::FieldInfo* field : members.FieldInfos) names.push_back(field->name);
  EXPECT_EQ(names, (std::vector<std::string>{"_arsenal", "_weapon"}));
  ASSERT_EQ(members.PropertyInfos.size(), 1u);
  EXPECT_TRUE(map->IsTarget(&engine::TypeOf<HeroBase>()));
  EXPECT_TRUE(map->IsSource(&engine::TypeOf<Sword>()));
  EXPECT_FALSE(map->IsSource(&engine::TypeOf<Shield>()));

  auto* twice = MakeAsset<ReferencesMap>();
  twice->targetsInfos = {{type(engine::TypeOf<Hero>()), {}, {}}, {type(engine::TypeOf<Hero>()), {}, {}}};
  // Filling in two entries for one type is accepted. The duplicate is reported when the dictionary
  // is built from them.
  EXPECT_THROW(twice->CashedTargetsDictionary(), engine::DataError);
}

TEST_F(InjectionTest, AnAssetCollectionKeepsItsElementsThroughStoring) {
  auto* container = MakeAsset<ReferencesMapContainer>();
  auto* first = MakeAsset<ReferencesMap>();
  auto* second = MakeAsset<ReferencesMap>();
  container->maps = {};
  container->maps.push_back(first);
  container->maps.push_back(second);
  // Storing and loading go through the registered field, so the test covers the conversion that
  // the type description supplies for "maps".
  const engine::FieldInfo* field = engine::TypeOf<ReferencesMapContainer>().FindField("maps");
  engine::DataWriter stored;
  field->write(container, stored);
  EXPECT_TRUE(stored.AsNode("stored").IsArray());  // a plain array

  // Minimal load context: the elements are expected to come back through ResolveCopiedRef, so
  // asking for a scene object or an asset path is an error.
  struct Assets final : engine::LoadContext {
    void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
      where.Fail("no objects");
    }
    engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
      where.Fail("no paths");
    }
    void WireEvent(const engine::DataNode&, std::vector<const engine::TypeInfo*>,
                   std::function<void(std::vector<engine::WiredCall>)>) override {}
    // A stored element is a "$ref" with two numbers, which the current object table turns back
    // into the live object. The elements are thus kept by identity, and the loaded container holds
    // the same two maps, not copies.
    engine::Object* ResolveCopiedRef(const engine::DataNode& where) override {
      engine::DataNode ref = where.Member("$ref");
      return engine::ObjectTable::Current()->Resolve(static_cast<uint32_t>(ref[0].AsInt()),
                                                     static_cast<uint32_t>(ref[1].AsInt()));
    }
  } context;
  auto* loaded = MakeAsset<ReferencesMapContainer>();
  field->read(loaded, stored.AsNode("stored"), context);
  ASSERT_EQ(loaded->maps.size(), 2u);
  EXPECT_EQ(loaded->maps[0].Get(), first);
  EXPECT_EQ(loaded->maps[1].Get(), second);
  EXPECT_EQ(ReferencesMapContainer::FileName(), "ReferencesMapContainer");
  // This file name differs from the class name, so it cannot be derived from the type.
  EXPECT_EQ(AssetReferencesContextContainer::FileName(), "ScriptableObjectReferencesContextContainer");
}

}  // namespace general::testing
