/*
 * Builds scene objects and fills data assets from parsed documents. BuildScene and BuildTemplate
 * both go through BuildObject, which makes a fresh object or, for a node with "template", builds
 * that template first and lays the node over it as an override. ApplyObject, ApplyComponents and
 * ApplyChildren then walk the node recursively, and ReadFields sets the described fields of
 * components and assets alike. The current scope, the stack of open templates and the flag for the
 * next top object are members that carry context down the recursion, so they must be set before
 * BuildObject is called.
 */
#include "engine/assets/loader.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/base/data_asset.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
constexpr std::string_view kObjectMembers[] = {"name",     "active", "layer",      "tag",      "position",
                                               "rotation", "scale",  "components", "children", "template"};

std::string FileStem(std::string_view dataPath) {
  size_t slash = dataPath.rfind('/');
  return std::string(slash == std::string_view::npos ? dataPath : dataPath.substr(slash + 1));
}
}  // namespace

Loader::Loader(World& world, Mode mode) : _world(world), _mode(mode) {}

// Scopes are held by pointer, so the returned address stays good while nested templates add more
// scopes.
Loader::Scope* Loader::NewScope() {
  _scopes.push_back(std::make_unique<Scope>());
  return _scopes.back().get();
}

void Loader::BuildScene(std::string_view dataPath) {
  DataNode root = _world.Get<DataFolder>().Read(dataPath);
  if (!root.IsObject()) root.Fail("expected a scene: { \"objects\": [...] }");
  for (const std::string& name : root.MemberNames())
    if (name != "objects") root.Member(name).Fail("a scene has no member \"" + name + "\"");
  DataNode objects = root.Member("objects");
  if (!objects.IsValid()) return;
  if (!objects.IsArray()) objects.Fail("expected an array of objects");
  Scope* scope = NewScope();
  for (size_t i = 0; i < objects.Size(); ++i) {
    _scope = scope;
    _nextIsTop = true;
    SceneObject* object = BuildObject(objects[i], nullptr, "SceneObject");
    // The root is recorded under the name written in the scene; an entry without one goes by the
    // name its object ended up with, which for a template may come from the template file.
    std::string written = objects[i].Has("name") ? objects[i].Member("name").AsString() : object->GetName();
    scope->roots.emplace_back(std::move(written), object);
  }
}

SceneObject* Loader::BuildTemplate(std::string_view dataPath, Transform* parent, const DataNode* where) {
  DataNode root = _world.Get<DataFolder>().Read(dataPath, where);
  Scope* scope = NewScope();
  _scope = scope;
  // Only the outermost template sets the flag. If its root is itself a "template" node, the flag
  // is still set when the inner template makes the actual object, and that object is recorded.
  if (_templates.empty()) _nextIsTop = true;
  _templates.emplace_back(dataPath);
  SceneObject* object = BuildObject(root, parent, FileStem(dataPath));
  _templates.pop_back();
  scope->roots.emplace_back(root.Has("name") ? root.Member("name").AsString() : FileStem(dataPath), object);
  return object;
}

SceneObject* Loader::MakeObject(std::string name, Transform* parent) {
  SceneObject* object = _world.CreateSceneObject(std::move(name), parent, false);
  if (_nextIsTop) {
    // Remembered at once, so that a failure below still destroys it.
    _tops.push_back(object);
    _nextIsTop = false;
  }
  // The index is taken before the append, so it points at the new entry. The wanted state starts
  // as true, and an "active" member changes it later.
  _wantIndex[object] = _wantActive.size();
  _wantActive.emplace_back(object, true);
  return object;
}

SceneObject* Loader::BuildObject(const DataNode& node, Transform* parent, std::string_view defaultName) {
  if (!node.IsObject()) node.Fail("expected an object");
  if (node.Has("template")) return PlaceTemplate(node, parent);
  std::string name = node.Has("name") ? node.Member("name").AsString() : std::string(defaultName);
  SceneObject* object = MakeObject(std::move(name), parent);
  ApplyObject(*object, node, false);
  return object;
}

