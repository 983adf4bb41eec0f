// Driver: runs a playtest script against a game on a simulated clock.
//
// Every failure names its script line. The driver records the keys of bus raises (and, as
// modules add them, analytics events and opened popups) so that `until` can match what came since
// the last `until`.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/base/math.h"
#include "engine/input/finger.h"
#include "fall_watch.h"
#include "script.h"

namespace engine {
class Component;
class Random;
class DataWriter;
class SceneObject;
}  // namespace engine
namespace services {
class AnalyticsFields;
}

namespace playtest {

struct DriverOptions {
  int fps = 60;
  int width = 540, height = 960;
  std::string scriptName = "-";
  uint64_t seed = 0x5eed;  // draws the monkey's storms
};

class Driver {
 public:
  Driver(app::Game& game, DriverOptions options);
  ~Driver();

  /// Runs every command; false (after printing why) at the first that fails.
  bool Run(const std::vector<Command>& commands);
  /// The hash of every body's pose, printed last.
  uint64_t PoseHash() const;
  /// Runs `frames` frames of the simulated clock.
  void Step(int frames);

 private:
  void Execute(const Command& command);
  /// Runs on until every figure felled so far has fallen or failed (`felled`).
  void FinishFalls();
  /// Prints an analytics event ("event Level_Start level_id=1") and counts it for `until`.
  void ReportEvent(std::string_view name, const services::AnalyticsFields* fields);
  void Wait(double seconds);
  void Until(const std::string& name, double seconds);
  void ExpectSave(const std::string& key, const std::string& value);
  void ExpectField(const Command& command);
  void Print(const std::string& object, const std::string* type);
  void Finger(double x, double y, bool pressed);
  void Swipe(double dx, double dy);
  /// The moves of one swipe, between its press and its release: a swipe lasts 2/15 s.
  int SwipeSteps() const;
  void Key(const std::string& name, const std::string& state);
  void Focus(const std::string& state);
  /// Random taps, swipes, second fingers, focus changes and resizes for `seconds` (monkey.cpp).
  void Monkey(double seconds);
  /// Whether a swipe from the middle of the screen would throw the ball.
  bool CanThrow();
  /// Taps random buttons until the ball can be thrown; fails after two minutes.
  void FindTheWayBack(engine::Random& random);
  /// Feeds a touch at a point given in fractions of the screen.
  void Touch(int64_t id, engine::FingerPhase phase, engine::Vector2 fraction);
  /// The centre of a random visible, interactable button (any point when there is none).
  engine::Vector2 SomeButton(engine::Random& random);
  void Shot(const std::string& file);
  void Tap(const std::string& object);
  /// The swipe that throws the ball toward an object: its direction points from the ball to
  /// the object in the vertical plane, turned up by `degrees`; its length is `power` (0 to 1)
  /// of the ball's full-power swipe.
  void Throw(const std::string& object, double power, double degrees);
  /// Runs a debug action, sets a debug value, or prints a value when none is given.
  void Option(const std::string& name, const std::string* value);
  /// The one object whose BallController takes the player's swipes; fails when there is none.
  engine::Component& FindBall() const;
  engine::Component* FindBallIfAny() const;
  /// Where an object shows on screen, in fractions: an interface rectangle's centre, else its
  /// position through the main camera.
  engine::Vector2 ScreenFraction(engine::SceneObject& object) const;
  engine::SceneObject& FindObject(const std::string& name) const;
  [[noreturn]] void Fail(const std::string& message) const;

  app::Game& _game;
  DriverOptions _options;
  const Command* _current = nullptr;
  std::vector<std::string> _seen;       // what came since the last `until`
  engine::Vector2 _finger{0.5f, 0.5f};  // in fractions of the screen
  bool _fingerDown = false;
  bool _touchMode = false;  // the screen has been touched: fingers are touches from then on
  FallWatch _falls;
  const Command* _fallsCommand = nullptr;  // the `felled` line that started the watch
};

/// The described fields of one component as a JSON object (empty for an undescribed type).
engine::DataWriter DescribeFields(engine::Component& component);

}  // namespace playtest
