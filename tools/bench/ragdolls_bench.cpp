// Ragdolls: one simulated second of N targets knocked over. Game: the whole frame but drawing
// (templates, rigs, mapping, reports); Bare: Bullet alone, stepping a copy of the bodies, shapes
// and joints that the game's world holds once the figures are falling, in the same substeps.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

constexpr double kFrame = 1.0 / 50;
constexpr int kFrames = 50;  // one simulated second

engine::Vector3 Place(int i) {
  return {static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f};
}

// A ground and `count` figures, stood for a frame and then let go with a push on the chest.
std::unique_ptr<engine::World> KnockedOverFigures(int count) {
  auto world = std::make_unique<engine::World>();
  world->Get<engine::DataFolder>().SetRoot(TUMBLESHOT_DATA_DIR);
  engine::SceneObject* ground = world->CreateSceneObject("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 40});
  std::vector<engine::RagdollRig*> rigs;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* target = engine::InstantiateTemplate(*world, "templates/target_figure");
    target->GetTransform().SetPosition(Place(i));
    rigs.push_back(
        target->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<engine::RagdollRig>());
  }
  world->RunFrame(kFrame);
  for (engine::RagdollRig* rig : rigs) {
    rig->SetPinWeight(0);
    rig->SetMuscleWeight(0);
    rig->SetMappingWeight(1);
    rig->FindMuscle("Chest")->GetRigidbody()->AddForce({0, 0, 60}, engine::ForceMode::Impulse);
  }
  return world;
}