// A template is built completely before the placing node is applied, so the node's values win over
// the template's. The stack search stops endless recursion: if A places B and B places A, the
// inner "template" member fails because A is still open.
SceneObject* Loader::PlaceTemplate(const DataNode& node, Transform* parent) {
  DataNode path = node.Member("template");
  std::string dataPath = path.AsString();
  if (std::find(_templates.begin(), _templates.end(), dataPath) != _templates.end())
    path.Fail(fmt::format("the template \"{}\" contains itself", dataPath));
  Scope* outer = _scope;
  SceneObject* object = BuildTemplate(dataPath, parent, &path);
  // BuildTemplate left its own scope current; the overrides belong to the file that places the
  // template and need that file's scope.
  _scope = outer;
  ApplyObject(*object, node, true);
  return object;
}

// Serves both new objects and overrides: a member that is absent leaves the object as it is, so an
// override changes just what it names. Unknown members are refused first, before anything of this
// node is applied.
void Loader::ApplyObject(SceneObject& object, const DataNode& node, bool isOverride) {
  for (const std::string& member : node.MemberNames())
    if (std::find(std::begin(kObjectMembers), std::end(kObjectMembers), member) == std::end(kObjectMembers))
      node.Member(member).Fail("an object has no member \"" + member + "\"");
  Transform& transform = object.GetTransform();
  if (DataNode name = node.Member("name"); name.IsValid()) object.SetName(name.AsString());
  if (DataNode active = node.Member("active"); active.IsValid())
    _wantActive[_wantIndex.at(&object)].second = active.AsBool();
  if (DataNode layer = node.Member("layer"); layer.IsValid()) {
    int64_t value = layer.AsInt();
    if (value < 0 || value > 31) layer.Fail(fmt::format("a layer is 0 to 31, not {}", value));
    object.SetLayer(static_cast<int>(value));
  }
  if (DataNode tag = node.Member("tag"); tag.IsValid()) object.SetTag(tag.AsString());
  if (DataNode position = node.Member("position"); position.IsValid()) {
    Vector3 value;
    Serde<Vector3>::Read(value, position, *this);
    transform.SetLocalPosition(value);
  }
  if (DataNode rotation = node.Member("rotation"); rotation.IsValid()) {
    Quaternion value;
    Serde<Quaternion>::Read(value, rotation, *this);
    transform.SetLocalRotation(value);
  }
  if (DataNode scale = node.Member("scale"); scale.IsValid()) {
    detail::CheckRange(*TypeOf<Transform>().FindField("localScale")->range, scale);
    Vector3 value;
    Serde<Vector3>::Read(value, scale, *this);
    transform.SetLocalScale(value);
  }
  if (DataNode components = node.Member("components"); components.IsValid())
    ApplyComponents(object, components, isOverride);
  if (DataNode children = node.Member("children"); children.IsValid())
    ApplyChildren(object, children, isOverride);
}

