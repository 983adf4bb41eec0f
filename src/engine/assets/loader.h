// Loader: the load context of one build (a scene file, a placed template, a copy of a live
// object or a data asset). Private to engine/assets.
//
// It builds every object of the build inactive, reads component fields, resolves the object
// references and wired events once everything exists, and only then sets the tops active, so
// create and enable hooks see a whole hierarchy. On any error it destroys what it made and
// rethrows: nothing half-built stays in the scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/data_node.h"
#include "engine/base/load_context.h"
#include "engine/base/type_slot.h"
#include "engine/scene/scene_object.h"

namespace engine {

class DataAsset;
class World;

class Loader final : public LoadContext {
 public:
  enum class Mode : uint8_t { Objects, Copy, Asset };
  explicit Loader(World& world, Mode mode = Mode::Objects);

  /// Builds the objects of a scene file under no parent (every top-level object).
  void BuildScene(std::string_view dataPath);
  /// Places a template under `parent`; `where` is the node that names it, if any.
  SceneObject* BuildTemplate(std::string_view dataPath, Transform* parent, const DataNode* where = nullptr);
  /// Copies a live hierarchy under `parent`.
  SceneObject* BuildCopy(SceneObject& original, Transform* parent);
  /// Reads a data asset's fields (not "type") from its file.
  void ReadAsset(DataAsset& asset, const DataNode& node);

  /// Resolves references and events, then activates the tops. Call once, after the builds.
  void Finish();
  /// Destroys everything made so far (on failure).
  void Abandon();

  // LoadContext
  void ResolveObject(const DataNode& where, std::function<void(SceneObject*)> assign) override;
  Object* LoadAsset(const DataNode& where, const TypeInfo* expected) override;
  void WireEvent(const DataNode& where, std::vector<const TypeInfo*> argumentTypes,
                 std::function<void(std::vector<WiredCall>)> assign) override;
  Object* ResolveCopiedRef(const DataNode& where) override;
  bool ChecksRanges() const override { return _mode != Mode::Copy; }

  /// Reads the fields of `node` (but `skip`) into an object of type `type`; with `required`,
  /// a required field left out is refused.
  void ReadFields(const TypeInfo& type, Object& object, const DataNode& node, bool required,
                  std::string_view skip = {});

 private:
  struct Scope {
    std::vector<std::pair<std::string, SceneObject*>> roots;  // as named in the file
  };
  struct PendingRef {
    DataNode where;
    Ref<SceneObject> from;
    Scope* scope;
    std::function<void(SceneObject*)> assign;
  };
  struct PendingEvent {
    DataNode where;
    Ref<SceneObject> from;
    Scope* scope;
    std::vector<const TypeInfo*> argumentTypes;
    std::function<void(std::vector<WiredCall>)> assign;
  };

  /// The fields that data gave a placed component, so that a required one may come from a
  /// template or from the file that places it.
  struct Given {
    Component* component;
    const TypeInfo* type;
    DataNode where;  // where the component was first written
    std::vector<std::string> fields;
  };
  void CheckRequired() const;

  SceneObject* BuildObject(const DataNode& node, Transform* parent, std::string_view defaultName);
  SceneObject* PlaceTemplate(const DataNode& node, Transform* parent);
  void ApplyObject(SceneObject& object, const DataNode& node, bool isOverride);
  void ApplyComponents(SceneObject& object, const DataNode& list, bool isOverride);
  void ApplyChildren(SceneObject& object, const DataNode& list, bool isOverride);
  SceneObject* MakeObject(std::string name, Transform* parent);
  void CopyStructure(SceneObject& original, SceneObject& copy);
  SceneObject* FindPath(SceneObject* from, const Scope& scope, std::string_view path) const;
  SceneObject* ResolveTarget(const DataNode& where, SceneObject* from, const Scope& scope) const;
  WiredCall MakeCall(const DataNode& node, const PendingEvent& pending);
  Scope* NewScope();

  World& _world;
  Mode _mode;
  std::vector<Ref<SceneObject>> _tops;
  std::vector<std::pair<Ref<SceneObject>, bool>> _wantActive;  // every object made and its own flag
  std::unordered_map<const SceneObject*, size_t> _wantIndex;   // lookups only, never iterated
  std::vector<Given> _given;
  std::unordered_map<const Component*, size_t> _givenIndex;  // lookups only, never iterated
  std::vector<PendingRef> _refs;
  std::vector<PendingEvent> _events;
  std::vector<std::unique_ptr<Scope>> _scopes;
  std::vector<std::string> _templates;       // the templates being placed, outermost first
  std::map<const Object*, Object*> _copies;  // original -> copy, for lookups only
  std::vector<std::pair<Component*, Component*>> _copiedComponents;  // in hierarchy order
  SceneObject* _current = nullptr;
  bool _nextIsTop = false;  // the next object made is the root of a build
  Scope* _scope = nullptr;
};

}  // namespace engine
