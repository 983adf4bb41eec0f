#include "general/object_copy.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general {

namespace {
class CopyContext final : public engine::LoadContext {
 public:
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("a copy refers to objects only by identity");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("a copy refers to assets only by identity");
  }
  void WireEvent(const engine::DataNode&, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)> assign) override {
    assign({});
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override {
    engine::DataNode ref = where.Member("$ref");
    if (!ref.IsArray() || ref.Size() != 2) where.Fail("expected {\"$ref\": [slot, generation]}");
    engine::ObjectTable* table = engine::ObjectTable::Current();
    return table
               ? table->Resolve(static_cast<uint32_t>(ref[0].AsInt()), static_cast<uint32_t>(ref[1].AsInt()))
               : nullptr;
  }
};

void CopyFields(const engine::TypeInfo& type, engine::Component& from, engine::Component& to) {
  CopyContext context;
  void* source = type.fromObject(&from);
  void* target = type.fromObject(&to);
  for (const engine::FieldInfo* field : type.AllFields()) {
    if ((field->flags & engine::Runtime) || !field->read || !field->write) continue;
    engine::DataWriter value;
    field->write(type.CastTo(source, *field->owner), value);
    field->read(type.CastTo(target, *field->owner), value.AsNode("copy of " + from.GetPath()), context);
  }
}

engine::SceneObject* Copy(const engine::SceneObject& original, engine::Transform* parent) {
  engine::World& world = engine::World::Current();
  engine::SceneObject* copy = world.CreateSceneObject(original.GetName(), parent);
  copy->SetActive(false);  // hooks wait until the fields are in
  copy->SetTag(original.GetTag());
  copy->SetLayer(original.GetLayer());
  const engine::Transform& from = original.GetTransform();
  engine::Transform& to = copy->GetTransform();
  to.SetLocalPosition(from.GetLocalPosition());
  to.SetLocalRotation(from.GetLocalRotation());
  to.SetLocalScale(from.GetLocalScale());
  for (engine::Component* component : original.Components()) {
    const engine::TypeInfo* type = component->GetTypeInfo();
    if (!type || !type->create || dynamic_cast<engine::Transform*>(component)) continue;
    engine::Component* made = copy->AddComponent(*type);
    made->SetEnabled(component->IsEnabled());
    CopyFields(*type, *component, *made);
  }
  for (engine::Transform* child : from.GetChildren()) {
    const engine::SceneObject& childObject = child->GetSceneObject();
    Copy(childObject, &to)->SetActive(childObject.IsActiveSelf());  // the inactive root holds the hooks
  }
  return copy;
}
}  // namespace

engine::SceneObject* CopySceneObject(const engine::SceneObject& original, engine::Transform* parent) {
  engine::SceneObject* copy = Copy(original, parent);
  copy->SetActive(original.IsActiveSelf());
  return copy;
}

}  // namespace general
