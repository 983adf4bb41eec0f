// Keeps fast spheres from passing thin walls: after each substep a slightly smaller sphere is
// swept from the old centre to the new one, and the body goes back to the first hit with its
// velocity kept, so the next substep solves an ordinary contact. Thin triggers passed through see
// the sphere enter.
#include <algorithm>

#include "engine/physics/query_callbacks_private.h"

namespace engine {

void PhysicsImpl::SweepFastBodies(const std::vector<std::pair<BodyEntry*, btVector3>>& before) {
  for (auto& [entry, oldCenter] : before) {
    if (!entry->body->GetDetectCollisions()) continue;
    btRigidBody& rigid = *entry->rigid;
    btVector3 moved = rigid.getWorldTransform().getOrigin() - oldCenter;
    if (moved.length2() < 1e-8f) continue;
    for (size_t i = 0; i < entry->solids.size(); ++i) {
      auto* sphere = dynamic_cast<btSphereShape*>(entry->shapes[i].get());
      if (!sphere) continue;
      btVector3 offset = rigid.getWorldTransform().getBasis() *
                         entry->compound->getChildTransform(static_cast<int>(i)).getOrigin();
      // A slightly smaller sphere: a ball resting on a wall is not "hit" by it every substep.
      btSphereShape probe(std::max(sphere->getRadius() - 0.01f, sphere->getRadius() * 0.5f));
      SweepAll sweep;
      sweep.filter = {kAllLayers, true};
      sweep.skip = entry;
      sweep.length = moved.length();
      queryHits.clear();
      sweep.hits = &queryHits;
      btTransform from(btQuaternion::getIdentity(), oldCenter + offset);
      btTransform to(btQuaternion::getIdentity(), oldCenter + offset + moved);
      world->convexSweepTest(&probe, from, to, sweep, 0);
      Collider* self = entry->solids[i];
      auto counts = [&](const RaycastHit& hit) {
        BodyEntry* other = hit.collider->_entry;
        return other && LayersCollide(entry->owner->GetLayer(), other->owner->GetLayer()) &&
               !Ignored(*self, *hit.collider) && !(other->body && !other->body->GetDetectCollisions());
      };
      float first = 1;
      for (const RaycastHit& hit : queryHits)
        if (!hit.collider->IsTrigger() && counts(hit)) first = std::min(first, hit.distance / sweep.length);
      // Thin triggers that the sphere passed through in this substep still see it enter.
      for (const RaycastHit& hit : queryHits)
        if (hit.collider->IsTrigger() && counts(hit) && hit.distance / sweep.length <= first) {
          std::pair<int, int> key = std::minmax(self->GetInstanceID(), hit.collider->GetInstanceID());
          bool isNew;
          PairRecord& record = Pair(key, isNew);
          if (!isNew) continue;
          bool selfFirst = self->GetInstanceID() < hit.collider->GetInstanceID();
          record.a = selfFirst ? self : hit.collider;
          record.b = selfFirst ? hit.collider : self;
          record.trigger = true;
        }
      if (first < 1) {
        btTransform pose = rigid.getWorldTransform();
        pose.setOrigin(oldCenter + moved * first);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        world->updateSingleAabb(&rigid);
      }
      break;
    }
  }
}

}  // namespace engine
