// The second half of a build: copies, references, activation and clean-up.
#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/loader.h"
#include "engine/base/type_info.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

// Copies in two passes. CopyStructure first makes every object and component and records each
// original with its copy; then each component's fields are written out as data and read back into
// the copy. References and events met in the second pass are only queued, so the copy is complete
// after Finish.
SceneObject* Loader::BuildCopy(SceneObject& original, Transform* parent) {
  if (!original.IsAlive()) throw ArgumentError("cannot copy a destroyed object");
  _nextIsTop = true;
  SceneObject* copy = MakeObject(original.GetName(), parent);
  CopyStructure(original, *copy);
  // Every copy exists now, so references inside the hierarchy can be remapped.
  for (auto [component, to] : _copiedComponents) {
    const Object* from = component;
    const TypeInfo& type = *component->GetTypeInfo();
    DataWriter out;
    out.MakeObject();
    const void* self = type.fromObject(const_cast<Object*>(from));
    for (const FieldInfo* field : type.AllFields()) {
      // Runtime fields, and fields that lack a reader or a writer, are not carried over: the copy
      // keeps what its own creation gave them.
      if ((field->flags & Runtime) || !field->read || !field->write) continue;
      DataWriter member = out.Member(field->name);
      // A field may be declared by a base type, so the pointer is first cast to the type that owns
      // the field.
      field->write(type.CastTo(const_cast<void*>(self), *field->owner), member);
    }
    // ResolveObject and WireEvent store _current and _scope with what they queue, so both must be
    // set before the fields are read.
    _current = &to->GetSceneObject();
    _scope = NewScope();
    ReadFields(type, *to, out.AsNode("copy of " + component->GetPath()), false);
  }
  return copy;
}

// Works from the parent down. `copy` must be the newest object made, because its active flag goes
// into the last entry of _wantActive; the recursive call at the end keeps this by making each
// child just before descending into it.
void Loader::CopyStructure(SceneObject& original, SceneObject& copy) {
  _copies[&original] = &copy;
  // The transform is mapped here because the component loop below skips it: it came with the
  // object and must not be added twice.
  _copies[&original.GetTransform()] = &copy.GetTransform();
  copy.SetLayer(original.GetLayer());
  copy.SetTag(original.GetTag());
  _wantActive.back().second = original.IsActiveSelf();  // `copy` was the last made
  Transform& from = original.GetTransform();
  Transform& to = copy.GetTransform();
  to.SetLocalPosition(from.GetLocalPosition());
  to.SetLocalRotation(from.GetLocalRotation());
  to.SetLocalScale(from.GetLocalScale());
  for (Component* component : original.Components()) {
    if (component == &from || !component->IsAlive()) continue;
    const TypeInfo* type = component->GetTypeInfo();
    if (!type || !type->create)
      throw ArgumentError(
          fmt::format("{}: a component of an undescribed type cannot be copied", original.GetPath()));
    Component* made = copy.AddComponent(*type);
    if (!made) throw ArgumentError(fmt::format("{}: {} cannot be copied", original.GetPath(), type->name));
    made->SetEnabled(component->IsEnabled());
    made->SetDataPlace(component->GetDataPlace());
    _copies[component] = made;
    // Kept as a list beside the map because the map is ordered by address, which would make the
    // order of the field pass differ between runs.
    _copiedComponents.emplace_back(component, made);
  }
  for (Transform* child : from.GetChildren()) {
    SceneObject& source = child->GetSceneObject();
    if (!source.IsAlive()) continue;
    CopyStructure(source, *MakeObject(source.GetName(), &to));
  }
}

// Maps a live handle to what the copy should point to: null if the handle no longer resolves, the
// matching copy if the object lies inside the copied hierarchy, and otherwise the same object the
// original points to.
Object* Loader::ResolveCopiedRef(const DataNode& where) {
  if (_mode != Mode::Copy) where.Fail("a {\"$ref\"} belongs only to copies of live objects");
  DataNode ref = where.Member("$ref");
  if (!ref.IsArray() || ref.Size() != 2) where.Fail("expected {\"$ref\": [slot, generation]}");
  int64_t slot = ref[0].AsInt();
  int64_t generation = ref[1].AsInt();
  // Checked before the casts to 32 bits, which would wrap: a slot of 4294967296 would turn into
  // slot 0.
  if (slot < 0 || generation < 0 || slot > UINT32_MAX || generation > UINT32_MAX) ref.Fail("not a reference");
  Object* object = _world.Objects().Resolve(static_cast<uint32_t>(slot), static_cast<uint32_t>(generation));
  if (!object) return nullptr;
  auto it = _copies.find(object);
  return it != _copies.end() ? it->second : object;
}

// Queued, since the named object may not be built yet. The current object and scope are stored
// too, because both will have changed by the time Finish resolves the path.
void Loader::ResolveObject(const DataNode& where, std::function<void(SceneObject*)> assign) {
  if (_mode == Mode::Asset) where.Fail("a data asset cannot refer to scene objects");
  _refs.push_back({where, _current, _scope, std::move(assign)});
}

