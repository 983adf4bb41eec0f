/*
 * Keeps two registries, sources grouped by offered type and targets in registration order, and
 * assigns the first into the second through reflected field data. Contexts arrive and leave
 * through ContextHandler events; both events update the registries and then refill all registered
 * targets, not just those of the context concerned. For each member, a fill reduces the declared
 * type to a simple type, gathers the live sources under it, and tries the list module before
 * falling back to assigning a single reference.
 */
#include "general/auto_references.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general {

// --- modules ---

bool InjectModuleList::TryConvertToSimple(const engine::TypeInfo& complexType,
                                          const engine::TypeInfo*& simpleType) const {
  // Both levels must match: for std::vector<Ref<T>> the element is Ref<T> and its element is T,
  // the type that sources are looked up under. A list of plain values stops here.
  if (complexType.kind != engine::TypeKind::List || !complexType.element ||
      complexType.element->kind != engine::TypeKind::Ref || !complexType.element->element)
    return false;
  simpleType = complexType.element->element;
  return true;
}

bool InjectModuleList::TrySetValueIntoField(void* target, const engine::FieldInfo& field,
                                            const std::vector<engine::Object*>& values) const {
  // A member without a list setter is declined rather than treated as an error, which lets
  // TrySetTargetMember go on to the single-reference path.
  if (!field.assignObjects) return false;
  field.assignObjects(target, values);
  return true;
}

namespace {
const InjectModule* const* Modules(size_t& count) {
  static const InjectModuleList list;
  static const InjectModule* const modules[] = {&list};
  count = std::size(modules);
  return modules;
}
}  // namespace

bool AutoReferencesUtility::TryGetSimpleType(const engine::TypeInfo& complexType,
                                             const engine::TypeInfo*& simpleType) {
  size_t count = 0;
  const InjectModule* const* modules = Modules(count);
  // Modules get the first say; a plain Ref<T> matches none of them and is unwrapped below. On
  // false, simpleType is left as the caller set it.
  for (size_t i = 0; i < count; ++i)
    if (modules[i]->TryConvertToSimple(complexType, simpleType)) return true;
  if (complexType.kind == engine::TypeKind::Ref && complexType.element) {
    simpleType = complexType.element;
    return true;
  }
  return false;
}

bool AutoReferencesUtility::TrySetValueIntoField(void* target, const engine::FieldInfo& field,
                                                 const std::vector<engine::Object*>& values) {
  size_t count = 0;
  const InjectModule* const* modules = Modules(count);
  for (size_t i = 0; i < count; ++i)
    if (modules[i]->TrySetValueIntoField(target, field, values)) return true;
  return false;
}

bool AutoReferencesUtility::TrySetValueIntoProperty(void* target, const engine::FieldInfo& property,
                                                    const std::vector<engine::Object*>& values) {
  size_t count = 0;
  const InjectModule* const* modules = Modules(count);
  for (size_t i = 0; i < count; ++i)
    if (modules[i]->TrySetValueIntoProperty(target, property, values)) return true;
  return false;
}

// --- manager ---

void AutoReferencesManager::Initialize() {
  SelfInstancingComponent::Initialize();
  if (!GetTransform().GetParent()) GetWorld().DontDestroyOnLoad(GetSceneObject());
  // Listening starts before the existing contexts are walked, and the fill waits until all of them
  // are registered, so a target in the first context can receive a source from the last.
  ContextHandler::OnAddContext().AddListener({this, &AutoReferencesManager::ContextHandlerAddContext});
  ContextHandler::OnRemoveContext().AddListener({this, &AutoReferencesManager::ContextHandlerRemoveContext});
  // Set before the walk because AddTargets and FillObjects can throw; OnOnDestroy then still
  // removes both listeners.
  _subscribed = true;
  for (IContext* context : ContextHandler::GetCurrentContexts()) {
    AddSources(*context);
    AddTargets(*context);
  }
  FillObjects();
}

void AutoReferencesManager::OnOnDestroy() {
  if (!_subscribed) return;
  ContextHandler::OnAddContext().RemoveListener({this, &AutoReferencesManager::ContextHandlerAddContext});
  ContextHandler::OnRemoveContext().RemoveListener(
      {this, &AutoReferencesManager::ContextHandlerRemoveContext});
}

void AutoReferencesManager::ContextHandlerAddContext(IContext* context) {
  AddSources(*context);
  AddTargets(*context);
  FillObjects();
}

void AutoReferencesManager::ContextHandlerRemoveContext(IContext* context) {
  // The entries go before the refill, so remaining targets lose the departed sources and get the
  // next one or null. The leaving context's own targets are no longer registered and keep their
  // last values.
  RemoveInjectObject(*context);
  RemoveFillingObject(*context);
  FillObjects();
}

void AutoReferencesManager::AddSources(const IContext& context) {
  for (const SourceData& source : context.GetSourcesData())
    for (const engine::TypeInfo* type : source.SourceObjectTypes)
      sourcesDictionary[type].push_back(OfferedAs(source.SourceObject.Get(), type));
}

