// Transform: position, rotation and scale of a SceneObject, relative to its parent.
//
// Every scene object has exactly one, made with it. World values are derived from the local
// ones and cached until something above changes. Rotations are quaternions (q = yaw * pitch *
// roll); scale is not applied to children's rotations (no shear).
#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class Transform final : public Component {
 public:
  static void Describe(TypeBuilder<Transform>& type);

  Vector3 GetLocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion GetLocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 GetLocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 GetLocalEulerAngles() const { return math::EulerAngles(_localRotation); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

  Vector3 GetPosition() const;
  void SetPosition(Vector3 position);
  Quaternion GetRotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 GetEulerAngles() const { return math::EulerAngles(GetRotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  /// The product of the scales up the hierarchy.
  Vector3 GetLossyScale() const;

  Vector3 GetForward() const { return GetRotation() * math::kForward; }
  Vector3 GetRight() const { return GetRotation() * math::kRight; }
  Vector3 GetUp() const { return GetRotation() * math::kUp; }

  const Matrix4& GetLocalToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return GetRotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(GetRotation()) * direction;
  }
  Vector3 TransformVector(Vector3 vector) const;
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * math::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldPoint, Vector3 up = math::kUp);

  Transform* GetParent() const { return _parent; }
  /// Moves this object under `parent` (null: to its scene's root). With `worldPositionStays` its
  /// world pose is kept, else its local values. A parent below this object is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* GetRoot();
  const std::vector<Transform*>& GetChildren() const { return _children; }
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
  /// The first child with this name, or a path of names ("Arm/Hand").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  /// Counts every change of this transform's world pose; readers compare it to skip work.
  uint64_t GetVersion() const { return _version; }

 private:
  friend class World;
  friend class SceneObject;

  void MarkDirty();

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0};
  Quaternion _localRotation = math::Identity();
  Vector3 _localScale{1};
  mutable Matrix4 _localToWorld{1};
  mutable Quaternion _worldRotation = math::Identity();
  mutable bool _dirty = true;
  uint64_t _version = 0;
};

}  // namespace engine
