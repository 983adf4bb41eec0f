// `throw OBJECT POWER [DEGREES]`: a finger swipe worked out from where the ball and the object
// stand, so that a script aims at things rather than at screen coordinates.
#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "driver.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace playtest {
namespace {

engine::Component* FindBallBelow(engine::SceneObject& object) {
  if (!object.IsActiveInHierarchy()) return nullptr;
  for (engine::Component* component : object.Components()) {
    const engine::TypeInfo* type = component->GetTypeInfo();
    if (type && type->name == "BallController") return component;
  }
  for (engine::Transform* child : object.GetTransform().GetChildren())
    if (engine::Component* found = FindBallBelow(child->GetSceneObject())) return found;
  return nullptr;
}

}  // namespace

engine::Component* Driver::FindBallIfAny() const {
  for (engine::SceneObject* root : _game.GetWorld().AllRoots())
    if (engine::Component* ball = FindBallBelow(*root)) return ball;
  return nullptr;
}

engine::Component& Driver::FindBall() const {
  if (engine::Component* ball = FindBallIfAny()) return *ball;
  Fail("there is no active ball (an object with a BallController) to throw");
}

void Driver::Throw(const std::string& objectName, double power, double degrees) {
  if (!(power > 0 && power <= 1)) Fail("POWER is a fraction of a full-power throw, above 0 and at most 1");
  if (_fingerDown) Fail("a finger is already down (release it first)");
  // A level's spawner makes its ball on a later frame than the level: wait for it, up to a second.
  for (int frame = 0; frame < _options.fps && !FindBallIfAny(); ++frame) Step(1);
  engine::Component& ball = FindBall();
  engine::SceneObject& target = FindObject(objectName);

  engine::DataWriter fields = DescribeFields(ball);
  engine::DataNode maxSwipe = fields.AsNode("BallController").Member("_maxSwipeDeltaMagnitude");
  double fullSwipe = maxSwipe.IsNumber() ? maxSwipe.AsDouble() : 0;
  if (!(fullSwipe > 0)) Fail("the ball's _maxSwipeDeltaMagnitude is not above 0, so no swipe gives it power");

  engine::Vector3 from = ball.GetTransform().GetPosition();
  engine::Vector3 to = target.GetTransform().GetPosition();
  double dx = to.x - from.x, dy = to.y - from.y;
  if (std::hypot(dx, dy) < 1e-4) Fail(fmt::format("{} is where the ball is", target.GetPath()));
  // The ball flies the way the normalised swipe points, so the swipe in screen fractions points
  // the way the throw should go; "raised" turns it toward the sky on either side.
  double angle = std::atan2(dy, dx);
  double raise = degrees * std::numbers::pi / 180;
  angle += dx >= 0 ? raise : -raise;
  double length = power * fullSwipe;
  double sx = std::cos(angle) * length, sy = std::sin(angle) * length;

  // Centred on the screen, away from the interface along its edges.
  double startX = 0.5 - sx / 2, startY = 0.5 - sy / 2;
  if (startX < 0 || startX > 1 || startY < 0 || startY > 1 || startX + sx < 0 || startX + sx > 1 ||
      startY + sy < 0 || startY + sy > 1)
    Fail("that swipe does not fit on the screen");
  const int steps = SwipeSteps();
  Finger(startX, startY, true);
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    Finger(startX + sx * t, startY + sy * t, true);
  }
  Finger(_finger.x, _finger.y, false);
}

}  // namespace playtest
