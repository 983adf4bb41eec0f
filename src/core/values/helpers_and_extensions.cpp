#include "core/values/helpers_and_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"

namespace core {

void HelpersAndExtensions::Release(engine::SceneObject* sceneObject, bool immediate) {
  if (!sceneObject) return;
  engine::World& world = engine::World::Current();
  if (world.Get<engine::AssetStore>().ReleaseInstance(sceneObject)) return;
  world.Destroy(sceneObject, immediate);
}

void HelpersAndExtensions::Release(engine::Transform* transform, bool immediate) {
  if (transform) Release(&transform->GetSceneObject(), immediate);
}

void HelpersAndExtensions::DestroyAll(const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects,
                                      bool immediate) {
  for (auto it = sceneObjects.rbegin(); it != sceneObjects.rend(); ++it) Release(it->Get(), immediate);
}

void HelpersAndExtensions::GetNearestTransform(const std::vector<engine::Ref<engine::Transform>>& transforms,
                                               engine::Vector3 origin,
                                               engine::Ref<engine::Transform>& result) {
  Nearest(transforms, origin, result, [](const engine::Transform& t) { return t.GetPosition(); });
}

void HelpersAndExtensions::GetNearestSceneObject(
    const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects, engine::Vector3 origin,
    engine::Ref<engine::SceneObject>& result) {
  Nearest(sceneObjects, origin, result,
          [](const engine::SceneObject& o) { return o.GetTransform().GetPosition(); });
}

engine::Vector3 HelpersAndExtensions::GetPointOnRectEdge(const engine::Rect& rect, engine::Vector2 dir) {
  if (rect.IsEmpty()) return engine::Vector3(0);
  if (dir.x * dir.x + dir.y * dir.y >= 1e-10f) dir /= std::max(std::abs(dir.x), std::abs(dir.y));
  engine::Vector2 point = rect.GetCenter() + dir * 0.5f * rect.size;
  return {point.x, point.y, 0};
}

}  // namespace core
