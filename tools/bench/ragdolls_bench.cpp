// Ragdolls: one simulated second of N targets knocked over. Game: the whole frame but drawing
// (templates, rigs, mapping, reports); Bare: the same bodies and joints in Bullet alone.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <bit>
#include <memory>
#include <vector>

#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

engine::Vector3 Place(int i) {
  return {static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f};
}

void Ragdolls_Game(benchmark::State& state) {
  engine::RegisterEngineTypes();
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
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
    world->RunFrame(1.0 / 50);
    for (engine::RagdollRig* rig : rigs) {
      rig->SetPinWeight(0);
      rig->SetMuscleWeight(0);
      rig->SetMappingWeight(1);
      rig->FindMuscle("Chest")->GetRigidbody()->AddForce({0, 0, 60}, engine::ForceMode::Impulse);
    }
    state.ResumeTiming();
    for (int frame = 0; frame < 50; ++frame) world->RunFrame(1.0 / 50);
    state.PauseTiming();
    state.SetLabel(fmt::format("hash {:016x}", world->Get<engine::PhysicsWorld>().PoseHash()));
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Ragdolls_Game)->Name("Ragdolls/Game")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The same thirteen bodies (kg), shapes and limp joints, built straight in Bullet.
struct Part {
  int parent;
  float mass, radius, height, y;
};
const Part kParts[13] = {
    {-1, 12, 0.14f, 0.3f, 0.95f},  {0, 16, 0.17f, 0.34f, 1.22f},  {1, 5, 0.22f, 0.44f, 1.62f},
    {1, 3, 0.065f, 0.32f, 1.21f},  {3, 2.5f, 0.06f, 0.3f, 0.94f}, {1, 3, 0.065f, 0.32f, 1.21f},
    {5, 2.5f, 0.06f, 0.3f, 0.94f}, {0, 7, 0.085f, 0.44f, 0.69f},  {7, 4.5f, 0.07f, 0.42f, 0.29f},
    {8, 2, 0.06f, 0.2f, 0.05f},    {0, 7, 0.085f, 0.44f, 0.69f},  {10, 4.5f, 0.07f, 0.42f, 0.29f},
    {11, 2, 0.06f, 0.2f, 0.05f}};
// Every body's pose, hashed as PhysicsWorld::PoseHash does, in the order the bodies were made.
uint64_t BarePoseHash(const std::vector<std::unique_ptr<btRigidBody>>& bodies) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value == 0 ? 0.0f : value);
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  for (const auto& body : bodies) {
    const btTransform& pose = body->getWorldTransform();
    btQuaternion q = pose.getRotation();
    for (float value :
         {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z(), q.x(), q.y(), q.z(), q.w()})
      mix(value);
  }
  return hash;
}

const float kSide[13] = {0, 0, 0, -0.25f, -0.25f, 0.25f, 0.25f, -0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f};

void Ragdolls_Bare(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.getSolverInfo().m_numIterations = 10;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // The game's ground: a static box 80 by 1 by 40 m with its top at y = 0.
    btBoxShape plane(btVector3(40, 0.5f, 20));
    btRigidBody ground(0, nullptr, &plane);
    ground.getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    world.addRigidBody(&ground);
    std::vector<std::unique_ptr<btCapsuleShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    for (int d = 0; d < count; ++d) {
      engine::Vector3 at = Place(d);
      size_t first = bodies.size();
      for (int p = 0; p < 13; ++p) {
        const Part& part = kParts[p];
        shapes.push_back(
            std::make_unique<btCapsuleShape>(part.radius, std::max(part.height - 2 * part.radius, 0.01f)));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(part.mass, inertia);
        inertia.setMax(btVector3(1, 1, 1) * part.mass * 0.04f);
        btRigidBody::btRigidBodyConstructionInfo info(part.mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(at.x + kSide[p], part.y, at.z));
        info.m_linearDamping = 0.05f;
        info.m_angularDamping = 0.5f;
        info.m_friction = 0.8f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setSleepingThresholds(0.2f, 0.6f);
        bodies.back()->setFlags(bodies.back()->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        world.addRigidBody(bodies.back().get());
        if (part.parent < 0) continue;
        btRigidBody& child = *bodies.back();
        btRigidBody& parent = *bodies[first + static_cast<size_t>(part.parent)];
        btVector3 pivot(at.x + kSide[p], part.y + part.height / 2, at.z);
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(child.getWorldTransform().inverse() * pivot);
        b.setOrigin(parent.getWorldTransform().inverse() * pivot);
        joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, a, b, RO_XYZ));
        for (int axis = 0; axis < 3; ++axis) {
          joints.back()->setLimit(axis, 0, 0);
          joints.back()->setLimit(3 + axis, -0.6f, 0.6f);
          joints.back()->enableMotor(3 + axis, true);
          joints.back()->setTargetVelocity(3 + axis, 0);
          joints.back()->setMaxMotorForce(3 + axis, 1);
        }
        world.addConstraint(joints.back().get(), true);
      }
      bodies[first + 1]->applyCentralImpulse(btVector3(0, 0, 60));
    }
    state.ResumeTiming();
    for (int step = 0; step < 100; ++step) world.stepSimulation(0.01f, 0);
    state.PauseTiming();
    state.SetLabel(fmt::format("hash {:016x}", BarePoseHash(bodies)));
    for (auto& joint : joints) world.removeConstraint(joint.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeRigidBody(&ground);
    state.ResumeTiming();
  }
}
BENCHMARK(Ragdolls_Bare)->Name("Ragdolls/Bare")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
