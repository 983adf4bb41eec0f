// LoadContext: what a data load offers to the values it reads. The loader implements it; Serde
// (serde.h) reads through it.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/event.h"

namespace engine {

class DataNode;
class Object;
class SceneObject;
class TypeInfo;

/// What a data load offers to the values it reads: references are resolved once every object of
/// the file exists, assets are loaded by path, and wired events are built from their calls.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Later, resolves an object reference written in data ("Hinge", "../Arm", "/Level/Exit") as
  /// seen from the object being read, and hands the scene object to `assign`. `assign` throws
  /// DataError (through `where.Fail`) when the object lacks what the field needs.
  virtual void ResolveObject(const DataNode& where, std::function<void(SceneObject*)> assign) = 0;
  /// A data asset by its path in the data folder, loaded now; fails with `where` when missing.
  virtual Object* LoadAsset(const DataNode& where, const TypeInfo* expected) = 0;
  /// Later, once references resolve: the calls wired to an event with these argument types.
  virtual void WireEvent(const DataNode& where, std::vector<const TypeInfo*> argumentTypes,
                         std::function<void(std::vector<WiredCall>)> assign) = 0;
  /// Copies of live objects carry references as {"$ref": [slot, generation]}: resolved here.
  virtual Object* ResolveCopiedRef(const DataNode& where) = 0;
  /// Whether declared ranges and rules apply: they hold for what a file gives, not for a copy of a
  /// live object, which carries whatever code has set.
  virtual bool ChecksRanges() const { return true; }
};

}  // namespace engine
