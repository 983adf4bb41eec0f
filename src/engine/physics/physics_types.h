// Shared physics values: force modes, query trigger modes, hits, contacts and the contact
// listener interface.
//
// Hits and collisions point at colliders and bodies owned by their scene objects; they are valid
// only while being delivered (read them, do not keep them past the call).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;

enum class ForceMode : uint8_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
/// Whether queries hit trigger colliders: the global setting, never, or always.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

/// A layer mask: bit n is layer n.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
  Collider* collider = nullptr;  // null in an empty slot
  Rigidbody* rigidbody = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;  // metres along the query; 0 for what the query starts inside
};

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};  // from the other collider towards this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// One side's view of a contact between two colliders.
struct Collision {
  /// Describes the velocities, so events that carry a collision can be wired from data.
  static void Describe(TypeBuilder<Collision>& type);

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null
  Collider* thisCollider = nullptr;
  /// Other body's velocity minus this one's, m/s, from before the solver ran.
  Vector3 relativeVelocity{0};
  /// The total impulse of the contact, N·s, applied to this side.
  Vector3 impulse{0};
  std::vector<ContactPoint> contacts;
};

/// Implemented by components that want contact reports of their object's colliders (and of the
/// colliders of the body on their object). Reports come after the physics step, in a stable order,
/// to enabled components only, unless the listener asks to hear them while disabled too.
class IContactListener {
 public:
  virtual ~IContactListener() = default;
  /// True for listeners that gate themselves and so hear reports while disabled or inactive.
  virtual bool HearsWhileDisabled() const { return false; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
};

}  // namespace engine
