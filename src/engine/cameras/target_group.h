// CameraTargetGroup: a set of transforms that cameras treat as one target. After the late
// updates (before the cameras) its own object moves to the weighted centre of its members, and
// GetRadius() is the radius of a sphere round that centre holding every member's own sphere.
// Members are held weakly: a destroyed one, or one of weight 0 or less, is left out of both
// until removed. With no member left to count the group stays where it is, radius 0.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

template <class T>
class TypeBuilder;

class CameraTargetGroup : public Component {
 public:
  struct Target {
    static void Describe(TypeBuilder<Target>& type);
    Ref<Transform> target;
    float weight = 1;
    float radius = 1;  // metres
  };

  static void Describe(TypeBuilder<CameraTargetGroup>& type);

  const std::vector<Target>& GetTargets() const { return _targets; }
  /// Adds a member; a transform already in the group gets the new weight and radius instead.
  void AddMember(Transform* target, float weight, float radius);
  /// Removes a member; a transform that is not one changes nothing.
  void RemoveMember(Transform* target);
  /// The member's index, or -1.
  int FindMember(const Transform* target) const;
  float GetRadius() const { return _radius; }
  /// Recomputes the centre and radius now (the camera pass does it each frame).
  void Refresh();

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  std::vector<Target> _targets;
  float _radius = 0;
};

}  // namespace engine
