// PoolObjectManager: a fixed-size pool of scene objects made from one template.
//
// It fills itself over several frames, one instantiation at a time (PoolSize is read anew at each
// step), and hands objects out: the first free one, or, when all are in use, the next in turn,
// taken back from its current use. The turn wraps at the number of objects in the list, skips
// destroyed ones, and gives null when none is left. The pool owns its list; the objects belong to
// their scene and go only through DestroyPoolObjects (or with the scene).
#pragma once

#include <vector>

#include "core/assets/fast_template_reference.h"
#include "core/pools/pool_object.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

namespace core {

class PoolObjectManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PoolObjectManager>& type);

  /// Starts filling on this component's own routines; `callback` runs when it ends.
  void CreatePool(engine::Delegate<> callback);
  /// The object handed out, or null when the pool holds no live object.
  engine::SceneObject* Get();
  /// Releases the scene object of every live pool object, last first; the list is kept.
  void DestroyPoolObjects();

  const std::vector<engine::Ref<PoolObject>>& GetPoolObjects() const { return _poolObjects; }

  FastTemplateReference PoolTemplate;
  IntValue PoolSize;
  engine::Ref<engine::Transform> PoolParent;
  bool DestroyObjectsOnDestroy = false;

 private:
  void OnStart() override;
  void OnOnDestroy() override;
  void CreatePoolFromData() { CreatePool({}); }
  engine::Routine Fill(engine::Delegate<> callback);
  void Add(engine::SceneObject* instance);

  bool _createPoolOnStart = false;
  std::vector<engine::Ref<PoolObject>> _poolObjects;
  int32_t _objectIndex = -1;
};

}  // namespace core