void Ragdolls_Game(benchmark::State& state) {
  engine::RegisterEngineTypes();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::World> world = KnockedOverFigures(count);
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) world->RunFrame(kFrame);
    state.PauseTiming();
    state.SetLabel(fmt::format("hash {:016x}", world->Get<engine::PhysicsWorld>().PoseHash()));
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Ragdolls_Game)->Name("Ragdolls/Game")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Bullet alone with what a game world holds: every body with its shape, mass, inertia, damping,
// friction, filter and motion, every joint with its frames, limits and motors, and the solver's
// settings. The shapes are the game world's own (each body a compound, as the engine builds it),
// so that world must outlive the copy; triggers, which the game tests by hand, are left out.
class BareWorld {
 public:
  explicit BareWorld(const btDiscreteDynamicsWorld& from)
      : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    _world.setGravity(from.getGravity());
    _world.getSolverInfo() = const_cast<btDiscreteDynamicsWorld&>(from).getSolverInfo();
    const btCollisionObjectArray& objects = from.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (const btRigidBody* body = btRigidBody::upcast(objects[i])) CopyBody(*body);
    for (int i = 0; i < from.getNumConstraints(); ++i)
      CopyJoint(*const_cast<btDiscreteDynamicsWorld&>(from).getConstraint(i));
  }
  ~BareWorld() {
    for (auto& joint : _joints) _world.removeConstraint(joint.get());
    for (auto& body : _bodies) _world.removeRigidBody(body.get());
  }

  void Step(float substep) { _world.stepSimulation(substep, 0, substep); }
  size_t BodyCount() const { return _bodies.size(); }

  // Every body's pose, hashed as PhysicsWorld::PoseHash does, in the order of the game's world.
  uint64_t PoseHash() const {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](float value) {
      uint32_t bits = std::bit_cast<uint32_t>(value == 0 ? 0.0f : value);
      for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
      }
    };
    for (const auto& body : _bodies) {
      const btTransform& pose = body->getWorldTransform();
      btQuaternion q = pose.getRotation();
      for (float value :
           {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z(), q.x(), q.y(), q.z(), q.w()})
        mix(value);
    }
    return hash;
  }

 private:
  void CopyBody(const btRigidBody& body) {
    btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    btRigidBody::btRigidBodyConstructionInfo info(
        mass, nullptr, const_cast<btCollisionShape*>(body.getCollisionShape()), body.getLocalInertia());
    info.m_startWorldTransform = body.getWorldTransform();
    info.m_linearDamping = body.getLinearDamping();
    info.m_angularDamping = body.getAngularDamping();
    info.m_friction = body.getFriction();
    info.m_restitution = body.getRestitution();
    info.m_linearSleepingThreshold = body.getLinearSleepingThreshold();
    info.m_angularSleepingThreshold = body.getAngularSleepingThreshold();
    auto copy = std::make_unique<btRigidBody>(info);
    copy->setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    copy->setFlags(body.getFlags());
    copy->setLinearFactor(body.getLinearFactor());
    copy->setAngularFactor(body.getAngularFactor());
    copy->setLinearVelocity(body.getLinearVelocity());
    copy->setAngularVelocity(body.getAngularVelocity());
    copy->setContactProcessingThreshold(body.getContactProcessingThreshold());
    copy->setCcdMotionThreshold(body.getCcdMotionThreshold());
    copy->setCcdSweptSphereRadius(body.getCcdSweptSphereRadius());
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    _world.addRigidBody(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    copy->setGravity(body.getGravity());
    copy->forceActivationState(body.getActivationState());
    copy->setDeactivationTime(body.getDeactivationTime());
    _copies[&body] = copy.get();
    _bodies.push_back(std::move(copy));
  }

  void CopyJoint(const btTypedConstraint& constraint) {
    auto* joint = dynamic_cast<const btGeneric6DofSpring2Constraint*>(&constraint);
    if (!joint) throw std::runtime_error("the game's world holds a joint that the bare copy cannot make");
    auto& from = const_cast<btGeneric6DofSpring2Constraint&>(*joint);
    btRigidBody* a = _copies.at(&from.getRigidBodyA());
    auto b = _copies.find(&from.getRigidBodyB());
    std::unique_ptr<btGeneric6DofSpring2Constraint> copy =
        b == _copies.end()
            ? std::make_unique<btGeneric6DofSpring2Constraint>(*a, from.getFrameOffsetB(),
                                                               from.getRotationOrder())
            : std::make_unique<btGeneric6DofSpring2Constraint>(
                  *a, *b->second, from.getFrameOffsetA(), from.getFrameOffsetB(), from.getRotationOrder());
    *copy->getTranslationalLimitMotor() = *from.getTranslationalLimitMotor();
    for (int axis = 0; axis < 3; ++axis) {
      *copy->getRotationalLimitMotor(axis) = *from.getRotationalLimitMotor(axis);
      copy->setParam(BT_CONSTRAINT_STOP_ERP, from.getParam(BT_CONSTRAINT_STOP_ERP, axis), axis);
    }
    copy->setBreakingImpulseThreshold(from.getBreakingImpulseThreshold());
    bool linked = !from.getRigidBodyA().checkCollideWith(&from.getRigidBodyB());
    _world.addConstraint(copy.get(), linked);
    _joints.push_back(std::move(copy));
  }

  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world;
  std::map<const btRigidBody*, btRigidBody*> _copies;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> _joints;
};

void Ragdolls_Bare(benchmark::State& state) {
  engine::RegisterEngineTypes();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // One frame more than the game case runs first, so that the muscles have gone limp in the
    // joints' motors before they are copied.
    std::unique_ptr<engine::World> game = KnockedOverFigures(count);
    game->RunFrame(kFrame);
    auto bare = std::make_unique<BareWorld>(*game->Get<engine::PhysicsWorld>().Impl().world);
    auto substep = static_cast<float>(game->Time().fixedDeltaTime / 2);  // two substeps a step
    int substeps = static_cast<int>(std::lround(kFrames * kFrame / substep));
    state.ResumeTiming();
    for (int step = 0; step < substeps; ++step) bare->Step(substep);
    state.PauseTiming();
    state.SetLabel(fmt::format("hash {:016x}, {} bodies", bare->PoseHash(), bare->BodyCount()));
    bare.reset();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Ragdolls_Bare)->Name("Ragdolls/Bare")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
