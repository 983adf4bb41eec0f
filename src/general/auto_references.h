// AutoReferencesManager: fills the target members of every registered context from the sources
// offered under each member's type, again whenever a context comes or goes.
//
// A member is a reference (Ref<T>, field or property) or a list of references
// (std::vector<Ref<T>>). A reference gets the first source of its type, or null; a list gets every
// source that is a T, in registration order. A member of any other type, a name its target
// lacks, a source that is not of a single member's type and a target declared twice fail the
// fill with InjectionError; members after the failing one keep their old values. Created at
// start-up from its object template, kept across scene loads.
#pragma once

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "general/references_context.h"
#include "general/self_instancing.h"

namespace general {

class InjectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Sets one member from the sources of its simple type, by the kind of member.
class InjectModule {
 public:
  virtual ~InjectModule() = default;
  virtual bool TryConvertToSimple(const engine::TypeInfo& complexType,
                                  const engine::TypeInfo*& simpleType) const = 0;
  virtual bool TrySetValueIntoField(void* target, const engine::FieldInfo& field,
                                    const std::vector<engine::Object*>& values) const = 0;
  virtual bool TrySetValueIntoProperty(void* target, const engine::FieldInfo& property,
                                       const std::vector<engine::Object*>& values) const = 0;
};

/// Lists of references: a new list of the sources that are of the element type.
class InjectModuleList final : public InjectModule {
 public:
  bool TryConvertToSimple(const engine::TypeInfo& complexType,
                          const engine::TypeInfo*& simpleType) const override;
  bool TrySetValueIntoField(void* target, const engine::FieldInfo& field,
                            const std::vector<engine::Object*>& values) const override;
  bool TrySetValueIntoProperty(void* target, const engine::FieldInfo& property,
                               const std::vector<engine::Object*>& values) const override {
    return TrySetValueIntoField(target, property, values);
  }
};

namespace AutoReferencesUtility {
/// The type whose sources fill a member of `complexType`: a list's element, a reference's
/// target; false for value members.
bool TryGetSimpleType(const engine::TypeInfo& complexType, const engine::TypeInfo*& simpleType);
bool TrySetValueIntoField(void* target, const engine::FieldInfo& field,
                          const std::vector<engine::Object*>& values);
bool TrySetValueIntoProperty(void* target, const engine::FieldInfo& property,
                             const std::vector<engine::Object*>& values);
}  // namespace AutoReferencesUtility

class AutoReferencesManager : public SelfInstancingComponent {
 public:
  bool ShouldBeCreatedFromTemplate() const override { return true; }
  void Initialize() override;

  void ContextHandlerAddContext(IContext* context);
  void ContextHandlerRemoveContext(IContext* context);
  void AddSources(const IContext& context);
  void AddTargets(const IContext& context);
  void RemoveInjectObject(const IContext& context);
  void RemoveFillingObject(const IContext& context);
  /// Assigns every member of every target again, in order; throws InjectionError on the first
  /// that fails.
  void FillObjects();

  /// The sources offered under `type`, in registration order (null when none was ever asked).
  const std::vector<engine::Ref<engine::Object>>* SourcesOf(const engine::TypeInfo& type) const;

  /// The asset context the template refers to; held so the asset stays loaded.
  engine::Ref<AssetReferencesContext> assetReferencesContext;

  static void Describe(engine::TypeBuilder<AutoReferencesManager>& type);

 protected:
  void OnOnDestroy() override;

 private:
  void TrySetTargetMember(engine::Object& target, const engine::FieldInfo* member, bool property);

  std::unordered_map<const engine::TypeInfo*, std::vector<engine::Ref<engine::Object>>> sourcesDictionary;
  std::vector<std::pair<engine::Ref<engine::Object>, TargetMembersContainer>> targetsDictionary;
  bool _subscribed = false;
};

}  // namespace general
