#include "game/camera/level_framing.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/base/type_registry.h"
#include "engine/generation/level_generator.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();

// The box a renderer's shape takes in the world: every primitive fills the box of its size.
struct Box {
  engine::Vector3 low, high;
};
Box WorldBox(const engine::MeshRenderer& renderer) {
  const engine::Matrix4& toWorld = renderer.GetTransform().GetLocalToWorldMatrix();
  const engine::Vector3 half = renderer.GetSize() * 0.5f;
  Box box{engine::Vector3(kFar), engine::Vector3(-kFar)};
  for (int corner = 0; corner < 8; ++corner) {
    engine::Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                          corner & 4 ? half.z : -half.z};
    engine::Vector3 point{toWorld * engine::Vector4(local, 1)};
    box.low = glm::min(box.low, point);
    box.high = glm::max(box.high, point);
  }
  return box;
}

}  // namespace

void LevelFraming::Describe(engine::TypeBuilder<LevelFraming>& type) {
  type.Base<engine::Component>()
      .Field("_floor", &LevelFraming::_floor)
      .Note(
          "The height of the level's floor above the level's own position, in metres; renderers reaching "
          "below it count as ground, which bounds the view from below only.")
      .Field("_minimumHeight", &LevelFraming::_minimumHeight)
      .Note(
          "The least height of the framed rectangle above the floor, in metres, so a flat level keeps its "
          "sky in view.")
      .Operation("Frame", &LevelFraming::Frame)
      .Note(
          "Works out the level's rectangle now and hands it to the main camera's fit; does nothing while a "
          "level generator under it is not done, or without a fit.");
}

void LevelFraming::OnOnEnable() {
  core::EventController::AddListener(core::DefaultEventMessage::OnLevelGenerated,
                                     engine::Bind(this, &LevelFraming::Frame));
}
void LevelFraming::OnOnDisable() {
  core::EventController::RemoveListener(core::DefaultEventMessage::OnLevelGenerated,
                                        engine::Bind(this, &LevelFraming::Frame));
}

void LevelFraming::OnStart() {
  Frame();
}

void LevelFraming::Frame() {
  engine::Camera* camera = engine::Camera::GetMain();
  engine::CameraFit* fit = camera ? camera->GetSceneObject().GetComponent<engine::CameraFit>() : nullptr;
  if (!fit) return;
  // A level still being generated is framed when it is done, not by its first few pieces.
  std::vector<engine::LevelGenerator*> generators;
  GetSceneObject().GetComponentsInChildren(generators);
  for (engine::LevelGenerator* generator : generators)
    if (generator->GetStatus() != engine::LevelGenerator::Status::Complete) return;
  const engine::Transform& level = GetTransform();
  const float floor = level.GetPosition().y + _floor;
  // The action is what stands above the floor; the ground is what reaches below it.
  engine::Vector3 low{kFar, floor, kFar}, high{-kFar, floor + _minimumHeight, -kFar};
  float groundLow = kFar, groundHigh = -kFar;
  std::vector<engine::MeshRenderer*> renderers;
  GetSceneObject().GetComponentsInChildren(renderers);
  for (engine::MeshRenderer* renderer : renderers) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const Box box = WorldBox(*renderer);
    if (box.high.y <= floor) continue;
    high.y = std::max(high.y, box.high.y);
    if (box.low.y < floor) {
      groundLow = std::min(groundLow, box.low.x);
      groundHigh = std::max(groundHigh, box.high.x);
      continue;
    }
    low = glm::min(low, engine::Vector3(box.low.x, low.y, box.low.z));
    high = glm::max(high, engine::Vector3(box.high.x, high.y, box.high.z));
  }
  if (low.x > high.x) return;
  // A window wider than the action gives its room to the ground's two ends in proportion, so a
  // figure knocked along the island lands in view; each side keeps some, so that the action is
  // never pressed to an edge.
  const float left = std::max(0.0f, low.x - groundLow), right = std::max(0.0f, groundHigh - high.x);
  const float share = left + right > 0 ? std::clamp(left / (left + right), 0.25f, 0.75f) : 0.5f;
  fit->SetAlignment({share, fit->GetAlignment().y});
  // The rectangle stands at the action's front, the nearest to the camera: what lies behind it
  // is drawn smaller, so it is in view too.
  const engine::Vector2 center = (engine::Vector2(low) + engine::Vector2(high)) * 0.5f;
  fit->SetRectangle({center.x, center.y, low.z}, engine::Vector2(high) - engine::Vector2(low));
}

}  // namespace game
