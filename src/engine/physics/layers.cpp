// The layer collision matrix and ignored collider pairs.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/bullet_world_private.h"

namespace engine {

namespace Physics {

// Each layer has a 32-bit row of the layers it ignores, and both rows are written to keep the
// matrix symmetric. Ignoring 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("IgnoreLayerCollision: layers {} and {} must be 0 to 31", layerA, layerB);
    return;
  }
  PhysicsImpl& impl = Current().Impl();
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  impl.layerIgnore[layerA] = ignore ? impl.layerIgnore[layerA] | bitB : impl.layerIgnore[layerA] & ~bitB;
  impl.layerIgnore[layerB] = ignore ? impl.layerIgnore[layerB] | bitA : impl.layerIgnore[layerB] & ~bitA;
  // Pairs already found were filtered with the old matrix: find them anew.
  for (BodyEntry* entry : impl.ordered) entry->versions.assign(1, -1);
  impl.topologyDirty = true;
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  return !Current().Impl().LayersCollide(layerA, layerB);
}

// The key is sorted by instance id, so the order of the arguments does not matter.
void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsImpl& impl = Current().Impl();
  std::pair<int, int> key = std::minmax(a.GetInstanceID(), b.GetInstanceID());
  if (ignore) {
    impl.ignoredPairs.insert(key);
    // Forgets the contact in both rounds, so the pair counts as new if it is allowed to touch
    // again. Reports already queued are copies and stay.
    impl.previous.erase(key);
    impl.current.erase(key);
  } else {
    impl.ignoredPairs.erase(key);
  }
  for (Collider* c : {&a, &b})
    if (BodyEntry* entry = c->Entry()) entry->versions.assign(1, -1);
  impl.topologyDirty = true;
}

// Tells only of pairs ignored one by one; the layer matrix is not consulted.
bool GetIgnoreCollision(const Collider& a, const Collider& b) {
  return Current().Impl().Ignored(a, b);
}

}  // namespace Physics

}  // namespace engine
