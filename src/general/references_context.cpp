/*
 * Turns references written in data into live objects, types and members, and keeps the current
 * world's list of the contexts that hold them. Type names are resolved when they are read, and an
 * unknown one fails there; member names are looked up at each request, and an unknown one only
 * gives a null entry. A context converts its sources and targets anew whenever it is asked, so the
 * answer reflects the components present at that moment. Contexts enter and leave the list through
 * their own creation and destruction hooks, and listeners are told after the list has changed.
 */
#include "general/references_context.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/scene/world.h"

namespace general {

// --- SerializedType ---

SerializedType SerializedType::FromName(std::string name) {
  SerializedType result;
  result.serializedName = std::move(name);
  // An empty name is a legal "no type": it returns a null type without touching the cache or the
  // registry.
  if (result.serializedName.empty()) return result;
  struct Cache {
    std::vector<std::pair<std::string, const engine::TypeInfo*>> typeMap;
  };
  // Keyed by the full text as written, so "general::Ball" and "general::Ball, general" take two
  // entries that lead to the same type. A failed lookup throws before anything is stored, so each
  // entry holds a resolved type.
  auto& cache = engine::World::Current().Get<Cache>().typeMap;
  auto cached = std::find_if(cache.begin(), cache.end(),
                             [&](const auto& e) { return e.first == result.serializedName; });
  if (cached != cache.end()) {
    result.type = cached->second;
    return result;
  }
  std::string_view typeName = result.serializedName;
  // Only the part before the first separator is looked up: "general::Ball, general" is found as
  // "general::Ball". `typeName` is a view into result.serializedName, which must not change until
  // the lookup is done.
  if (size_t separator = typeName.find(SEPARATOR); separator != std::string_view::npos)
    typeName = typeName.substr(0, separator);
  result.type = engine::TypeRegistry::Get().Find(typeName);
  if (!result.type)
    throw engine::ArgumentError(std::string(DESERIALIZE_EXCEPTION_MESSAGE) + " (Parameter '" +
                                result.serializedName + "')");
  cache.emplace_back(result.serializedName, result.type);
  return result;
}

std::string SerializedType::ToString() const {
  return !type || type->fullName.empty() ? std::string(EMPTY_CLASS) : type->fullName;
}

// --- SerializedSource, SerializedTarget ---

engine::Object* OfferedAs(engine::Object* object, const engine::TypeInfo* type) {
  // The object is returned as it is when there is nothing to convert, when the type offers no
  // conversion, or when the object already is of the type.
  if (!object || !type || !type->fromObject || type->fromObject(object)) return object;
  // Data names scene objects by path: the one meant is the object's component of the type.
  engine::SceneObject* sceneObject = dynamic_cast<engine::SceneObject*>(object);
  // A component leads to its scene object, so its siblings are searched too; if several fit, the
  // first in component order wins.
  if (auto* component = dynamic_cast<engine::Component*>(object)) sceneObject = &component->GetSceneObject();
  if (sceneObject)
    for (engine::Component* component : sceneObject->Components())
      if (type->fromObject(component)) return component;
  // With no match the original object comes back, so a result that is not null does not prove that
  // it has the type.
  return object;
}

// Passes the object on as it was written; OfferedAs is not applied here, so whoever reads the data
// picks the component for each type. A source type with an empty name gives a null entry.
SourceData SerializedSource::GetSourceData() const {
  SourceData data{sourceObject, {}};
  for (const SerializedType& type : SourceTypes) data.SourceObjectTypes.push_back(type.type);
  return data;
}

void SerializedSource::Describe(engine::TypeBuilder<SerializedSource>& type) {
  type.Field("sourceObject", &SerializedSource::sourceObject)
      .Note("The object offered; a scene object stands for its first component of each offered type.")
      .Field("SourceTypes", &SerializedSource::SourceTypes)
      .Note(
          "The types the object is offered under, by registered name; a name that is not registered fails "
          "the load.");
}

namespace {
// Null when there is no type, when the name is unknown, or when the kind differs: a property named
// among the fields is not accepted.
const engine::FieldInfo* FindMember(const engine::TypeInfo* type, const std::string& name, bool property) {
  const engine::FieldInfo* found = type ? type->FindField(name) : nullptr;
  return found && found->isProperty == property ? found : nullptr;
}
}  // namespace

// One name picks the object for all the others: the first field path, or the first property path
// if there are no fields. If the object lacks that name, its scene object's components are tried
// in order. If none has it, the original object stays and names it lacks give null entries.
TargetData SerializedTarget::GetTargetData() const {
  engine::Object* object = targetObject.Get();
  const engine::TypeInfo* type = object ? object->GetTypeInfo() : nullptr;
  // A path in data names a scene object: the target is its first component that has the members.
  std::string first = !fieldPaths.empty()      ? fieldPaths.front()
                      : !propertyPaths.empty() ? propertyPaths.front()
                                               : "";
  // This test accepts the name as either field or property; the kind is checked only in
  // FindMember. With no names at all, no search is made.
  if (object && !first.empty() && !(type && type->FindField(first))) {
    engine::SceneObject* sceneObject = dynamic_cast<engine::SceneObject*>(object);
    if (auto* component = dynamic_cast<engine::Component*>(object))
      sceneObject = &component->GetSceneObject();
    if (sceneObject)
      for (engine::Component* component : sceneObject->Components())
        if (const engine::TypeInfo* own = component->GetTypeInfo(); own && own->FindField(first)) {
          // Object and type must change together, since the lookups below search `type` for
          // members that will be used on `object`.
          object = component;
          type = own;
          break;
        }
  }
  TargetData data{object, {}};
  // Nulls are pushed as well, so entry i always belongs to fieldPaths[i]; the property list below
  // works the same way.
  for (const std::string& name : fieldPaths)
    data.TargetMembers.FieldInfos.push_back(FindMember(type, name, false));
  for (const std::string& name : propertyPaths)
    data.TargetMembers.PropertyInfos.push_back(FindMember(type, name, true));
  return data;
}

void SerializedTarget::Describe(engine::TypeBuilder<SerializedTarget>& type) {
  type.Field("targetObject", &SerializedTarget::targetObject)
      .Note("The object whose members are filled.")
      .Field("fieldPaths", &SerializedTarget::fieldPaths)
      .Note("The names of the target's fields to fill, looked up on its type and its bases.")
      .Field("propertyPaths", &SerializedTarget::propertyPaths)
      .Note("The names of the target's properties to fill, looked up on its type and its bases.");
}

// --- ContextHandler ---

namespace {
// The handler belongs to the current world, so a context must be removed while the world it was
// added in is current; otherwise it is not found.
ContextHandler& Handler() {
  return engine::World::Current().Get<ContextHandler>();
}
}  // namespace

void ContextHandler::Add(IContext* context) {
  ContextHandler& handler = Handler();
  engine::Ref<IContext> ref = context;
  if (!context ||
      std::find(handler.contextList.begin(), handler.contextList.end(), ref) != handler.contextList.end())
    return;
  // Listed before the event is raised, so a listener that asks for the current contexts already
  // sees this one. The early return above also keeps a repeated Add from raising the event again.
  handler.contextList.push_back(ref);
  handler._onAdd.Invoke(context);
}

void ContextHandler::Remove(IContext* context) {
  ContextHandler& handler = Handler();
  engine::Ref<IContext> ref = context;
  auto found = std::find(handler.contextList.begin(), handler.contextList.end(), ref);
  if (!context || found == handler.contextList.end()) return;
  // Erased before the event, so listeners see the list without it. The contexts below call this
  // from their destruction hooks, so a listener must not keep the pointer after the call.
  handler.contextList.erase(found);
  handler._onRemove.Invoke(context);
}

// The copy lets a caller add or remove contexts while walking the result. The raw pointers do not
// keep a context alive, so use them at once.
std::vector<IContext*> ContextHandler::GetCurrentContexts() {
  std::vector<IContext*> contexts;
  for (const engine::Ref<IContext>& ref : Handler().contextList)
    if (IContext* context = ref.Get()) contexts.push_back(context);
  return contexts;
}

// Contexts added earlier are not announced again: a new listener has to read GetCurrentContexts as
// well. The event is that of the current world's handler.
engine::Event<IContext*>& ContextHandler::OnAddContext() {
  return Handler()._onAdd;
}
engine::Event<IContext*>& ContextHandler::OnRemoveContext() {
  return Handler()._onRemove;
}

// --- Contexts ---

namespace {
// A template because the two context classes share no base that holds the lists; it needs only a
// `sources` member.
template <class C>
std::vector<SourceData> Sources(const C& context) {
  std::vector<SourceData> data;
  for (const SerializedSource& source : context.sources) data.push_back(source.GetSourceData());
  return data;
}
template <class C>
std::vector<TargetData> Targets(const C& context) {
  std::vector<TargetData> data;
  for (const SerializedTarget& target : context.targets) data.push_back(target.GetTargetData());
  return data;
}
// `C` is the context class and `B` its engine base; sharing this keeps the field names and notes
// the same for scene and asset contexts.
template <class C, class B>
void DescribeContext(engine::TypeBuilder<C>& type) {
  type.template Base<B>()
      .template Interface<IContext>()
      .Field("sources", &C::sources)
      .Note("The objects this context offers.")
      .Field("targets", &C::targets)
      .Note("The objects whose members this context asks to fill.");
}
}  // namespace

std::vector<SourceData> SceneReferencesContext::GetSourcesData() const {
  return Sources(*this);
}
std::vector<TargetData> SceneReferencesContext::GetTargetsData() const {
  return Targets(*this);
}
void SceneReferencesContext::OnAwake() {
  ContextHandler::Add(this);
}
void SceneReferencesContext::OnOnDestroy() {
  ContextHandler::Remove(this);
}
void SceneReferencesContext::Describe(engine::TypeBuilder<SceneReferencesContext>& type) {
  DescribeContext<SceneReferencesContext, engine::Component>(type);
}

std::vector<SourceData> AssetReferencesContext::GetSourcesData() const {
  return Sources(*this);
}
std::vector<TargetData> AssetReferencesContext::GetTargetsData() const {
  return Targets(*this);
}
// The asset counterpart of OnAwake: an asset is listed from this hook until OnAssetDestroyed,
// without being part of a scene.
void AssetReferencesContext::OnAssetCreated() {
  ContextHandler::Add(this);
}
void AssetReferencesContext::OnAssetDestroyed() {
  ContextHandler::Remove(this);
}
void AssetReferencesContext::Describe(engine::TypeBuilder<AssetReferencesContext>& type) {
  DescribeContext<AssetReferencesContext, engine::DataAsset>(type);
}

}  // namespace general

// An unknown type name is turned from an ArgumentError into a failure of the node that holds it;
// other exceptions pass through. An empty string is accepted and means no type.
void engine::Serde<general::SerializedType>::Read(general::SerializedType& value, const DataNode& node,
                                                  LoadContext&) {
  if (!node.IsString()) node.Fail("expected a type name");
  try {
    value = general::SerializedType::FromName(node.AsString());
  } catch (const engine::ArgumentError& error) {
    node.Fail(error.what());
  }
}