Object* Loader::LoadAsset(const DataNode& where, const TypeInfo* expected) {
  return _world.Get<Assets>().Load(where.AsString(), expected, &where);
}

// Walks the path one segment at a time and gives null as soon as a step finds nothing. From a root
// object, "../Door/Handle" goes up to scene level, looks up "Door" as a root and then "Handle"
// among its children. A further ".." at scene level stays there.
SceneObject* Loader::FindPath(SceneObject* from, const Scope& scope, std::string_view path) const {
  auto findRoot = [&](std::string_view name) -> SceneObject* {
    for (const auto& [written, root] : scope.roots)
      if (written == name && root->IsAlive()) return root;
    // A template may name objects of the scene it is placed in.
    if (SceneObject* found = _world.ActiveScene().Find(name)) return found;
    return _world.PersistentScene().Find(name);
  };
  SceneObject* at = from;
  bool atSceneLevel = path.starts_with('/');  // above the roots: the next name is a root
  size_t start = atSceneLevel ? 1 : 0;
  while (start < path.size() && (at || atSceneLevel)) {
    // The last segment has no slash after it, so find gives npos and min cuts it to the length.
    // For "a/b", the first round has end 1 and start 2, the second end 3 and start 4, which ends
    // the loop.
    size_t end = std::min(path.find('/', start), path.size());
    std::string_view segment = path.substr(start, end - start);
    start = end + 1;
    // Doubled and trailing slashes change nothing: "a//b/" is the same path as "a/b".
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      Transform* parent = atSceneLevel ? nullptr : at->GetTransform().GetParent();
      at = parent ? &parent->GetSceneObject() : nullptr;
      atSceneLevel = !parent;
      continue;
    }
    if (atSceneLevel) {
      at = findRoot(segment);
      atSceneLevel = false;
      continue;
    }
    SceneObject* next = nullptr;
    for (Transform* child : at->GetTransform().GetChildren())
      if (child->GetSceneObject().GetName() == segment && child->GetSceneObject().IsAlive()) {
        next = &child->GetSceneObject();
        break;
      }
    at = next;
  }
  // The scene level is not an object. For the path "/" the loop never runs and `at` still holds
  // `from`, so the flag must decide.
  return atSceneLevel ? nullptr : at;
}

SceneObject* Loader::ResolveTarget(const DataNode& where, SceneObject* from, const Scope& scope) const {
  std::string path = where.AsString();
  // An empty path would take no step in FindPath and so resolve to `from` itself.
  if (path.empty()) where.Fail("an empty reference: write null for none");
  SceneObject* found = FindPath(from, scope, path);
  if (!found) where.Fail(fmt::format("no object \"{}\" from {}", path, from ? from->GetPath() : "/"));
  return found;
}

void Loader::CheckRequired() const {
  for (const Given& given : _given)
    for (const FieldInfo* field : given.type->AllFields())
      if ((field->flags & Required) &&
          std::find(given.fields.begin(), given.fields.end(), field->name) == given.fields.end())
        given.where.Fail(fmt::format("{} needs \"{}\"", given.type->name, field->name));
}

// The order matters: wired calls are made after the first round of references, reading their
// constants may queue more references, and activation comes last because it runs hooks that expect
// everything to be resolved.
void Loader::Finish() {
  CheckRequired();
  auto resolveRefs = [this] {
    for (size_t i = 0; i < _refs.size(); ++i) {
      // Moved out and reached by index, with the size read again each round, so an assign that
      // queues another reference neither invalidates this one nor gets its own entry missed.
      PendingRef pending = std::move(_refs[i]);
      pending.assign(ResolveTarget(pending.where, pending.from.Get(), *pending.scope));
    }
    _refs.clear();
  };
  resolveRefs();
  for (size_t i = 0; i < _events.size(); ++i) {
    PendingEvent& pending = _events[i];
    std::vector<WiredCall> calls;
    for (size_t c = 0; c < pending.where.Size(); ++c) calls.push_back(MakeCall(pending.where[c], pending));
    pending.assign(std::move(calls));
  }
  resolveRefs();  // object constants of the wired calls
  _refs.clear();
  _events.clear();
  _given.clear();
  // Inner objects first: they sit under an inactive top, so only their own flag changes.
  std::vector<Ref<SceneObject>> tops = _tops;
  for (auto& [ref, want] : _wantActive)
    if (SceneObject* object = ref.Get(); object && std::find(tops.begin(), tops.end(), ref) == tops.end())
      object->SetActive(want);
  // Hooks run by an earlier top may destroy a later one; its Ref then gives null and it is
  // skipped.
  for (const Ref<SceneObject>& top : tops)
    if (SceneObject* object = top.Get()) object->SetActive(_wantActive[_wantIndex.at(object)].second);
}

// Destroys only the tops, as the other objects of the build hang below them. The queues are
// cleared so that no stored callback can write into a destroyed object.
void Loader::Abandon() {
  for (const Ref<SceneObject>& top : _tops)
    if (SceneObject* object = top.Get()) _world.Destroy(object, true);
  _tops.clear();
  _refs.clear();
  _events.clear();
}

}  // namespace engine
