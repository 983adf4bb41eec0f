/*
 * Stores each pose as local values and derives the world matrix and rotation on demand, caching
 * them until a setter marks the subtree dirty. World-space setters convert through the parent and
 * end in the same local fields. Hierarchy edits keep the parent's child list or the scene's root
 * list in step with the parent link, and tell the world that its update order is stale.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

// Poses are written by the object's own members in data ("position", "rotation", "scale"); the
// properties here serve printing, comparing and injection.
void Transform::Describe(TypeBuilder<Transform>& type) {
  type.Base<Component>()
      .Property("position", &Transform::GetPosition, &Transform::SetPosition, Runtime)
      .Note("The object's position in world space, in metres.")
      .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles, Runtime)
      .Note("The object's world rotation in Euler degrees.")
      .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition, Runtime)
      .Note("The object's position in its parent's space, in metres.")
      // A level is a few dozen metres across; far larger scales overflow the matrices.
      .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale, Range(-1e4, 1e4), Runtime)
      .Note("The object's scale in its parent's space, -10000 to 10000 on each axis; negative mirrors.");
}

// Raises the version of the whole subtree, including transforms that are already dirty, because
// readers compare versions and not the flag. The cost of a setter therefore grows with the number
// of descendants.
void Transform::MarkDirty() {
  // A clean child may sit below a dirty parent only while nothing read it; so stop at dirty ones.
  ++_version;
  if (_dirty) {
    for (Transform* child : _children) child->MarkDirty();
    return;
  }
  _dirty = true;
  for (Transform* child : _children) child->MarkDirty();
}

const Matrix4& Transform::GetLocalToWorldMatrix() const {
  // The recursion through the parent refreshes dirty ancestors first, so one read cleans the whole
  // chain above.
  if (_dirty) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // x = 5, the local point x = 1 lands at x = 7.
    Matrix4 local = glm::translate(Matrix4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1), _localScale);
    if (_parent) {
      _localToWorld = _parent->GetLocalToWorldMatrix() * local;
      // Kept apart from the matrix, which also carries scale; normalizing stops rounding errors
      // from growing down deep chains.
      _worldRotation = glm::normalize(_parent->GetRotation() * _localRotation);
    } else {
      _localToWorld = local;
      _worldRotation = _localRotation;
    }
    _dirty = false;
  }
  return _localToWorld;
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  _localRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkDirty();
}

Vector3 Transform::GetPosition() const {
  return Vector3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 position) {
  // Under an unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
  // Called for its side effect: it refreshes _worldRotation together with the matrix.
  GetLocalToWorldMatrix();
  return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  // Undoes the parent's rotation, so that parent times local gives the requested world rotation.
  SetLocalRotation(_parent ? glm::inverse(_parent->GetRotation()) * rotation : rotation);
}

// Writes both parts before a single MarkDirty, so the subtree is walked once and the version rises
// by one.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  if (_parent) {
    _localPosition = _parent->InverseTransformPoint(position);
    _localRotation = glm::normalize(glm::inverse(_parent->GetRotation()) * rotation);
  } else {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
  }
  MarkDirty();
}

// Multiplies axis by axis and ignores rotation, so below a rotated parent with uneven scale it
// differs from the scale within the matrix.
Vector3 Transform::GetLossyScale() const {
  Vector3 scale = _localScale;
  for (const Transform* t = _parent; t; t = t->_parent) scale *= t->_localScale;
  return scale;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  return Vector3(GetLocalToWorldMatrix() * Vector4(point, 1));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  // The inverse is not cached; it is computed anew on each call.
  return Vector3(glm::inverse(GetLocalToWorldMatrix()) * Vector4(point, 1));
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  // A w of 0 drops the translation but keeps the scale, unlike TransformDirection, which only
  // rotates.
  return Vector3(GetLocalToWorldMatrix() * Vector4(vector, 0));
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 direction = worldPoint - GetPosition();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (math::SqrMagnitude(direction) > 0) SetRotation(math::LookRotation(direction, up));
}

namespace {
// Objects below a moved one follow it into its new scene.
void SetSceneBelow(Transform& top, Scene* scene) {
  std::vector<Transform*> stack{&top};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    SceneObject& object = t->GetSceneObject();
    object.SetSceneInternal(scene);
    for (Transform* child : t->GetChildren()) stack.push_back(child);
  }
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Meeting this object on the way up means the move would close a loop, and upward walks such as
  // GetRoot would never end.
  for (Transform* t = parent; t; t = t->_parent) {
    if (t == this) {
      Log::Error("[Transform]: SetParent | {} cannot be moved below itself", GetSceneObject().GetPath());
      return;
    }
  }
  SceneObject& object = GetSceneObject();
  // The world pose must be read before the links change, since afterwards it would be derived from
  // the new parent.
  Vector3 position = GetPosition();
  Quaternion rotation = GetRotation();
  Vector3 lossy = GetLossyScale();

  object.GetWorld()._activeStale = true;  // the update order follows the hierarchy
  if (_parent)
    std::erase(_parent->_children, this);
  else if (object._scene)
    std::erase(object._scene->_roots, &object);
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    object._scene = parent->GetSceneObject()._scene;
  } else if (object._scene) {
    object._scene->_roots.push_back(&object);
  }
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. An axis where the
    // parent has 0 can't be divided, so it takes the world value.
    Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1);
    _localScale = Vector3(parentScale.x != 0 ? lossy.x / parentScale.x : lossy.x,
                          parentScale.y != 0 ? lossy.y / parentScale.y : lossy.y,
                          parentScale.z != 0 ? lossy.z / parentScale.z : lossy.z);
    // Also marks the subtree dirty for the scale written just above.
    SetPositionAndRotation(position, rotation);
  } else {
    MarkDirty();
  }
  SetSceneBelow(*this, object._scene);
  bool parentActive = parent ? parent->GetSceneObject().IsActiveInHierarchy() : true;
  // Done last, so the hooks see the finished hierarchy and scene.
  if (parentActive && object._activeSelf && !object._activeInHierarchy)
    object.GetWorld().Activate(object, true);
  else if (!parentActive && object._activeInHierarchy)
    object.GetWorld().Deactivate(object);
}

Transform* Transform::GetRoot() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    // "Arm/Hand" gives "Arm" and then "Hand"; after the last name the path is empty and the loop
    // ends. A path that is empty from the start returns this transform.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name == "..") {
      current = current->_parent;
      if (!current) return nullptr;
      continue;
    }
    // Empty parts are skipped, so "Arm//Hand" and "Arm/Hand/" both find Hand.
    if (name == "." || name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->GetSceneObject().GetName() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const SceneObject& object = GetSceneObject();
  if (_parent) {
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
  }
  if (!object._scene) return 0;
  auto& roots = object._scene->_roots;
  return static_cast<int>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& object = GetSceneObject();
  object.GetWorld()._activeStale = true;
  if (_parent) {
    auto& list = _parent->_children;
    std::erase(list, this);
    // Clamped after the removal: of 3 siblings 2 remain, so an index of 2 or more puts this one
    // last and a negative one puts it first.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else if (object._scene) {
    auto& list = object._scene->_roots;
    std::erase(list, &object);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &object);
  }
}

}  // namespace engine