// For a new object every entry adds a component, even two of one type. For an override, an entry
// goes to the first component of exactly that type not yet taken by an earlier entry, and adds one
// if none is left. With two components of type T in the template, three T entries change the
// first, change the second and add a third.
void Loader::ApplyComponents(SceneObject& object, const DataNode& list, bool isOverride) {
  if (!list.IsArray()) list.Fail("expected an array of components");
  std::vector<Component*> merged;
  for (size_t i = 0; i < list.Size(); ++i) {
    DataNode node = list[i];
    if (!node.IsObject()) node.Fail("expected a component: { \"type\": ... }");
    DataNode typeNode = node.Member("type");
    if (!typeNode.IsValid()) node.Fail("a component needs \"type\"");
    std::string typeName = typeNode.AsString();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // Whether it is a component shows when it is made: a description may leave out its bases.
    if (!type || type->kind != TypeKind::Object || type->isInterface)
      typeNode.Fail(fmt::format("unknown component type \"{}\"", typeName));
    if (type == FindTypeOf<Transform>()) typeNode.Fail("a Transform is set by position, rotation and scale");
    if (!type->create) typeNode.Fail(fmt::format("{} is abstract and cannot be placed", typeName));
    Component* component = nullptr;
    if (isOverride) {
      for (Component* existing : object.Components())
        if (existing->GetTypeInfo() == type &&
            std::find(merged.begin(), merged.end(), existing) == merged.end()) {
          component = existing;
          break;
        }
    }
    if (!component) {
      component = object.AddComponent(*type);
      if (!component) typeNode.Fail(fmt::format("{} is not a component", typeName));
      component->SetDataPlace(node.Where());
      _givenIndex[component] = _given.size();
      _given.push_back({component, type, node, {}});
    }
    merged.push_back(component);
    // Field names pile up over template and overrides: if the template gives "a" and the override
    // "b", the record holds both. Components this loader did not add from a list have no record
    // and are passed over.
    if (auto it = _givenIndex.find(component); it != _givenIndex.end())
      for (const std::string& name : node.MemberNames()) _given[it->second].fields.push_back(name);
    _current = &object;
    ReadFields(*type, *component, node, false, "type");
  }
}

// In an override, an entry with a "name" and no "template" changes the direct child of that name,
// again as an override. Other entries add a child. If the template has a child "Handle", an entry
// named "Handle" alters it, while one named "Knob" is built as new.
void Loader::ApplyChildren(SceneObject& object, const DataNode& list, bool isOverride) {
  if (!list.IsArray()) list.Fail("expected an array of objects");
  for (size_t i = 0; i < list.Size(); ++i) {
    DataNode node = list[i];
    if (isOverride && node.IsObject() && !node.Has("template") && node.Has("name")) {
      if (Transform* existing = object.GetTransform().Find(node.Member("name").AsString())) {
        // A match that is not a direct child is not altered; the entry then builds a new child.
        if (existing->GetParent() == &object.GetTransform()) {
          ApplyObject(existing->GetSceneObject(), node, true);
          continue;
        }
      }
    }
    BuildObject(node, &object.GetTransform(), "SceneObject");
  }
}

// Works in two passes: all member names are checked before the first field is written, so a
// misspelt name fails with the object's fields untouched. Fields are then read in the order of the
// type's description, not that of the file, and an absent one keeps its value unless `required` is
// set and the field is marked Required.
void Loader::ReadFields(const TypeInfo& type, Object& object, const DataNode& node, bool required,
                        std::string_view skip) {
  void* self = type.fromObject(&object);
  if (!self) node.Fail("the object is not a " + type.name);
  for (const std::string& name : node.MemberNames()) {
    if (name == skip) continue;
    const FieldInfo* field = type.FindField(name);
    if (!field || (field->flags & Runtime) || !field->read)
      node.Member(name).Fail(fmt::format("{} has no field \"{}\"", type.name, name));
  }
  for (const FieldInfo* field : type.AllFields()) {
    DataNode value = node.Member(field->name);
    if (!value.IsValid()) {
      if (required && (field->flags & Required))
        node.Fail(fmt::format("{} needs \"{}\"", type.name, field->name));
      continue;
    }
    if (field->flags & Runtime || !field->read) continue;
    // The field may be declared by a base type, so the pointer is first moved to the part of the
    // object that belongs to the field's owner.
    field->read(type.CastTo(self, *field->owner), value, *this);
  }
  // Runs after all fields are in, so the checks see the final values.
  if (ChecksRanges()) detail::RunChecks(type, self, node);
}

// An asset file is the whole source of its asset, so Required fields must be present here, whereas
// component lists are read without that demand since an override may name just a few fields.
void Loader::ReadAsset(DataAsset& asset, const DataNode& node) {
  const TypeInfo* type = asset.GetTypeInfo();
  ReadFields(*type, asset, node, true, "type");
}

}  // namespace engine
