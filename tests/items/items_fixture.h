// A fresh world with every type of the engine, the core and the items registered, stepping
// 0.02 s frames so that each frame holds exactly one physics step, with builders for damagable
// parts and thrown balls on real physics.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/attributes/attributes.h"
#include "core/register.h"
#include "core/tags/tags_component.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "items/damage/damagable.h"
#include "items/register.h"

namespace items::test {

/// Settings read from JSON; asset references name tags made by the test ("tags/Ball").
struct TestContext final : engine::LoadContext {
  std::map<std::string, engine::Object*> assets;
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("no objects here");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    auto found = assets.find(where.AsString());
    if (found == assets.end()) where.Fail("no such asset");
    return found->second;
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events here");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }
};

struct ItemsTest : ::testing::Test {
  static constexpr double kFrame = 0.02;
  ItemsTest() {
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    RegisterItemsTypes();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  template <class T>
  T* Asset(const std::string& name = {}) {
    auto* asset = world.Adopt(std::make_unique<T>(), &engine::TypeOf<T>());
    asset->SetName(name);
    return asset;
  }
  core::Tag* MakeTag(const std::string& name) {
    core::Tag* tag = Asset<core::Tag>(name);
    context.assets["tags/" + name] = tag;
    return tag;
  }
  /// Reads `json` over the record's current settings.
  template <class T>
  void Configure(T& target, const std::string& json) {
    auto document = engine::DataNode::Parse(json, "test.json");
    engine::detail::ReadRecord(engine::TypeOf<T>(), &target, engine::DataNode::Root(document), context);
  }
  /// An inactive object; activate it once configured.
  engine::SceneObject* Inactive(const std::string& name, engine::Vector3 position = engine::Vector3(0)) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->SetActive(false);
    object->GetTransform().SetPosition(position);
    return object;
  }
  void Tags(engine::SceneObject* object, std::vector<core::Tag*> tags) {
    auto* component = object->AddComponent<core::TagsComponent>();
    component->Initialize();
    for (core::Tag* tag : tags) component->AddTag(tag);
  }
  /// A health attribute (value and maximum `health`) on `object`, wired into `info`.
  void GiveHealth(engine::SceneObject* object, DamagableInfo& info, float health) {
    auto* attributes = object->GetComponent<core::Attributes>();
    if (!attributes) attributes = object->AddComponent<core::Attributes>();
    if (!healthName) {
      healthName = Asset<core::VariableString>("Health");
      healthName->SetValue("Health");
    }
    core::Attribute attribute;
    attribute._name = healthName;
    attribute._value = health;
    attribute._maxValue = health;
    attributes->_attributes.push_back(attribute);
    info._attributes = attributes;
    info._healthName = healthName;
  }
  /// A damagable of type T on a 1 m box, with a body when `mass` > 0 (no gravity), still inactive.
  template <class T>
  T* Part(const std::string& name, engine::Vector3 position, float health, float mass = 1) {
    engine::SceneObject* object = Inactive(name, position);
    object->AddComponent<engine::BoxCollider>();
    auto* damagable = object->AddComponent<T>();
    GiveHealth(object, damagable->_damagableInfo, health);
    if (mass > 0) {
      auto* body = object->AddComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetMass(mass);
      damagable->_damagableInfo._rigidbody = body;
    }
    return damagable;
  }
  engine::Rigidbody* Ball(const std::string& name, engine::Vector3 position, float mass = 1,
                          float radius = 0.25f) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(mass);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
  }
  /// Records every post-damage record of `damagable`.
  std::vector<DamageInfo>& Watch(Damagable* damagable) {
    auto& seen = watched.emplace_back(std::make_unique<std::vector<DamageInfo>>());
    damagable->_damagableInfo.OnPostDamage.AddListener(
        engine::Unowned([list = seen.get()](DamageInfoPtr d) { list->push_back(*d); }));
    return *seen;
  }

  engine::World world;
  TestContext context;
  core::VariableString* healthName = nullptr;
  std::vector<std::unique_ptr<std::vector<DamageInfo>>> watched;
};

}  // namespace items::test