void AutoReferencesManager::AddTargets(const IContext& context) {
  for (TargetData& target : context.GetTargetsData()) {
    auto same = [&target](const auto& entry) { return entry.first == target.TargetObject; };
    // The search covers targets from all registered contexts and those added earlier in this loop.
    // It is linear because the registry is a vector, which preserves the fill order.
    if (std::any_of(targetsDictionary.begin(), targetsDictionary.end(), same)) {
      engine::Object* object = target.TargetObject.Get();
      throw InjectionError(
          fmt::format("injection: {} is a target twice", object ? object->GetName() : "an object"));
    }
    targetsDictionary.emplace_back(target.TargetObject, std::move(target.TargetMembers));
  }
}

void AutoReferencesManager::RemoveInjectObject(const IContext& context) {
  for (const SourceData& source : context.GetSourcesData())
    for (const engine::TypeInfo* type : source.SourceObjectTypes) {
      auto list = sourcesDictionary.find(type);
      if (list == sourcesDictionary.end()) continue;
      // The entry is built the same way as in AddSources so that it compares equal to the stored
      // one.
      engine::Ref<engine::Object> offered = OfferedAs(source.SourceObject.Get(), type);
      auto found = std::find(list->second.begin(), list->second.end(), offered);
      // Erases one occurrence only: if two contexts offer the same object under this type, the
      // other context's entry survives.
      if (found != list->second.end()) list->second.erase(found);
    }
}

void AutoReferencesManager::RemoveFillingObject(const IContext& context) {
  for (const TargetData& target : context.GetTargetsData())
    std::erase_if(targetsDictionary,
                  [&target](const auto& entry) { return entry.first == target.TargetObject; });
}

const std::vector<engine::Ref<engine::Object>>* AutoReferencesManager::SourcesOf(
    const engine::TypeInfo& type) const {
  // Uses find rather than operator[], so asking does not create an entry.
  auto found = sourcesDictionary.find(&type);
  return found == sourcesDictionary.end() ? nullptr : &found->second;
}

void AutoReferencesManager::FillObjects() {
  // A fill may refill contexts that change the map: walk a copy.
  auto targets = targetsDictionary;
  for (const auto& [ref, members] : targets) {
    engine::Object* target = ref.Get();
    // A target whose object is gone is skipped, but its entry stays until its context is removed.
    if (!target) continue;
    for (const engine::FieldInfo* field : members.FieldInfos) TrySetTargetMember(*target, field, false);
    for (const engine::FieldInfo* property : members.PropertyInfos)
      TrySetTargetMember(*target, property, true);
  }
}

void AutoReferencesManager::TrySetTargetMember(engine::Object& target, const engine::FieldInfo* member,
                                               bool property) {
  // This lambda always throws, so the code after each check can rely on the condition having held.
  auto fail = [&target](std::string_view why) {
    throw InjectionError(fmt::format("injection into {}: {}", target.GetName(), why));
  };
  if (!member) fail("a member it names does not exist");
  const engine::TypeInfo* simple = nullptr;
  if (!member->type || !AutoReferencesUtility::TryGetSimpleType(*member->type, simple))
    fail(fmt::format("\"{}\" is not a reference or a list of references", member->name));
  // Indexing creates an empty list for a type nobody has offered, after which SourcesOf returns
  // that empty list instead of null.
  std::vector<engine::Ref<engine::Object>>& sources = sourcesDictionary[simple];
  std::vector<engine::Object*> values;
  for (const engine::Ref<engine::Object>& source : sources)
    if (engine::Object* object = source.Get()) values.push_back(object);
  const engine::TypeInfo* type = target.GetTypeInfo();
  // Member setters work on the part of the object that declares the member, so the pointer is
  // first turned into the target's own type and then cast to the member's owner.
  void* self = type && type->fromObject ? type->CastTo(type->fromObject(&target), *member->owner) : nullptr;
  if (!self) fail(fmt::format("\"{}\" is not a member of its type", member->name));
  bool set = property ? AutoReferencesUtility::TrySetValueIntoProperty(self, *member, values)
                      : AutoReferencesUtility::TrySetValueIntoField(self, *member, values);
  if (set) return;
  if (!member->assignObject) fail(fmt::format("\"{}\" cannot be set", member->name));
  // With live sources A and B, a single reference gets A; with none it is set to null, which also
  // clears a value from an earlier fill.
  engine::Object* first = values.empty() ? nullptr : values.front();
  // The entry was filed under the simple type by its context, so the object's actual type is
  // checked before it is assigned.
  if (first && !(simple->fromObject && simple->fromObject(first)))
    fail(fmt::format("{} is not a {} for \"{}\"", first->GetName(), simple->fullName, member->name));
  member->assignObject(self, first);
}

void AutoReferencesManager::Describe(engine::TypeBuilder<AutoReferencesManager>& type) {
  type.Base<SelfInstancingComponent>()
      .Field("assetReferencesContext", &AutoReferencesManager::assetReferencesContext)
      .Note(
          "The asset context the manager's template refers to, held so the asset stays loaded and its "
          "sources and targets take part.");
}

}  // namespace general
