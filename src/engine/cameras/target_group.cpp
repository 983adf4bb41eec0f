/*
 * Keeps a weighted list of transforms and reduces it to one centre and one radius. While enabled,
 * the group is on the world's CameraSystem list; Refresh then moves the group's own object and
 * stores the radius that VirtualCamera::FrameGroup reads.
 */
#include "engine/cameras/target_group.h"

#include <algorithm>

#include "engine/base/type_registry.h"
#include "engine/cameras/camera_brain.h"
#include "engine/scene/world.h"

namespace engine {

void CameraTargetGroup::Target::Describe(TypeBuilder<Target>& type) {
  type.Field("target", &Target::target)
      .Note("The member transform; a destroyed one is left out.")
      .Field("weight", &Target::weight)
      .Note(
          "The member's weight in the group's centre; 0 or less leaves it out of the centre and the radius.")
      .Field("radius", &Target::radius)
      .Note("The radius of the member's own sphere, in metres, that the group's sphere holds.");
}

void CameraTargetGroup::Describe(TypeBuilder<CameraTargetGroup>& type) {
  type.Base<Component>().Field("_targets", &CameraTargetGroup::_targets).Note("The group's members.");
}

void CameraTargetGroup::OnOnEnable() {
  GetWorld().Get<CameraSystem>().Add(this);
}
void CameraTargetGroup::OnOnDisable() {
  GetWorld().Get<CameraSystem>().Remove(this);
}

void CameraTargetGroup::AddMember(Transform* target, float weight, float radius) {
  if (!target) return;
  int index = FindMember(target);
  if (index >= 0) {
    _targets[static_cast<size_t>(index)].weight = weight;
    _targets[static_cast<size_t>(index)].radius = radius;
    return;
  }
  _targets.push_back({target, weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* target) {
  int index = FindMember(target);
  if (index >= 0) _targets.erase(_targets.begin() + index);
}

// Null is turned away first, since it would otherwise match a member whose transform has been
// destroyed.
int CameraTargetGroup::FindMember(const Transform* target) const {
  if (!target) return -1;
  for (size_t i = 0; i < _targets.size(); ++i)
    if (_targets[i].target.Get() == target) return static_cast<int>(i);
  return -1;
}

void CameraTargetGroup::Refresh() {
  Vector3 sum{0};
  float weights = 0;
  for (const Target& member : _targets) {
    Transform* t = member.target.Get();
    if (!t || member.weight <= 0) continue;
    sum += t->GetPosition() * member.weight;
    weights += member.weight;
  }
  // With no weight to divide by, the object is left in place and only the radius is cleared.
  if (weights <= 0) {
    _radius = 0;
    return;
  }
  Vector3 centre = sum / weights;
  float radius = 0;
  // A second pass, because distances need the finished centre. Members at x 0 (weight 1) and x 4
  // (weight 3), each of radius 1, give centre 3 and radius max(3 + 1, 1 + 1) = 4. A negative
  // member radius counts as 0.
  for (const Target& member : _targets) {
    Transform* t = member.target.Get();
    if (!t || member.weight <= 0) continue;
    radius = std::max(radius, glm::length(t->GetPosition() - centre) + std::max(0.0f, member.radius));
  }
  _radius = radius;
  GetTransform().SetPosition(centre);
}

}  // namespace engine
